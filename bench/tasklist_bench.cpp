// Opening the task list on many tasks, beside the bare statement in SQLite on the same data.
#include "bench/RatioReporter.h"
#include "database/Database.h"
#include "database/Query.h"
#include "tasks/TaskListModel.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

// The number of tasks the fixture is built with. The insert below writes its own literal 10000, so
// the two have to change together.
constexpr int Tasks = 10000;

// The task list's SQL, run straight on SQLite to measure the floor. The first half takes repeating
// tasks (PeriodInt > 0) with their cycle as text. The second takes one-off tasks (PeriodInt = 0)
// with ' --- ' as the cycle. The UNION is then ordered by ShowDT.
const char* const BareStatement =
    "SELECT TDID, ShowDT, Title, Str(ElapseInt) || ' ' || TimePeriods.Descript AS ActiveTime, "
    "Str(PeriodInt) || ' ' || TimePeriods1.Descript AS Cycle "
    "FROM (ToDo LEFT JOIN TimePeriods ON ToDo.ElapseType = TimePeriods.TPID) "
    "LEFT JOIN TimePeriods AS TimePeriods1 ON ToDo.PeriodType = TimePeriods1.TPID "
    "WHERE (MesType IN (0, 3, 10, 13)) AND (PeriodInt > 0) UNION "
    "SELECT TDID, ShowDT, Title, Str(ElapseInt) || ' ' || TimePeriods.Descript, ' --- ' "
    "FROM (ToDo LEFT JOIN TimePeriods ON ToDo.ElapseType = TimePeriods.TPID) "
    "LEFT JOIN TimePeriods AS TimePeriods1 ON ToDo.PeriodType = TimePeriods1.TPID "
    "WHERE (MesType IN (0, 3, 10, 13)) AND (PeriodInt = 0) ORDER BY ShowDT";

// A database with Tasks tasks, half of them repeating.
struct TaskDatabase {
    // Members initialise in declaration order. The directory exists before path is taken from it,
    // and path exists before db is built on it.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Ls.lsb"));
    Database db{path};

    TaskDatabase()
    {
        // LARKSPUR_FIXTURE_DB is a compile definition naming the fixture database that is copied
        // into the temporary directory.
        QFile::copy(QStringLiteral(LARKSPUR_FIXTURE_DB), path);
        // Lets the owner write the copy, whatever permissions the fixture file has, so the insert
        // below can add rows.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        // The recursive CTE yields i = 1..10000. For i = 3 it inserts ShowDT 46000.03, PeriodInt 1
        // and PeriodType 3, a repeating task. For i = 4 it inserts PeriodInt 0 and PeriodType 0, a
        // one-off task. Tasks lie 0.01 of a day apart.
        sqlite3_exec(db.handle(),
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
                     "INSERT INTO ToDo (MesType, FirstDT, ShowDT, Title, PeriodInt, PeriodType, ElapseInt, ElapseType) "
                     "SELECT 0, 46000 + i * 0.01, 46000 + i * 0.01, 'Task number ' || i, i % 2, (i % 2) * 3, 1, 2 "
                     "FROM n",
                     nullptr, nullptr, nullptr);
    }
};

// Built on the first call and then shared, so both benchmarks read the same rows on the same
// connection.
TaskDatabase& data()
{
    static TaskDatabase database;
    return database;
}

void BM_TaskListOpen(benchmark::State& state)
{
    // One model is reused, and each iteration loads the whole list again.
    TaskListModel model;
    for (auto _ : state) {
        model.load(data().db);
        benchmark::DoNotOptimize(model.rowCount());
    }
    // Reports the final row count, so the two benchmarks can be checked to have seen the same
    // rows.
    state.counters["rows"] = model.rowCount();
}
BENCHMARK(BM_TaskListOpen)->Unit(benchmark::kMillisecond);

void BM_Floor_TaskListStatement(benchmark::State& state)
{
    sqlite3* db = data().db.handle();
    sqlite3_stmt* stmt = nullptr;
    // Prepared once outside the loop, so the floor times stepping through rows and not parsing.
    sqlite3_prepare_v2(db, BareStatement, -1, &stmt, nullptr);
    int rows = 0;
    for (auto _ : state) {
        // Counted afresh each pass, so the counter holds one pass's rows.
        rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // Reading the Title and Cycle columns makes SQLite produce their text, as the model
            // has to.
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 2));
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 4));
            ++rows;
        }
        // Rewinds the statement so the next iteration steps through every row again.
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_Floor_TaskListStatement)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Hands the reporter the pair of benchmark names, the model load first and its bare-statement
    // floor second.
    RatioReporter reporter({std::pair<std::string, std::string>{"BM_TaskListOpen", "BM_Floor_TaskListStatement"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
