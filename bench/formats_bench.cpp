// Calendar files in and out beside libical doing its share of the same work in the same run:
// importing 10 000 events (read, mapped to rows, planned) beside libical parsing the file, and
// the program's whole import (read, planned, written through the task store with what each row
// keeps, in one transaction) beside libical's parse with one transaction inserting as many bare
// rows; exporting 10 000 rows beside libical serialising
// the same components.

#include "bench/RatioReporter.h"
#include "formats/Calendar.h"
#include "formats/ImportPlan.h"
#include "exchange/FileImport.h"
#include "exchange/ItemBridge.h"
#include "store/Stores.h"
#include "core/DateTime.h"
#include "data/SchemaUpgrade.h"
#include "database/Database.h"

#include <benchmark/benchmark.h>
#include <libical/ical.h>
#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

constexpr int Items = 10000;
const QString Zone = QStringLiteral("Europe/Berlin");
const Formats::CalendarContext Context{Zone, DateTime::encode(QDate(2024, 6, 1), QTime(12, 0)),
                                       DateTime::encode(QDate(2024, 6, 1), QTime(8, 0))};

// A calendar as a desktop program exports it: its zone, then timed events with a place and a
// description, every fifth weekly, every third with an alarm.
QByteArray EventsFile()
{
    QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//Bench//EN\r\n"
                      "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:DAYLIGHT\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n"
                      "TZNAME:CEST\r\nDTSTART:19700329T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nEND:DAYLIGHT\r\n"
                      "BEGIN:STANDARD\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nTZNAME:CET\r\nDTSTART:19701025T030000\r\n"
                      "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";
    const QDate first(2024, 1, 1);
    for (int i = 0; i < Items; ++i) {
        const QByteArray day = first.addDays(i % 700).toString(QStringLiteral("yyyyMMdd")).toLatin1();
        const QByteArray hour = QByteArray::number(8 + i % 10).rightJustified(2, '0');
        text += "BEGIN:VEVENT\r\nUID:event-" + QByteArray::number(i) + "@bench.example.org\r\nDTSTAMP:20240101T000000Z\r\n"
                "SEQUENCE:0\r\nSUMMARY:Event number " + QByteArray::number(i) + "\r\nLOCATION:Room " + QByteArray::number(i % 40)
                + "\r\nDESCRIPTION:Agenda: points one\\, two and three\\nBring the papers.\r\n"
                  "DTSTART;TZID=Europe/Berlin:" + day + "T" + hour + "0000\r\nDTEND;TZID=Europe/Berlin:" + day + "T" + hour + "4500\r\n";
        if (i % 5 == 0)
            text += "RRULE:FREQ=WEEKLY;BYDAY=" + QByteArray(i % 2 ? "MO" : "TU") + "\r\n";
        if (i % 3 == 0)
            text += "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Reminder\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\n";
        text += "END:VEVENT\r\n";
    }
    return text + "END:VCALENDAR\r\n";
}

const QByteArray& File()
{
    static const QByteArray file = EventsFile();
    return file;
}

// A copy of the pristine database with the side tables of what rows keep.
class Database {
public:
    Database()
    {
        const QString path = dir_.filePath(QStringLiteral("Ls.lsb"));
        QFile::copy(QStringLiteral(LARKSPUR_FIXTURE_DB), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        {
            ::Database upgraded(path);
            upgraded.setOnOpen(UpgradeSchema);
            upgraded.open();
        }
        sqlite3_open(path.toUtf8().constData(), &db_);
        path_ = path;
    }
    ~Database() { sqlite3_close(db_); }
    sqlite3* handle() const { return db_; }
    const QString& path() const { return path_; }
    void clear() const { sqlite3_exec(db_, "DELETE FROM ToDoOrigin; DELETE FROM ToDo;", nullptr, nullptr, nullptr); }

private:
    QTemporaryDir dir_;
    QString path_;
    sqlite3* db_ = nullptr;
};

constexpr char InsertRow[] =
    "INSERT INTO ToDo (MesType, FirstDT, ShowDT, Title, Comment, PeriodInt, PeriodType, ElapseInt, ElapseType) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";

void BM_Floor_LibicalParse(benchmark::State& state)
{
    for (auto _ : state) {
        icalcomponent* calendar = icalparser_parse_string(File().constData());
        benchmark::DoNotOptimize(calendar);
        icalcomponent_free(calendar);
    }
}
BENCHMARK(BM_Floor_LibicalParse)->Unit(benchmark::kMillisecond);

// Read, mapped to rows with what they keep, and planned against the rows already known.
void BM_Import(benchmark::State& state)
{
    for (auto _ : state) {
        const Formats::ImportPlan plan = Formats::PlanImport(Formats::ReadCalendar(File(), Context), {});
        if (plan.inserts.plans != Items)
            state.SkipWithError("not every event came in");
        benchmark::DoNotOptimize(plan.toDoInserts.data());
    }
}
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond);

// libical's parse and one transaction inserting as many bare rows.
void BM_Floor_ParseAndInsert(benchmark::State& state)
{
    Database database;
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(database.handle(), InsertRow, -1, &insert, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        database.clear();
        state.ResumeTiming();
        icalcomponent* calendar = icalparser_parse_string(File().constData());
        sqlite3_exec(database.handle(), "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < Items; ++i) {
            sqlite3_bind_int(insert, 1, 1);
            sqlite3_bind_null(insert, 2);
            sqlite3_bind_double(insert, 3, Context.now + i);
            sqlite3_bind_text(insert, 4, "Event", -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 5, "", -1, SQLITE_STATIC);
            for (int column = 6; column <= 9; ++column)
                sqlite3_bind_int(insert, column, 0);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_exec(database.handle(), "COMMIT", nullptr, nullptr, nullptr);
        icalcomponent_free(calendar);
    }
    sqlite3_finalize(insert);
}
BENCHMARK(BM_Floor_ParseAndInsert)->Unit(benchmark::kMillisecond);

// The import as the program makes it: the file read and planned against the rows known, then
// one transaction writing each row through the task store with what it keeps (its UID, version,
// the item as read, the row as read, and for an item that rings by its alarms the next ring).
void BM_ImportAndInsert(benchmark::State& state)
{
    Database file;
    ::Database connection(file.path());
    connection.setOnOpen(UpgradeSchema);
    Stores stores(connection);
    ItemBridge bridge(connection, stores, [] { return Context; });
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_exec(connection.handle(), "DELETE FROM ToDo;", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        const FileImport::Prepared prepared = FileImport::PrepareText(File(), bridge);
        if (!FileImport::Apply(prepared.plan, bridge) || prepared.plan.inserts.plans != Items)
            state.SkipWithError("not every event came in");
    }
}
BENCHMARK(BM_ImportAndInsert)->Unit(benchmark::kMillisecond);

// Rows of every kind as the organizer holds them.
std::vector<Formats::ToDoItem> Rows()
{
    std::vector<Formats::ToDoItem> items;
    for (int i = 0; i < Items; ++i) {
        const double day = Context.now + i % 700;
        Formats::ToDoRow row;
        row.title = QStringLiteral("Row number %1").arg(i);
        switch (i % 4) {
        case 0:
            row = {0, 0, day, day, row.title, QStringLiteral("Call back\nabout the papers"), i % 8 ? 0 : 1, i % 8 ? 0 : 4, 1, 2};
            break;
        case 1:
            row = {0, 1, std::nullopt, std::floor(day) + 0.375, row.title, {}, 0, 0, 3, 0};
            break;
        case 2:
            row = {0, 2, std::floor(day) - 365, 0.0, row.title, QStringLiteral(""), 1, 6, 3, 3};
            break;
        default:
            row = {0, 3, 30 / 24.0 / 60.0, Context.systemStart + 30 / 24.0 / 60.0, row.title, {}, 0, 0, 5, 1};
            break;
        }
        items.push_back({row, {}});
    }
    return items;
}

void BM_Export(benchmark::State& state)
{
    const std::vector<Formats::ToDoItem> items = Rows();
    for (auto _ : state) {
        const Formats::CalendarWritten written = Formats::WriteCalendar(items, Context);
        benchmark::DoNotOptimize(written.text.data());
    }
}
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond);

// libical writing the same components, made once beforehand.
void BM_Floor_LibicalSerialise(benchmark::State& state)
{
    const QByteArray text = Formats::WriteCalendar(Rows(), Context).text;
    icalcomponent* calendar = icalparser_parse_string(text.constData());
    for (auto _ : state) {
        char* serialised = icalcomponent_as_ical_string_r(calendar);
        benchmark::DoNotOptimize(serialised);
        std::free(serialised);
    }
    icalcomponent_free(calendar);
}
BENCHMARK(BM_Floor_LibicalSerialise)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter({{"BM_Import", "BM_Floor_LibicalParse"},
                            {"BM_ImportAndInsert", "BM_Floor_ParseAndInsert"},
                            {"BM_Export", "BM_Floor_LibicalSerialise"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
