// The reminder engine's costs beside floors measured in the same run: the step-by-step walk
// of a per-minute series over a year against a bare loop of additions, an idle scan (the scan
// statements, nothing due) against SQLite's cheapest answer to "what is next", and a scan of
// 2000 rows due at once against one transaction updating them.

#include "bench/RatioReporter.h"
#include "core/Codes.h"
#include "core/DateTime.h"
#include "core/ProgramFolder.h"
#include "core/SystemClock.h"
#include "data/SeriesWalk.h"
#include "data/uDataModule.h"
#include "lang/uLanguages.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

const QDateTime Now(QDate(2025, 3, 14), QTime(9, 30));
constexpr int MinutesPerYear = 365 * 1440;

void BM_Floor_AddLoop(benchmark::State& state)
{
    const double now = DateTime::fromDateTime(Now);
    for (auto _ : state) {
        double t = now - 365.0;
        for (int step = 0; step < MinutesPerYear; ++step)
            t += DateTime::OneMinute;
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_Floor_AddLoop)->Unit(benchmark::kMillisecond);

// The timer scan's re-timing of a task repeating every minute whose anchor lies a year back.
void BM_SeriesWalk_MinuteYear(benchmark::State& state)
{
    const double now = DateTime::fromDateTime(Now);
    RepeatingRow row;
    row.mesType = mtTask;
    row.firstDT = row.showDT = now - 365.0;
    row.periodInt = 1;
    row.periodType = ptMinutes;
    for (auto _ : state)
        benchmark::DoNotOptimize(WalkSeries(row, now, Candidates::None).next);
}
BENCHMARK(BM_SeriesWalk_MinuteYear)->Unit(benchmark::kMillisecond);

// A program folder whose ToDo holds the given number of rows, all due in the future.
class FilledProgramFolder {
public:
    explicit FilledProgramFolder(int rows)
    {
        const QString database = dir_.filePath(QStringLiteral("Ls.lsb"));
        QFile::copy(QStringLiteral(LARKSPUR_FIXTURE_DB), database);
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
        ProgramFolder::setExecutablePathForTests(dir_.filePath(QStringLiteral("L_Organizer")));
        SystemClock::setNow(Now);

        dataModule_ = std::make_unique<TDataModule1>();
        dataModule_->MessageLookup = GetLangMessage;
        Database& connection = dataModule_->connVO;
        Execute(connection, QStringLiteral("BEGIN"));
        Query insert(connection);
        insert.add(QStringLiteral("INSERT INTO ToDo (MesType, FirstDT, ShowDT, Title, PeriodInt, PeriodType)"));
        insert.add(QStringLiteral("VALUES (:MesType, :ShowDT, :ShowDT, 'Task', :PeriodInt, 1)"));
        insert.param(QStringLiteral("MesType")).setType(ParamType::Integer);
        insert.param(QStringLiteral("ShowDT")).setType(ParamType::DateTime);
        insert.param(QStringLiteral("PeriodInt")).setType(ParamType::Integer);
        const double now = DateTime::fromDateTime(Now);
        for (int row = 0; row < rows; ++row) {
            insert.param(QStringLiteral("MesType")).setValue(row % 4 == 0 ? 2 : 0);
            insert.param(QStringLiteral("ShowDT")).setValue(now + 1.0 + row * DateTime::OneMinute);
            insert.param(QStringLiteral("PeriodInt")).setValue(row % 2);
            insert.execSQL();
        }
        Execute(connection, QStringLiteral("COMMIT"));
    }
    ~FilledProgramFolder()
    {
        dataModule_.reset();
        ProgramFolder::setExecutablePathForTests({});
        SystemClock::setNow(std::nullopt);
    }

    TDataModule1& dataModule() { return *dataModule_; }
    QString databasePath() const { return dir_.filePath(QStringLiteral("Ls.lsb")); }

private:
    static void Execute(Database& connection, const QString& sql)
    {
        Query query(connection);
        query.add(sql);
        query.execSQL();
    }

    QTemporaryDir dir_;
    std::unique_ptr<TDataModule1> dataModule_;
};

void BM_Floor_SqliteMin(benchmark::State& state)
{
    FilledProgramFolder folder(static_cast<int>(state.range(0)));
    sqlite3* db = nullptr;
    sqlite3_open_v2(folder.databasePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT Min(ShowDT) FROM ToDo WHERE ShowDT > ?", -1, &statement, nullptr);
    const double now = DateTime::fromDateTime(Now);
    for (auto _ : state) {
        sqlite3_bind_double(statement, 1, now);
        sqlite3_step(statement);
        benchmark::DoNotOptimize(sqlite3_column_double(statement, 0));
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
}
BENCHMARK(BM_Floor_SqliteMin)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_ScanIdle(benchmark::State& state)
{
    FilledProgramFolder folder(static_cast<int>(state.range(0)));
    TDataModule1& dataModule = folder.dataModule();
    for (auto _ : state) {
        dataModule.CheckOnceTasks();
        dataModule.CheckRegularTasks(false);
        dataModule.UpdateNextShowDT();
        benchmark::DoNotOptimize(dataModule.NextShowDT);
    }
    if (dataModule.NextShowDT == NoNextShowDT)
        state.SkipWithError("the rows were not found");
}
BENCHMARK(BM_ScanIdle)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The rows of the folder as 2000 one-time tasks that came due a minute ago, still active.
void MakeAllDue(sqlite3* db)
{
    // Answered: a reminder still open for the same time would not be announced again.
    sqlite3_exec(db, "DELETE FROM OpenReminders", nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db,
                       "UPDATE ToDo SET MesType = 0, PeriodInt = 0, ElapseInt = 1, ElapseType = 2, ShowDT = ?",
                       -1, &statement, nullptr);
    sqlite3_bind_double(statement, 1, DateTime::fromDateTime(Now) - DateTime::OneMinute);
    sqlite3_step(statement);
    sqlite3_finalize(statement);
}

constexpr int DueRows = 2000;

// A scan that finds 2000 rows due at once: decided, written and announced (recorded, no windows).
void BM_Scan2000Due(benchmark::State& state)
{
    FilledProgramFolder folder(DueRows);
    TDataModule1& dataModule = folder.dataModule();
    size_t announced = 0;
    dataModule.Announce = [&announced](const Announcements& announcements) { announced += announcements.size(); };
    sqlite3* db = nullptr;
    sqlite3_open_v2(folder.databasePath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        MakeAllDue(db);
        dataModule.NextShowDT = 0.0;
        state.ResumeTiming();
        dataModule.RunTimerScan([](bool) {});
    }
    sqlite3_close(db);
    if (announced != DueRows * state.iterations())
        state.SkipWithError("not every row was announced");
}
BENCHMARK(BM_Scan2000Due)->Unit(benchmark::kMillisecond);

// The least such a scan can write: one transaction updating the same 2000 rows by key.
void BM_Floor_Update2000InTransaction(benchmark::State& state)
{
    FilledProgramFolder folder(DueRows);
    sqlite3* db = nullptr;
    sqlite3_open_v2(folder.databasePath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(db, "UPDATE ToDo SET MesType = 10 WHERE TDID = ?", -1, &update, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        MakeAllDue(db);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int key = 1; key <= DueRows; ++key) {
            sqlite3_bind_int(update, 1, key);
            sqlite3_step(update);
            sqlite3_reset(update);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(update);
    sqlite3_close(db);
}
BENCHMARK(BM_Floor_Update2000InTransaction)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter({{"BM_SeriesWalk_MinuteYear", "BM_Floor_AddLoop"},
                            {"BM_ScanIdle/10000", "BM_Floor_SqliteMin/10000"},
                            {"BM_ScanIdle/100000", "BM_Floor_SqliteMin/100000"},
                            {"BM_Scan2000Due", "BM_Floor_Update2000InTransaction"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
