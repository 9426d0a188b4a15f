/*
 * Checks calendar and contact exchange through files from end to end. FileImport::PrepareText or
 * Prepare turns a text or a path into a plan with counts, skipped items or an error.
 * FileImport::Apply writes that plan through an ItemBridge, and FileExport writes calendar or card
 * text from a bridge. The round-trip tests build a second, empty folder, import into it, and
 * compare rows read with StoredRows after setting their keys to zero, so that only content counts.
 * PropertiesOf parses calendar text with libical so that items can be compared property by
 * property.
 */
#include "tests/support/ProgramFolderFixture.h"

#include "exchange/FileExport.h"
#include "exchange/FileImport.h"
#include "exchange/ItemBridge.h"
#include "exchange/ProgramContext.h"
#include "exchange/ReceivedPhotos.h"

#include "core/Codes.h"
#include "core/DatePeriods.h"
#include "core/DateTime.h"
#include "core/PhotoPath.h"
#include "core/ProgramFolder.h"
#include "data/SchemaUpgrade.h"
#include "database/Database.h"
#include "database/Query.h"
#include "store/Stores.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <libical/ical.h>

#include <map>
#include <random>
#include <set>

namespace {

// One item of each kind the import takes (a to-do, a timed event and a yearly all-day event), plus
// a journal that it skips.
const QByteArray Calendar =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Other//EN\r\n"
    "BEGIN:VTODO\r\nUID:todo-1@other\r\nDTSTAMP:20250301T080000Z\r\nSUMMARY:Call the bank\r\n"
    "DUE:20250320T090000Z\r\nEND:VTODO\r\n"
    "BEGIN:VEVENT\r\nUID:event-1@other\r\nDTSTAMP:20250301T080000Z\r\nSUMMARY:Lunch\r\nLOCATION:Cafe\r\n"
    "DTSTART:20250321T110000Z\r\nDTEND:20250321T120000Z\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:birthday-1@other\r\nDTSTAMP:20250301T080000Z\r\nSUMMARY:Eva's birthday\r\n"
    "DTSTART;VALUE=DATE:19800412\r\nRRULE:FREQ=YEARLY\r\nEND:VEVENT\r\n"
    "BEGIN:VJOURNAL\r\nUID:journal-1@other\r\nDTSTAMP:20250301T080000Z\r\nSUMMARY:Notes\r\nEND:VJOURNAL\r\n"
    "END:VCALENDAR\r\n";

class FileTransferTest : public ::testing::Test {
protected:
    // The members exist before this body runs, but nothing opens the connection before a statement
    // does, so UpgradeSchema comes first.
    FileTransferTest() { connection.setOnOpen(UpgradeSchema); }

    // The table name is joined into the SQL text, because a name cannot be a bound parameter.
    qint64 Count(const QString& table)
    {
        Query query(connection);
        query.add(QStringLiteral("SELECT Count(*) AS n FROM ") + table);
        query.open();
        return query.field(QStringLiteral("n")).asInteger();
    }

    // Every task, plan and holiday of a folder, without their keys.
    static std::vector<Formats::ToDoRow> RowsOf(Database& database)
    {
        std::vector<Formats::ToDoRow> rows;
        // All three flags are set and there are no date bounds, the same filter the full exports
        // below use, so rows of every kind are listed.
        for (const qint64 key : StoredRows::ToDoKeys(database, {true, true, true, {}, {}})) {
            Formats::ToDoRow row = *StoredRows::ToDo(database, key);
            // The key is set to 0 because each folder numbers its rows itself; the rest of the row
            // then compares content only.
            row.id = 0;
            rows.push_back(row);
        }
        return rows;
    }
    std::vector<Formats::ToDoRow> Rows() { return RowsOf(connection); }

    ProgramFolderFixture folder;
    Database connection{folder.databasePath()};
    Stores stores{connection};
    ItemBridge bridge{connection, stores, ProgramCalendarContext};
};

// The plan counts what comes in by kind and says what is skipped; written, the rows are there,
// and the same file again plans nothing.
TEST_F(FileTransferTest, AFileComesInOnceWithWhatIsSkippedSaid)
{
    // Inserts are counted by kind, and the journal appears as one skipped entry keyed SkipJournal
    // instead of an insert.
    const FileImport::Prepared prepared = FileImport::PrepareText(Calendar, bridge);
    ASSERT_FALSE(prepared.error);
    EXPECT_EQ(prepared.kind, Formats::FileKind::Calendar);
    EXPECT_EQ(prepared.plan.inserts, (Formats::KindCounts{1, 1, 1, 0}));
    ASSERT_EQ(prepared.plan.skipped.size(), 1u);
    EXPECT_EQ(prepared.plan.skipped.front().key, QStringLiteral("SkipJournal"));

    EXPECT_TRUE(FileImport::Apply(prepared.plan, bridge));
    EXPECT_EQ(Count(QStringLiteral("ToDo")), 3);
    EXPECT_EQ(Count(QStringLiteral("ToDoOrigin")), 3);

    // The second run finds all three items unchanged, so the plan writes nothing.
    const FileImport::Prepared again = FileImport::PrepareText(Calendar, bridge);
    EXPECT_TRUE(again.plan.writesNothing());
    EXPECT_EQ(again.plan.unchanged.total(), 3);
}

// Cancelled while writing, the import leaves nothing behind and tells no listener.
TEST_F(FileTransferTest, ACancelledImportWritesNothing)
{
    int heard = 0;
    // The subscription is held for the whole test, so any change notice during Apply would be
    // counted.
    const TableSubscription subscription = stores.tasks.listen([&](const TableChange&) { ++heard; });
    const FileImport::Prepared prepared = FileImport::PrepareText(Calendar, bridge);
    // The callback answers false only when done reaches total, so the cancel comes at the last
    // step, after earlier writes, and Apply must report false.
    EXPECT_FALSE(FileImport::Apply(prepared.plan, bridge, [](qint64 done, qint64 total) { return done < total; }));
    // Both tables are empty and no listener heard anything, so the writes done before the cancel
    // were dropped as a whole.
    EXPECT_EQ(Count(QStringLiteral("ToDo")), 0);
    EXPECT_EQ(Count(QStringLiteral("ToDoOrigin")), 0);
    EXPECT_EQ(heard, 0);
}

// A cancelled import of contacts leaves the pictures as they were: a new contact's is gone, the
// one of a contact known before is back.
TEST_F(FileTransferTest, ACancelledImportLeavesThePicturesAsTheyWere)
{
    // Four leading bytes stand in front of each picture, and the text appended after them tells
    // the versions apart.
    const QByteArray jpeg = QByteArray("\xFF\xD8\xFF\xE0", 4);
    // Builds a minimal card whose UID, FN and N all come from uid, with the picture inline as
    // base64.
    const auto card = [&](const QByteArray& uid, const QByteArray& picture) {
        return "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:" + uid + "\r\nFN:" + uid + "\r\nN:" + uid
               + ";;;;\r\nPHOTO:data:image/jpeg;base64," + picture.toBase64() + "\r\nEND:VCARD\r\n";
    };
    const QByteArray before = jpeg + "known before";
    // The first import leaves one picture file for the contact.
    ASSERT_TRUE(FileImport::Apply(FileImport::PrepareText(card("known", before), bridge).plan, bridge));
    const QDir photos(ProgramFolder::filePath(ReceivedPhotosFolder));
    const QStringList known = photos.entryList(QDir::Files);
    ASSERT_EQ(known.size(), 1);

    QByteArray changed = card("known", jpeg + "changed");
    // The REV line goes before END:VCARD, giving the changed card a revision; the plan then holds
    // it along with the new card, two contact writes in all.
    changed.insert(changed.indexOf("END:VCARD"), "REV:20260101T000000Z\r\n");
    const FileImport::Prepared prepared = FileImport::PrepareText(changed + card("new", jpeg + "new"), bridge);
    ASSERT_EQ(prepared.plan.contactInserts.size() + prepared.plan.contactUpdates.size(), 2u);
    // The cancel comes again at the last step.
    EXPECT_FALSE(FileImport::Apply(prepared.plan, bridge, [](qint64 done, qint64 total) { return done < total; }));
    // The folder lists the same file as before, and its bytes are still those of the first
    // version.
    EXPECT_EQ(photos.entryList(QDir::Files), known);
    QFile kept(photos.filePath(known.front()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), before);
}

// A file that is neither calendar nor contacts, or cannot be read, is refused before anything.
TEST_F(FileTransferTest, AFileThatIsNoCalendarIsRefused)
{
    folder.writeFile(QStringLiteral("letter.txt"), "Dear Ann,\r\n");
    const struct {
        QString path;
        const char* key;
    } cases[] = {
        {folder.filePath(QStringLiteral("letter.txt")), "NotCalendarOrContacts"},
        {folder.filePath(QStringLiteral("missing.ics")), "Unreadable"},
        {folder.path(), "Unreadable"},
    };
    // A plain text file, a missing path and the folder itself must each come back with an error
    // and the expected key.
    for (const auto& c : cases) {
        const FileImport::Prepared prepared = FileImport::Prepare(c.path, bridge);
        ASSERT_TRUE(prepared.error) << c.path.toStdString();
        EXPECT_EQ(prepared.error->key, QString::fromLatin1(c.key));
    }
}

// Rows made here, exported, come back equal in an empty folder, and the file imported where
// it came from duplicates nothing; plans are chosen by their start.
TEST_F(FileTransferTest, AnExportComesBackEqualAndNeverTwice)
{
    TaskRow task;
    task.mesType = mtTask;
    task.firstDT = DateTime::encode(QDate(2025, 4, 1), QTime(9, 0));
    task.showDT = task.firstDT;
    task.title = QStringLiteral("Zahnarzt, Übermorgen — 歯医者");
    task.periodInt = 2;
    task.periodType = ptWeeks;
    task.elapseInt = 3;
    task.elapseType = ptHours;
    stores.tasks.SaveTask(task, ChangeOrigin::User);
    stores.tasks.InsertPlan(QStringLiteral("Early plan"), DateTime::encode(QDate(2025, 3, 1), QTime(8, 0)), 2,
                            ChangeOrigin::User);
    stores.tasks.InsertPlan(QStringLiteral("Plan in range"), DateTime::encode(QDate(2025, 3, 20), QTime(8, 0)), 3,
                            ChangeOrigin::User);

    // The bounds run from 15 March to 1 April: the plan of 1 March starts before them and stays
    // out, the one of 20 March is in, and the task makes 2 items.
    const FileExport::Written written =
        FileExport::Calendar(bridge, {true, true, false, DateTime::fromDate(QDate(2025, 3, 15)), DateTime::fromDate(QDate(2025, 4, 1))});
    EXPECT_EQ(written.items, 2);
    // Imported back into its own folder, the export matches what is already there and plans no
    // write.
    EXPECT_TRUE(FileImport::PrepareText(written.text, bridge).plan.writesNothing());

    // The expected rows in the other folder are every row here except the plan the bounds left
    // out.
    std::vector<Formats::ToDoRow> expected = Rows();
    expected.erase(std::remove_if(expected.begin(), expected.end(),
                                  [](const Formats::ToDoRow& row) { return row.title == QStringLiteral("Early plan"); }),
                   expected.end());

    ProgramFolderFixture other;
    Database otherConnection(other.databasePath());
    otherConnection.setOnOpen(UpgradeSchema);
    Stores otherStores(otherConnection);
    ItemBridge otherBridge(otherConnection, otherStores, ProgramCalendarContext);
    // The exported text alone must rebuild the rows in a folder that has none.
    ASSERT_TRUE(FileImport::Apply(FileImport::PrepareText(written.text, otherBridge).plan, otherBridge));
    EXPECT_EQ(RowsOf(otherConnection), expected);
}


// Rows of every kind with far dates, long and non-Latin texts, and contacts with pictures,
// exported through the program and imported into an empty folder, come back equal.
TEST_F(FileTransferTest, RowsOfEveryKindComeBackEqualInAnEmptyFolder)
{
    // Holds the characters calendar text escapes (semicolon, comma, backslash and newline) and
    // enough umlauts for lines long enough to need folding.
    const QString text = QStringLiteral("Встреча 会议 مرحبا; a, b \\ c\nzweite Zeile ") + QString(400, u'ü');
    // Every row gets the same long comment; first is passed beside the row because SaveRow takes
    // it apart.
    const auto save = [&](qint64 mesType, std::optional<double> first, double show, const QString& title, qint32 periodInt,
                          qint32 periodType, qint32 elapseInt, qint32 elapseType) {
        TaskRow row;
        row.mesType = mesType;
        row.showDT = show;
        row.title = title;
        row.comment = text;
        row.periodInt = periodInt;
        row.periodType = periodType;
        row.elapseInt = elapseInt;
        row.elapseType = elapseType;
        stores.tasks.SaveRow(row, first, ChangeOrigin::User);
    };
    const double weekly = DateTime::encode(QDate(2026, 5, 4), QTime(9, 30));
    // The two ends of the supported range, each given to the second.
    const double early = DateTime::encode(QDate(1601, 1, 1), QTime(0, 0, 1));
    const double late = DateTime::encode(QDate(2999, 12, 31), QTime(23, 59, 59));
    const double birthday = DateTime::fromDate(QDate(1980, 2, 29));
    save(mtTask, weekly, weekly, text, 2, ptWeeks, 3, ptHours);
    save(mtTask, early, early, QStringLiteral("early"), 0, 0, 1, ptDays);
    save(mtTask, late, late, QStringLiteral("late"), 5, ptYears, 2, ptMinutes);
    // The holiday carries its date in first alone, with a show time of 0.0, and repeats yearly
    // from a leap day.
    save(mtHoliday, birthday, 0.0, QStringLiteral("Geburtstag 🎂"), 1, ptYears, 5, ptDays);
    stores.tasks.InsertPlan(QStringLiteral("Планёрка"), DateTime::encode(QDate(2026, 6, 1), QTime(10, 0)), 3,
                            ChangeOrigin::User);

    // Pictures of 3004 and 70008 bytes; the larger one becomes 93344 base64 characters in the
    // card.
    const QByteArray jpeg = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(3000, '\x11');
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(70000, '\x7f');
    ContactRecord ann;
    ann.firstName = QStringLiteral("Анна");
    ann.lastName = QStringLiteral("Šťastná-李");
    // The record takes what Store returns for these bytes; the check on the stored rows below
    // shows the bytes themselves come back.
    ann.photo = ReceivedPhotos::Store(QStringLiteral("ann"), jpeg);
    ann.birthday = QDate(1904, 2, 29);
    ann.homePhone = QStringLiteral("+49 30 1");
    ann.jobPhone = QStringLiteral("+49 30 2");
    ann.mobilePhone = QStringLiteral("+49 170 3");
    // The address, like the web address, holds the separators a card must escape.
    ann.address = QStringLiteral("Hauptstraße 1; Hof, 10115 Berlin\\Mitte");
    ann.mail = QStringLiteral("anna@example.org");
    ann.icq = QStringLiteral("123456");
    ann.webSite = QStringLiteral("https://example.org/~anna?a=1,b=2");
    ann.comment = text;
    ann.group = cgFriends;
    stores.contacts.SaveContact(ann, ChangeOrigin::User);
    ContactRecord bob;
    bob.lastName = QStringLiteral("Bob");
    bob.photo = ReceivedPhotos::Store(QStringLiteral("bob"), png);
    bob.group = cgJob;
    stores.contacts.SaveContact(bob, ChangeOrigin::User);

    const std::vector<Formats::ToDoRow> rows = Rows();
    std::vector<Formats::ContactRow> contacts;
    for (const qint64 key : StoredRows::ContactKeys(connection)) {
        contacts.push_back(*StoredRows::Contact(connection, key));
        contacts.back().id = 0;
    }
    ASSERT_EQ(contacts.size(), 2u);
    // Read back, the first contact's photo equals the stored bytes, which the comparison after the
    // import relies on.
    ASSERT_EQ(contacts.front().photo, jpeg);
    const FileExport::Written calendar = FileExport::Calendar(bridge, {true, true, true, {}, {}});
    // The four rows from save() plus one plan make 5 items.
    ASSERT_EQ(calendar.items, 5);
    const FileExport::Written cards = FileExport::Contacts(bridge, StoredRows::ContactKeys(connection));

    ProgramFolderFixture other;
    Database otherConnection(other.databasePath());
    otherConnection.setOnOpen(UpgradeSchema);
    Stores otherStores(otherConnection);
    ItemBridge otherBridge(otherConnection, otherStores, ProgramCalendarContext);
    // Calendar first, then cards, each through its own plan.
    ASSERT_TRUE(FileImport::Apply(FileImport::PrepareText(calendar.text, otherBridge).plan, otherBridge));
    ASSERT_TRUE(FileImport::Apply(FileImport::PrepareText(cards.text, otherBridge).plan, otherBridge));
    EXPECT_EQ(RowsOf(otherConnection), rows);
    std::vector<Formats::ContactRow> importedContacts;
    for (const qint64 key : StoredRows::ContactKeys(otherConnection)) {
        importedContacts.push_back(*StoredRows::Contact(otherConnection, key));
        importedContacts.back().id = 0;
    }
    EXPECT_EQ(importedContacts, contacts);
}

// An empty program folder with its own connection, stores and bridge.
struct OtherFolder {
    OtherFolder() { connection.setOnOpen(UpgradeSchema); }
    ProgramFolderFixture folder;
    Database connection{folder.databasePath()};
    Stores stores{connection};
    ItemBridge bridge{connection, stores, ProgramCalendarContext};

    // Prepares and applies in one call, and returns Apply's answer.
    bool Import(const QByteArray& text) { return FileImport::Apply(FileImport::PrepareText(text, bridge).plan, bridge); }
};

// Rows drawn at random from a fixed seed: every kind, repeats of every unit with their
// intervals, active times, dates from 1601 to 2999 to the second, long texts of many scripts,
// contacts with pictures; exported and imported into an empty folder, they come back equal.
TEST_F(FileTransferTest, SeededRandomRowsComeBackEqualInAnEmptyFolder)
{
    // With a fixed seed every run draws the same rows; because each draw goes through this one
    // engine, adding or reordering a draw changes every later value.
    std::mt19937 random(24);
    const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    static const char32_t* const Scripts[] = {U"abcXYZ", U"äöüßéèñ", U"Встречаюжик", U"会议歯医者中文", U"مرحبا",
                                              U"שלום", U"🎂🚀", U";,\\:\"'", U" \t", U"\n"};
    // Blanks inside only: libical drops those that begin or end a text value when it reads one.
    const auto text = [&](int longest) {
        QString result;
        const int length = between(1, longest);
        // Adds one code point at a time from a random script; one outside the basic plane adds two
        // UTF-16 units, so size can pass length by one.
        while (result.size() < length) {
            const std::u32string_view script(Scripts[between(0, static_cast<int>(std::size(Scripts)) - 1)]);
            result += QString::fromUcs4(&script[between(0, static_cast<int>(script.size()) - 1)], 1);
        }
        // Trimming can leave fewer characters than were drawn, and an all-blank draw becomes "t",
        // so no title or comment is empty.
        result = result.trimmed();
        return result.isEmpty() ? QStringLiteral("t") : result;
    };
    // A moment to the second between 1601 and 2999, off the hours the zone's clocks skip.
    const auto moment = [&] {
        // No day beyond the 28th, so every month has the date.
        const QDate date(between(1601, 2999), between(1, 12), between(1, 28));
        return DateTime::encode(date, QTime(between(4, 23), between(0, 59), between(0, 59)));
    };
    const auto day = [&](int fromYear) {
        return DateTime::fromDate(QDate(between(fromYear, 2999), between(1, 12), between(1, 28)));
    };

    // i % 5 picks the kind (0 and 1 timed tasks, 2 after-start tasks, 3 holidays, 4 plans), which
    // gives 12 of each over 60 rounds.
    for (int i = 0; i < 60; ++i) {
        TaskRow row;
        // Every seventh title, for i = 0, 7, 14 and so on, may run to 2000 characters.
        row.title = text(i % 7 == 0 ? 2000 : 40);
        std::optional<double> first;
        switch (i % 5) {
        case 0:
        case 1: {  // a task at a time, repeating by any unit or not, due or come due
            first = moment();
            // Only case 0 repeats, every 1 to 99 units, and its show time may then lie up to 50
            // whole days past the first time.
            row.periodInt = i % 5 == 0 ? between(1, 99) : 0;
            row.periodType = row.periodInt ? between(ptMinutes, ptYears) : 0;
            row.showDT = *first + (row.periodInt ? between(0, 50) : 0);
            // A non-repeating task may instead be marked as come due, by adding mtCameDue to
            // mtTask.
            row.mesType = row.periodInt == 0 && between(0, 1) ? mtTask + mtCameDue : mtTask;
            row.elapseInt = between(1, 99);
            row.elapseType = between(ptMinutes, ptDays);
            row.comment = text(300);
            break;
        }
        case 2: {  // a task after system start
            row.mesType = between(0, 1) ? mtAfterStart : mtAfterStart + mtCameDue;
            // For after-start rows, first holds an offset of 1 to 600 minutes, and the show time
            // is that offset past SystemStartTime.
            first = between(1, 600) * DateTime::OneMinute;
            row.showDT = SystemStartTime() + *first;
            // Only plain after-start rows repeat; come-due ones keep periodInt at 0.
            row.periodInt = row.mesType == mtAfterStart ? between(0, 30) : 0;
            row.periodType = row.periodInt ? between(ptMinutes, ptYears) : 0;
            row.elapseInt = between(1, 99);
            row.elapseType = between(ptMinutes, ptDays);
            row.comment = text(100);
            break;
        }
        case 3: {  // a holiday
            row.mesType = mtHoliday;
            first = day(1601);
            // The show time may lie up to 365 days after the holiday's date.
            row.showDT = *first + between(0, 365);
            row.periodInt = 1;
            row.periodType = ptYears;
            row.elapseInt = between(0, 30);
            row.elapseType = ptDays;
            row.comment = text(200);
            break;
        }
        default: {  // a plan
            // The length is drawn up to 48 minus slot, so a plan never runs past the day's last
            // half-hour: slot 40 allows 1 to 8.
            const int slot = between(0, 47);
            // The schedule's days begin at day 0 (30 December 1899).
            stores.tasks.InsertPlan(row.title, day(1900) + DateTime::wholeSecondsOfDay(slot * 1800), between(1, 48 - slot),
                                    ChangeOrigin::User);
            // The plan is already written, so SaveRow is skipped.
            continue;
        }
        }
        stores.tasks.SaveRow(row, first, ChangeOrigin::User);
    }
    for (int i = 0; i < 6; ++i) {
        ContactRecord contact;
        // simplified() turns the newlines, tabs and runs of blanks that text() may give into
        // single spaces.
        contact.firstName = text(30).simplified();
        contact.lastName = text(30).simplified();
        // Even and odd contacts get different leading bytes, so both picture kinds are covered.
        QByteArray picture = i % 2 ? QByteArray("\x89PNG\r\n\x1a\n", 8) : QByteArray("\xFF\xD8\xFF\xE0", 4);
        // Between 100 and 50000 random bytes follow, so the card lines vary from short to very
        // long.
        for (int n = between(100, 50000); n > 0; --n)
            picture.append(static_cast<char>(between(0, 255)));
        contact.photo = ReceivedPhotos::Store(QStringLiteral("random%1").arg(i), picture);
        contact.birthday = QDate(between(1601, 2999), between(1, 12), between(1, 28));
        contact.mobilePhone = QStringLiteral("+%1").arg(between(1000000, 9999999));
        contact.mail = QStringLiteral("p%1@example.org").arg(i);
        contact.comment = text(500);
        contact.group = between(cgFamily, cgNotAssigned);
        stores.contacts.SaveContact(contact, ChangeOrigin::User);
    }

    const std::vector<Formats::ToDoRow> rows = Rows();
    // The 60 rows include the 12 plans, so every round left exactly one row.
    ASSERT_EQ(rows.size(), 60u);
    const auto contactsOf = [](Database& database) {
        std::vector<Formats::ContactRow> contacts;
        for (const qint64 key : StoredRows::ContactKeys(database)) {
            contacts.push_back(*StoredRows::Contact(database, key));
            contacts.back().id = 0;
        }
        return contacts;
    };
    // Read before the other folder becomes the program's, whose picture place it names.
    const std::vector<Formats::ContactRow> contacts = contactsOf(connection);
    const FileExport::Written calendar = FileExport::Calendar(bridge, {true, true, true, {}, {}});
    // Each of the 60 rows is exported as one item.
    ASSERT_EQ(calendar.items, 60);
    const FileExport::Written cards = FileExport::Contacts(bridge, StoredRows::ContactKeys(connection));

    OtherFolder other;
    ASSERT_TRUE(other.Import(calendar.text));
    ASSERT_TRUE(other.Import(cards.text));
    const std::vector<Formats::ToDoRow> imported = RowsOf(other.connection);
    ASSERT_EQ(imported.size(), rows.size());
    // Prints a row with times to 8 decimals and newlines and tabs written as \n and \t, so that a
    // mismatch can be read; a missing firstDT prints -1.
    const auto shown = [](const Formats::ToDoRow& row) {
        return QStringLiteral("%1 %2 %3 [%4] [%5] %6/%7 %8/%9")
            .arg(row.mesType)
            .arg(row.firstDT.value_or(-1), 0, 'f', 8)
            .arg(row.showDT, 0, 'f', 8)
            .arg(QString(row.title).replace(u'\n', QStringLiteral("\\n")).replace(u'\t', QStringLiteral("\\t")),
                 QString(row.comment).replace(u'\n', QStringLiteral("\\n")).replace(u'\t', QStringLiteral("\\t")))
            .arg(row.periodInt)
            .arg(row.periodType)
            .arg(row.elapseInt)
            .arg(row.elapseType)
            .toStdString();
    };
    // Rows are compared by position, which expects both folders to list them in the same order.
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(imported[i], rows[i]) << "row " << i << "\n  came back: " << shown(imported[i]) << "\n  went out:  " << shown(rows[i]);
    const std::vector<Formats::ContactRow> importedContacts = contactsOf(other.connection);
    ASSERT_EQ(importedContacts.size(), contacts.size());
    for (std::size_t i = 0; i < contacts.size(); ++i)
        EXPECT_EQ(importedContacts[i], contacts[i])
            << "contact " << i << ": [" << importedContacts[i].comment.toStdString() << "] vs [" << contacts[i].comment.toStdString()
            << "] photo " << importedContacts[i].photo.size() << " vs " << contacts[i].photo.size() << " names ["
            << importedContacts[i].firstName.toStdString() << "|" << importedContacts[i].lastName.toStdString() << "] vs ["
            << contacts[i].firstName.toStdString() << "|" << contacts[i].lastName.toStdString() << "]";
}

// Every property of the items of a calendar text, by item (UID and RECURRENCE-ID) and alarm,
// as libical writes each; DTSTAMP, which says when a text was written, and the organizer's own
// properties left out.
std::map<std::string, std::multiset<std::string>> PropertiesOf(const QByteArray& text)
{
    std::map<std::string, std::multiset<std::string>> properties;
    // The result is the VCALENDAR component, or null for text libical cannot parse; it is freed
    // before returning.
    icalcomponent* calendar = icalparser_parse_string(text.constData());
    EXPECT_NE(calendar, nullptr);
    // A parse failure is already a test failure, and the empty map returned then fails the
    // comparison too.
    if (!calendar)
        return properties;
    const auto collect = [&](icalcomponent* component, const std::string& name) {
        for (icalproperty* p = icalcomponent_get_first_property(component, ICAL_ANY_PROPERTY); p;
             p = icalcomponent_get_next_property(component, ICAL_ANY_PROPERTY)) {
            const std::string line = icalproperty_as_ical_string(p);
            // rfind with position 0 tests for a leading prefix, so any line that begins with the
            // program's own X- name is skipped along with DTSTAMP.
            if (icalproperty_isa(p) == ICAL_DTSTAMP_PROPERTY || line.rfind("X-LARKSPUR-", 0) == 0)
                continue;
            // A multiset keeps repeated lines, such as two DESCRIPTION lines of equal text in
            // separate alarms, and ignores their order within one item.
            properties[name].insert(line);
        }
    };
    for (const icalcomponent_kind kind : {ICAL_VEVENT_COMPONENT, ICAL_VTODO_COMPONENT}) {
        for (icalcomponent* item = icalcomponent_get_first_component(calendar, kind); item;
             item = icalcomponent_get_next_component(calendar, kind)) {
            icalproperty* recurrence = icalcomponent_get_first_property(item, ICAL_RECURRENCEID_PROPERTY);
            // The key joins the kind, the UID and, for a changed occurrence, its RECURRENCE-ID
            // value, so the moved occurrence ends in 20250313T100000 and is compared apart from
            // its series.
            const std::string name = std::string(icalcomponent_kind_to_string(kind)) + ' ' + icalcomponent_get_uid(item)
                                     + (recurrence ? ' ' + std::string(icalproperty_get_value_as_string(recurrence)) : "");
            collect(item, name);
            // Alarms are numbered in the order libical lists them, so they must keep that order
            // through each round trip.
            int alarms = 0;
            for (icalcomponent* alarm = icalcomponent_get_first_component(item, ICAL_VALARM_COMPONENT); alarm;
                 alarm = icalcomponent_get_next_component(item, ICAL_VALARM_COMPONENT))
                collect(alarm, name + " VALARM " + std::to_string(++alarms));
        }
    }
    // Only each zone's TZID counts, not its rules, and the set merges repeats.
    std::set<std::string> zones;
    for (icalcomponent* zone = icalcomponent_get_first_component(calendar, ICAL_VTIMEZONE_COMPONENT); zone;
         zone = icalcomponent_get_next_component(calendar, ICAL_VTIMEZONE_COMPONENT))
        zones.insert(icalproperty_get_tzid(icalcomponent_get_first_property(zone, ICAL_TZID_PROPERTY)));
    // No item key can be "zones", because each of them begins with a kind name.
    properties["zones"] = {zones.begin(), zones.end()};
    icalcomponent_free(calendar);
    return properties;
}

// A file another program wrote, with attendees, a location, categories, a rule with weekdays
// and a count, a left-out date, a changed occurrence, several alarms and properties of its own:
// imported, exported, imported into an empty folder and exported again, every item keeps every
// property it had, each time.
TEST_F(FileTransferTest, AnotherProgramsFileKeepsEveryPropertyThroughTheProgramTwice)
{
    // The zone the timed items use, with yearly rules for the change to summer time and back.
    const QByteArray zone =
        "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\n"
        "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nTZNAME:CEST\r\nDTSTART:19700329T020000\r\n"
        "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nEND:DAYLIGHT\r\n"
        "BEGIN:STANDARD\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nTZNAME:CET\r\nDTSTART:19701025T030000\r\n"
        "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";
    // Besides the listed parts, it holds escaped commas and newlines, a property with its own
    // parameter, an alarm tied to the end, and a to-do alarm at a fixed time.
    const QByteArray file =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other Corp//Other Calendar 9.1//EN\r\n" + zone +
        "BEGIN:VEVENT\r\nUID:series@other.example\r\nDTSTAMP:20250301T080000Z\r\nCREATED:20250301T080000Z\r\n"
        "LAST-MODIFIED:20250302T090000Z\r\nSEQUENCE:3\r\nSUMMARY:Project sync\r\n"
        "DESCRIPTION:Weekly\\, with notes\\nsecond line\r\nLOCATION:Room 4.12\\, Building B\r\n"
        "CATEGORIES:Work,Project\r\nORGANIZER;CN=Eva:mailto:eva@other.example\r\n"
        "ATTENDEE;CN=Anna;ROLE=REQ-PARTICIPANT;PARTSTAT=ACCEPTED:mailto:anna@other.example\r\n"
        "ATTENDEE;CN=Bob;PARTSTAT=TENTATIVE;RSVP=TRUE:mailto:bob@other.example\r\n"
        "DTSTART;TZID=Europe/Berlin:20250304T100000\r\nDTEND;TZID=Europe/Berlin:20250304T110000\r\n"
        "RRULE:FREQ=WEEKLY;COUNT=8;BYDAY=TU,TH\r\nEXDATE;TZID=Europe/Berlin:20250311T100000\r\n"
        "X-OTHER-COLOR:#3366ff\r\nX-OTHER-FLAGS;X-OTHER-PARAM=1:a\\,b\r\n"
        "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Soon\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\n"
        "BEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER;RELATED=END:PT0S\r\nX-OTHER-SOUND:chime\r\nEND:VALARM\r\n"
        "BEGIN:VALARM\r\nACTION:EMAIL\r\nSUMMARY:Tomorrow\r\nDESCRIPTION:Project sync tomorrow\r\n"
        "ATTENDEE:mailto:eva@other.example\r\nTRIGGER:-P1D\r\nEND:VALARM\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:series@other.example\r\nRECURRENCE-ID;TZID=Europe/Berlin:20250313T100000\r\n"
        "DTSTAMP:20250301T080000Z\r\nSEQUENCE:3\r\nSUMMARY:Project sync (moved)\r\nLOCATION:Online\r\n"
        "DTSTART;TZID=Europe/Berlin:20250313T140000\r\nDTEND;TZID=Europe/Berlin:20250313T150000\r\nEND:VEVENT\r\n"
        "BEGIN:VTODO\r\nUID:report@other.example\r\nDTSTAMP:20250301T080000Z\r\nSUMMARY:Quarterly report\r\n"
        "DUE;TZID=Europe/Berlin:20250320T170000\r\nPRIORITY:1\r\nSTATUS:NEEDS-ACTION\r\nCATEGORIES:Work\r\n"
        "X-OTHER-ESTIMATE:PT2H\r\n"
        "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Report\r\nTRIGGER:-PT1H\r\nEND:VALARM\r\n"
        "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Report\r\nTRIGGER;VALUE=DATE-TIME:20250320T080000Z\r\nEND:VALARM\r\n"
        "END:VTODO\r\n"
        "BEGIN:VEVENT\r\nUID:thanks@other.example\r\nDTSTAMP:20250301T080000Z\r\nSUMMARY:Thanksgiving\r\n"
        "DTSTART;VALUE=DATE:20201126\r\nDTEND;VALUE=DATE:20201127\r\nRRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=4TH\r\n"
        "TRANSP:TRANSPARENT\r\nCATEGORIES:Holiday\r\nEND:VEVENT\r\n"
        "END:VCALENDAR\r\n";
    // These checks confirm the keys the comparison depends on: the series' third alarm and the
    // moved occurrence.
    const auto original = PropertiesOf(file);
    ASSERT_EQ(original.count("VEVENT series@other.example VALARM 3"), 1u);
    ASSERT_EQ(original.count("VEVENT series@other.example 20250313T100000"), 1u);

    const auto exported = [](ItemBridge& from) { return FileExport::Calendar(from, {true, true, true, {}, {}}); };
    ASSERT_TRUE(FileImport::Apply(FileImport::PrepareText(file, bridge).plan, bridge));
    const FileExport::Written first = exported(bridge);
    // The file's four items make three rows: the moved occurrence is counted with its series.
    EXPECT_EQ(first.items, 3);
    EXPECT_EQ(PropertiesOf(first.text), original) << first.text.constData();

    OtherFolder other;
    ASSERT_TRUE(other.Import(first.text));
    // The second folder's rows equal the first folder's, keys aside.
    EXPECT_EQ(RowsOf(other.connection), Rows());
    const FileExport::Written second = exported(other.bridge);
    // The second export, from the second folder, must still give every property of the original
    // file.
    EXPECT_EQ(PropertiesOf(second.text), original) << second.text.constData();
}

}  // namespace
