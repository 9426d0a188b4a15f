// Filling the schedule's week view (seven day columns) on a table of many rows, beside the
// bare plan statement run seven times in SQLite on the same data.
#include "app/Forms.h"
#include "bench/RatioReporter.h"
#include "core/DateTime.h"
#include "core/ProgramFolder.h"
#include "core/SystemClock.h"
#include "data/uDataModule.h"
#include "schedule/uSchedule.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

// With this count the fill's 1800 days hold about 55 or 56 rows each.
constexpr int Rows = 100000;
const QDate Shown(2025, 3, 14);

// One day's column of the week view: every Halfhours row, joined to the plans (MesType 1) whose
// ShowDT falls on that day at that time, so a slot with no plan still yields a row, with a null
// title.
const char* const BareStatement =
    "SELECT Halfhours.Time, Title, ElapseInt FROM Halfhours LEFT JOIN ("
    "  SELECT TimeValue(ShowDT) AS ScheduleTime, Title, ElapseInt FROM ToDo"
    "  WHERE (MesType = 1) AND (Int(ShowDT) = Int(:ScheduleDate))"
    ") AS qrSchedule ON Halfhours.Time = qrSchedule.ScheduleTime";

// A program folder whose ToDo holds Rows rows over about five years around the shown week:
// every fourth row a plan of one to four slots, the others tasks.
class FilledProgramFolder {
public:
    FilledProgramFolder()
    {
        const QString database = dir_.filePath(QStringLiteral("Ls.lsb"));
        QFile::copy(QStringLiteral(LARKSPUR_FIXTURE_DB), database);
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
        ProgramFolder::setExecutablePathForTests(dir_.filePath(QStringLiteral("L_Organizer")));
        SystemClock::setNow(QDateTime(Shown, QTime(9, 30)));
        dataModule_ = std::make_unique<TDataModule1>();
        // Row i lands on day Shown - 900 + i % 1800 at half-hour slot (i / 1800) % 48, and each i
        // divisible by 4 is a plan of 1 + (i / 4) % 4 slots; i = 2700, for example, gives Shown
        // itself at 00:30, a plan of 4 slots.
        const QByteArray fill =
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO ToDo (MesType, ShowDT, Title, ElapseInt) "
                           "SELECT CASE WHEN i % 4 = 0 THEN 1 ELSE 0 END, "
                           "%2 - 900 + (i % 1800) + ((i / 1800) % 48) * 1800 / 86400.0, "
                           "'Row number ' || i, 1 + (i / 4) % 4 FROM n")
                .arg(Rows - 1)
                .arg(DateTime::fromDate(Shown))
                .toUtf8();
        // One statement, so SQLite inserts every row in a single transaction.
        sqlite3_exec(dataModule_->connVO.handle(), fill.constData(), nullptr, nullptr, nullptr);
        forms_ = std::make_unique<Forms>(*dataModule_);
    }
    ~FilledProgramFolder()
    {
        // Forms holds the data module by reference, so it is dropped before the module, as it was
        // made after it.
        forms_.reset();
        dataModule_.reset();
        ProgramFolder::setExecutablePathForTests({});
        SystemClock::setNow(std::nullopt);
    }

    Forms& forms() { return *forms_; }
    sqlite3* connection() { return dataModule_->connVO.handle(); }

private:
    QTemporaryDir dir_;
    std::unique_ptr<TDataModule1> dataModule_;
    std::unique_ptr<Forms> forms_;
};

// Made on first use, gone before the application object.
std::unique_ptr<FilledProgramFolder> filled;

// Both benchmarks share this one folder, so the fill runs once whichever of them runs first or
// alone.
FilledProgramFolder& data()
{
    if (!filled)
        filled = std::make_unique<FilledProgramFolder>();
    return *filled;
}

void BM_ScheduleWeekFill(benchmark::State& state)
{
    // The week view is chosen once; each iteration then refills all seven columns through
    // cbScheduleChange, and mark(20, 5) is read only so the work is kept.
    TfrmSchedule& schedule = data().forms().window<TfrmSchedule>();
    schedule.cbSchedule->setCurrentIndex(TfrmSchedule::viWeek);
    int plans = 0;
    for (auto _ : state) {
        schedule.cbScheduleChange();
        benchmark::DoNotOptimize(schedule.mark(20, 5));
    }
    // Counts the slots marked smFirst or smSingle over columns 1 to 7; none means the fill's plans
    // never reached the view.
    for (int column = 1; column <= 7; ++column) {
        for (int slot = 0; slot < SlotsPerDay; ++slot)
            plans += schedule.mark(slot, column) == smFirst || schedule.mark(slot, column) == smSingle;
    }
    if (plans == 0)
        state.SkipWithError("the week shows no plan");
    state.counters["plans"] = plans;
}
BENCHMARK(BM_ScheduleWeekFill)->Unit(benchmark::kMillisecond);

void BM_Floor_PlanStatement7(benchmark::State& state)
{
    // TimeValue and Int are not SQLite built-ins, so the statement is prepared on the data
    // module's own connection.
    sqlite3* db = data().connection();
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, BareStatement, -1, &statement, nullptr);
    // Shown, 14 March 2025, is a Friday, so weekStart is Monday 10 March and the seven binds run
    // Monday to Sunday.
    const double weekStart = DateTime::fromDate(Shown) - 4;
    int rows = 0;
    for (auto _ : state) {
        // Restarted each iteration, so the counter reports one week's rows rather than a total.
        rows = 0;
        for (int day = 0; day < 7; ++day) {
            // :ScheduleDate is the statement's only parameter, hence index 1.
            sqlite3_bind_double(statement, 1, weekStart + day);
            while (sqlite3_step(statement) == SQLITE_ROW) {
                benchmark::DoNotOptimize(sqlite3_column_double(statement, 0));
                benchmark::DoNotOptimize(sqlite3_column_text(statement, 1));
                benchmark::DoNotOptimize(sqlite3_column_int64(statement, 2));
                ++rows;
            }
            sqlite3_reset(statement);
        }
    }
    sqlite3_finalize(statement);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_Floor_PlanStatement7)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Made before anything calls data(), since that builds Forms and the schedule window.
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter({std::pair<std::string, std::string>{"BM_ScheduleWeekFill", "BM_Floor_PlanStatement7"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Drops the folder, its windows and database, and the fixed clock while the application object
    // still exists.
    filled.reset();
    benchmark::Shutdown();
    return 0;
}
