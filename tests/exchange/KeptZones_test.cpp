#include "tests/support/ProgramFolderFixture.h"

#include "exchange/FileExport.h"
#include "exchange/FileImport.h"
#include "exchange/ItemBridge.h"
#include "exchange/ProgramContext.h"

#include "data/SchemaUpgrade.h"
#include "database/Database.h"
#include "database/Query.h"
#include "store/Stores.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

// Berlin has a daylight and a standard part, while Office has one fixed offset and a TZID with a
// space, so both shapes of zone pass through the kept-zone store.
const QByteArray Berlin =
    "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:DAYLIGHT\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n"
    "TZNAME:CEST\r\nDTSTART:19700329T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nEND:DAYLIGHT\r\n"
    "BEGIN:STANDARD\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nTZNAME:CET\r\nDTSTART:19701025T030000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";
const QByteArray Office =
    "BEGIN:VTIMEZONE\r\nTZID:Office Time\r\nBEGIN:STANDARD\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0500\r\n"
    "DTSTART:19700101T000000\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";

// Only SEQUENCE and SUMMARY vary, so the second test can import the same weekly event unchanged or
// as a newer version, and find it in the export by those two lines alone.
QByteArray Weekly(const QByteArray& sequence, const QByteArray& summary)
{
    return "BEGIN:VEVENT\r\nUID:weekly@other\r\nDTSTAMP:20250301T080000Z\r\nSEQUENCE:" + sequence + "\r\nSUMMARY:"
           + summary + "\r\nLOCATION:Room 4\r\nDTSTART;TZID=Europe/Berlin:20250303T090000\r\n"
           "DTEND;TZID=Europe/Berlin:20250303T100000\r\nRRULE:FREQ=WEEKLY;BYDAY=MO,TH\r\nEND:VEVENT\r\n";
}

// Items in two zones of the file and in none, as another program writes them.
QByteArray File(const QByteArray& weekly)
{
    // Of the four items, the weekly event names Berlin, the call names Office, the to-do names
    // both and the UTC event names none; each zone is defined once at the top.
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Other//EN\r\n" + Berlin + Office + weekly
           + "BEGIN:VEVENT\r\nUID:call@other\r\nDTSTAMP:20250301T080000Z\r\nSUMMARY:Call\r\n"
             "DTSTART;TZID=Office Time:20250304T080000\r\nDTEND;TZID=Office Time:20250304T083000\r\nEND:VEVENT\r\n"
             "BEGIN:VTODO\r\nUID:both@other\r\nDTSTAMP:20250301T080000Z\r\nSUMMARY:Both\r\n"
             "DTSTART;TZID=Office Time:20250305T080000\r\nDUE;TZID=Europe/Berlin:20250305T180000\r\n"
             "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:a\r\nTRIGGER:-PT5M\r\nEND:VALARM\r\n"
             "BEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER:-PT1H\r\nEND:VALARM\r\nEND:VTODO\r\n"
             "BEGIN:VEVENT\r\nUID:utc@other\r\nDTSTAMP:20250301T080000Z\r\nSUMMARY:In UTC\r\n"
             "DTSTART:20250306T080000Z\r\nDTEND:20250306T090000Z\r\nEND:VEVENT\r\n"
             "END:VCALENDAR\r\n";
}

// The program's parts on one database file.
struct Program {
    // Because the upgrade is the open hook, opening a file left at an earlier user_version brings
    // it to the current schema before any query runs.
    explicit Program(const QString& path) : connection(path) { connection.setOnOpen(UpgradeSchema); }

    // The statement must name its single result column n, since that is the field read back.
    qint64 Count(const QString& sql)
    {
        Query query(connection);
        query.add(sql);
        query.open();
        return query.field(QStringLiteral("n")).asInteger();
    }
    // Only the exported text is kept, because the tests compare exports byte for byte.
    QByteArray Export() { return FileExport::Calendar(bridge, {true, true, true, {}, {}}).text; }
    bool Import(const QByteArray& text)
    {
        const FileImport::Prepared prepared = FileImport::PrepareText(text, bridge);
        // Apply runs only when preparing the text reported no error, so a bad file writes nothing
        // and yields false.
        return !prepared.error && FileImport::Apply(prepared.plan, bridge);
    }

    // Members are built in declaration order, so the connection exists before Stores and
    // ItemBridge are handed it.
    Database connection;
    Stores stores{connection};
    ItemBridge bridge{connection, stores, ProgramCalendarContext};
};

// Opens the file through SQLite directly, outside Database and its upgrade hook, so the edit lands
// as written; the open does not create the file, so it must already exist.
void Execute(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Each zone of an import is kept once, not in every item; every item still reads back exactly
// as it was read, with the zones it names.
TEST(KeptZones, EachZoneIsKeptOnceAndEveryItemReadsBackAsRead)
{
    ProgramFolderFixture folder;
    Program program(folder.databasePath());
    const FileImport::Prepared prepared = FileImport::PrepareText(File(Weekly("0", "Weekly")), program.bridge);
    ASSERT_FALSE(prepared.error);
    // All four items, the events included, come through as to-do inserts.
    ASSERT_EQ(prepared.plan.toDoInserts.size(), 4u);
    ASSERT_TRUE(FileImport::Apply(prepared.plan, program.bridge));

    // Two rows, Berlin and Office, each kept once although three items name a zone and one of them
    // names both.
    EXPECT_EQ(program.Count(QStringLiteral("SELECT Count(*) AS n FROM KeptZones")), 2);
    EXPECT_EQ(program.Count(QStringLiteral("SELECT Count(*) AS n FROM ToDoOrigin WHERE instr(Original, 'VTIMEZONE') > 0")), 0);
    // Only the UTC event names no zone; the other three have Zones set and no zone text in
    // Original, as checked above.
    EXPECT_EQ(program.Count(QStringLiteral("SELECT Count(*) AS n FROM ToDoOrigin WHERE Zones IS NULL")), 1);  // in UTC
    for (const Formats::ToDoItem& item : prepared.plan.toDoInserts) {
        const std::optional<qint64> tdid = program.bridge.kept().toDoByUid(item.origin.uid);
        ASSERT_TRUE(tdid);
        const std::optional<Formats::Origin> kept = program.bridge.kept().toDoOrigin(*tdid);
        ASSERT_TRUE(kept);
        // The read-back origin equals the text as it was read, so the zones left out on storage
        // are put back in.
        EXPECT_EQ(kept->original, item.origin.original) << item.origin.uid.toStdString();
        // There is one VTIMEZONE per zone the item names: 0 for the UTC event, and 1 for the
        // weekly event and for the call.
        EXPECT_EQ(kept->original.count("BEGIN:VTIMEZONE"), static_cast<qsizetype>(item.zones.size()));
    }
    EXPECT_EQ(program.bridge.kept().toDoOrigin(*program.bridge.kept().toDoByUid(QStringLiteral("both@other")))
                  ->original.count("BEGIN:VTIMEZONE"),
              2);
}

// A database of the version before, whose items each carry their zones, is upgraded when it is
// opened and exports the same items; an item that changes later is kept without its zones, and
// the export gives it back whole.
TEST(KeptZones, AnEarlierDatabaseWithZonesInEveryItemUpgradesAndExportsTheSameItems)
{
    ProgramFolderFixture folder;
    QByteArray exported;
    {
        // The scope makes the Database close before Execute edits the file.
        Program program(folder.databasePath());
        ASSERT_TRUE(program.Import(File(Weekly("0", "Weekly"))));
        exported = program.Export();
        // What the version before stored: each item whole, no table of zones.
        Query keys(program.connection);
        keys.add(QStringLiteral("SELECT TDID FROM ToDoOrigin"));
        std::vector<std::pair<qint64, QByteArray>> wholes;
        // Reading through kept() gives each original with its zones put back; writing that into
        // Original with Zones set to NULL gives one self-contained text per item.
        for (keys.open(); !keys.eof(); keys.next()) {
            const qint64 tdid = keys.field(QStringLiteral("TDID")).asInteger();
            wholes.emplace_back(tdid, program.bridge.kept().toDoOrigin(tdid)->original);
        }
        keys.close();
        Query whole(program.connection);
        whole.add(QStringLiteral("UPDATE ToDoOrigin SET Original = :Original, Zones = NULL WHERE TDID = :TDID"));
        whole.param(QStringLiteral("Original")).setType(ParamType::Blob);
        whole.param(QStringLiteral("TDID")).setType(ParamType::Integer);
        for (const auto& [tdid, original] : wholes) {
            whole.param(QStringLiteral("Original")).setValue(original);
            whole.param(QStringLiteral("TDID")).setValue(tdid);
            whole.execSQL();
        }
    }
    // Drops the zone column and table and the columns added with them, and sets user_version to
    // 11, so opening the file below runs the upgrade from that version.
    Execute(folder.databasePath(), "ALTER TABLE ToDoOrigin DROP COLUMN Zones; DROP TABLE KeptZones; ALTER TABLE OpenReminders DROP COLUMN ItemKind; "
            "ALTER TABLE OpenReminders DROP COLUMN ItemTime; ALTER TABLE ToDoOrigin DROP COLUMN PostponedFor; "
            "PRAGMA user_version = 11");

    Program program(folder.databasePath());
    // The upgraded file exports exactly what the fresh import exported.
    EXPECT_EQ(program.Export(), exported);
    // The upgrade leaves all four stored texts whole, and no zone is moved into KeptZones.
    EXPECT_EQ(program.Count(QStringLiteral("SELECT Count(*) AS n FROM ToDoOrigin WHERE Zones IS NULL")), 4);
    EXPECT_EQ(program.Count(QStringLiteral("SELECT Count(*) AS n FROM KeptZones")), 0);
    const FileImport::Prepared again = FileImport::PrepareText(File(Weekly("0", "Weekly")), program.bridge);
    // Reading the same file again finds every item unchanged, so nothing would be written.
    EXPECT_TRUE(again.plan.writesNothing());

    // SEQUENCE 1 makes the weekly event newer, so it is replaced and stored in the new layout.
    ASSERT_TRUE(program.Import(File(Weekly("1", "Weekly moved"))));
    // Only that item gains Zones, while the other three stay whole.
    EXPECT_EQ(program.Count(QStringLiteral("SELECT Count(*) AS n FROM ToDoOrigin WHERE Zones IS NULL")), 3);
    EXPECT_EQ(program.Count(QStringLiteral("SELECT Count(*) AS n FROM KeptZones")), 1);  // its own zone only
    const QByteArray changed = program.Export();
    EXPECT_TRUE(changed.contains("SEQUENCE:1\r\nSUMMARY:Weekly moved\r\n"));
    // The rest of the file as before: only the changed item differs.
    QByteArray expected = exported;
    // Swapping only the weekly event's two changed lines in the earlier export must give the new
    // export, so the event's zone comes back from KeptZones in the same place.
    expected.replace("SEQUENCE:0\r\nSUMMARY:Weekly\r\n", "SEQUENCE:1\r\nSUMMARY:Weekly moved\r\n");
    EXPECT_EQ(changed, expected);
}

}  // namespace
