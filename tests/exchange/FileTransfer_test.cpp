#include "tests/support/ProgramFolderFixture.h"

#include "exchange/FileExport.h"
#include "exchange/FileImport.h"
#include "exchange/ItemBridge.h"
#include "exchange/ProgramContext.h"
#include "exchange/ReceivedPhotos.h"

#include "core/Codes.h"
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

namespace {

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
    FileTransferTest() { connection.setOnOpen(UpgradeSchema); }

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
        for (const qint64 key : StoredRows::ToDoKeys(database, {true, true, true, {}, {}})) {
            Formats::ToDoRow row = *StoredRows::ToDo(database, key);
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
    const FileImport::Prepared prepared = FileImport::PrepareText(Calendar, bridge);
    ASSERT_FALSE(prepared.error);
    EXPECT_EQ(prepared.kind, Formats::FileKind::Calendar);
    EXPECT_EQ(prepared.plan.inserts, (Formats::KindCounts{1, 1, 1, 0}));
    ASSERT_EQ(prepared.plan.skipped.size(), 1u);
    EXPECT_EQ(prepared.plan.skipped.front().key, QStringLiteral("SkipJournal"));

    EXPECT_TRUE(FileImport::Apply(prepared.plan, bridge));
    EXPECT_EQ(Count(QStringLiteral("ToDo")), 3);
    EXPECT_EQ(Count(QStringLiteral("ToDoOrigin")), 3);

    const FileImport::Prepared again = FileImport::PrepareText(Calendar, bridge);
    EXPECT_TRUE(again.plan.writesNothing());
    EXPECT_EQ(again.plan.unchanged.total(), 3);
}

// Cancelled while writing, the import leaves nothing behind and tells no listener.
TEST_F(FileTransferTest, ACancelledImportWritesNothing)
{
    int heard = 0;
    const TableSubscription subscription = stores.tasks.listen([&](const TableChange&) { ++heard; });
    const FileImport::Prepared prepared = FileImport::PrepareText(Calendar, bridge);
    EXPECT_FALSE(FileImport::Apply(prepared.plan, bridge, [](qint64 done, qint64 total) { return done < total; }));
    EXPECT_EQ(Count(QStringLiteral("ToDo")), 0);
    EXPECT_EQ(Count(QStringLiteral("ToDoOrigin")), 0);
    EXPECT_EQ(heard, 0);
}

// A cancelled import of contacts leaves the pictures as they were: a new contact's is gone, the
// one of a contact known before is back.
TEST_F(FileTransferTest, ACancelledImportLeavesThePicturesAsTheyWere)
{
    const QByteArray jpeg = QByteArray("\xFF\xD8\xFF\xE0", 4);
    const auto card = [&](const QByteArray& uid, const QByteArray& picture) {
        return "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:" + uid + "\r\nFN:" + uid + "\r\nN:" + uid
               + ";;;;\r\nPHOTO:data:image/jpeg;base64," + picture.toBase64() + "\r\nEND:VCARD\r\n";
    };
    const QByteArray before = jpeg + "known before";
    ASSERT_TRUE(FileImport::Apply(FileImport::PrepareText(card("known", before), bridge).plan, bridge));
    const QDir photos(ProgramFolder::filePath(ReceivedPhotosFolder));
    const QStringList known = photos.entryList(QDir::Files);
    ASSERT_EQ(known.size(), 1);

    QByteArray changed = card("known", jpeg + "changed");
    changed.insert(changed.indexOf("END:VCARD"), "REV:20260101T000000Z\r\n");
    const FileImport::Prepared prepared = FileImport::PrepareText(changed + card("new", jpeg + "new"), bridge);
    ASSERT_EQ(prepared.plan.contactInserts.size() + prepared.plan.contactUpdates.size(), 2u);
    EXPECT_FALSE(FileImport::Apply(prepared.plan, bridge, [](qint64 done, qint64 total) { return done < total; }));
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

    const FileExport::Written written =
        FileExport::Calendar(bridge, {true, true, false, DateTime::fromDate(QDate(2025, 3, 15)), DateTime::fromDate(QDate(2025, 4, 1))});
    EXPECT_EQ(written.items, 2);
    EXPECT_TRUE(FileImport::PrepareText(written.text, bridge).plan.writesNothing());

    std::vector<Formats::ToDoRow> expected = Rows();
    expected.erase(std::remove_if(expected.begin(), expected.end(),
                                  [](const Formats::ToDoRow& row) { return row.title == QStringLiteral("Early plan"); }),
                   expected.end());

    ProgramFolderFixture other;
    Database otherConnection(other.databasePath());
    otherConnection.setOnOpen(UpgradeSchema);
    Stores otherStores(otherConnection);
    ItemBridge otherBridge(otherConnection, otherStores, ProgramCalendarContext);
    ASSERT_TRUE(FileImport::Apply(FileImport::PrepareText(written.text, otherBridge).plan, otherBridge));
    EXPECT_EQ(RowsOf(otherConnection), expected);
}


// Rows of every kind with far dates, long and non-Latin texts, and contacts with pictures,
// exported through the program and imported into an empty folder, come back equal.
TEST_F(FileTransferTest, RowsOfEveryKindComeBackEqualInAnEmptyFolder)
{
    const QString text = QStringLiteral("Встреча 会议 مرحبا; a, b \\ c\nzweite Zeile ") + QString(400, u'ü');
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
    const double early = DateTime::encode(QDate(1601, 1, 1), QTime(0, 0, 1));
    const double late = DateTime::encode(QDate(2999, 12, 31), QTime(23, 59, 59));
    const double birthday = DateTime::fromDate(QDate(1980, 2, 29));
    save(mtTask, weekly, weekly, text, 2, ptWeeks, 3, ptHours);
    save(mtTask, early, early, QStringLiteral("early"), 0, 0, 1, ptDays);
    save(mtTask, late, late, QStringLiteral("late"), 5, ptYears, 2, ptMinutes);
    save(mtHoliday, birthday, 0.0, QStringLiteral("Geburtstag 🎂"), 1, ptYears, 5, ptDays);
    stores.tasks.InsertPlan(QStringLiteral("Планёрка"), DateTime::encode(QDate(2026, 6, 1), QTime(10, 0)), 3,
                            ChangeOrigin::User);

    const QByteArray jpeg = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(3000, '\x11');
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(70000, '\x7f');
    ContactRecord ann;
    ann.firstName = QStringLiteral("Анна");
    ann.lastName = QStringLiteral("Šťastná-李");
    ann.photo = ReceivedPhotos::Store(QStringLiteral("ann"), jpeg);
    ann.birthday = QDate(1904, 2, 29);
    ann.homePhone = QStringLiteral("+49 30 1");
    ann.jobPhone = QStringLiteral("+49 30 2");
    ann.mobilePhone = QStringLiteral("+49 170 3");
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
    ASSERT_EQ(contacts.front().photo, jpeg);
    const FileExport::Written calendar = FileExport::Calendar(bridge, {true, true, true, {}, {}});
    ASSERT_EQ(calendar.items, 5);
    const FileExport::Written cards = FileExport::Contacts(bridge, StoredRows::ContactKeys(connection));

    ProgramFolderFixture other;
    Database otherConnection(other.databasePath());
    otherConnection.setOnOpen(UpgradeSchema);
    Stores otherStores(otherConnection);
    ItemBridge otherBridge(otherConnection, otherStores, ProgramCalendarContext);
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

}  // namespace
