/*
 * Tests that ItemBridge turns calendar and contact text into database rows plus kept origin data,
 * and writes them back out. Each test gets a fresh database: the folder fixture supplies its path,
 * the schema upgrade is set to run when the connection opens, the stores sit on that connection,
 * and the bridge takes a calendar context built from the system clock. Listeners on the task and
 * contact stores record each change's origin in heard. Tests use heard to check which writer made
 * a change, and that rejected text announced nothing. Count runs SQL directly so that row totals
 * can be checked outside the stores.
 */
#include "tests/support/ProgramFolderFixture.h"

#include "exchange/ItemBridge.h"

#include "core/Codes.h"
#include "core/PhotoPath.h"
#include "core/DateTime.h"
#include "core/ProgramFolder.h"
#include "core/SystemClock.h"
#include "data/SchemaUpgrade.h"
#include "database/Database.h"
#include "database/Query.h"
#include "store/Stores.h"

#include <gtest/gtest.h>

#include <QDir>

#include <functional>

namespace {

// This item holds what a task row has no place for: an attendee, a location, a weekly rule on
// Thursdays limited by COUNT, and a display alarm ten minutes early. SEQUENCE:2 is checked after
// import.
const QByteArray Meeting =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Other//EN\r\n"
    "BEGIN:VEVENT\r\nUID:meeting-1@other.example\r\nDTSTAMP:20250301T080000Z\r\nSEQUENCE:2\r\n"
    "SUMMARY:Team meeting\r\nLOCATION:Room 4\r\nATTENDEE;CN=Ann:mailto:ann@example.org\r\n"
    "DTSTART:20250320T090000Z\r\nDTEND:20250320T100000Z\r\n"
    "RRULE:FREQ=WEEKLY;BYDAY=TH;COUNT=5\r\n"
    "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Soon\r\nTRIGGER:-PT10M\r\nEND:VALARM\r\n"
    "END:VEVENT\r\nEND:VCALENDAR\r\n";

// The smallest JPEG signature is all the bridge looks at; the picture itself is not decoded.
const QByteArray PhotoBytes = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(60, 'x');

// The photo is embedded as a base64 data URI, so the test can compare the exact PhotoBytes after a
// round trip.
QByteArray Card()
{
    return "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:urn:uuid:card-1\r\nFN:Ann Smith\r\nN:Smith;Ann;;;\r\n"
           "TEL;TYPE=cell:+49 170 1\r\nNICKNAME:Annie\r\nPHOTO:data:image/jpeg;base64,"
           + PhotoBytes.toBase64() + "\r\nEND:VCARD\r\n";
}

class ItemBridgeTest : public ::testing::Test {
protected:
    ItemBridgeTest()
    {
        // The upgrade runs on open, so every test starts with the current tables whatever the
        // folder held.
        connection.setOnOpen(UpgradeSchema);
        // Both subscriptions are stored as fields so they last as long as the fixture; each change
        // on either store appends its origin to heard.
        subscriptions.push_back(stores.tasks.listen([this](const TableChange& change) { heard.push_back(change.origin); }));
        subscriptions.push_back(stores.contacts.listen([this](const TableChange& change) { heard.push_back(change.origin); }));
    }

    // The SQL must name its single result column n, as every caller here does with "AS n".
    qint64 Count(const QString& sql)
    {
        Query query(connection);
        query.add(sql);
        query.open();
        return query.field(QStringLiteral("n")).asInteger();
    }

    // Declaration order is initialisation order: the folder must exist before the database opens
    // in it, and the stores and bridge need the connection.
    ProgramFolderFixture folder;
    Database connection{folder.databasePath()};
    Stores stores{connection};
    // The context is Europe/Berlin and the current day; the third value is one hour earlier,
    // because 1.0 / 24 of a day is an hour.
    ItemBridge bridge{connection, stores, [] {
                          return Formats::CalendarContext{QStringLiteral("Europe/Berlin"), SystemClock::nowDays(),
                                                          SystemClock::nowDays() - 1.0 / 24};
                      }};
    std::vector<ChangeOrigin> heard;
    std::vector<TableSubscription> subscriptions;
};

// An item as a server holds it becomes its row with what it keeps; saved again, it is the same
// row; written out, what the row cannot show is there again, with the change made here.
TEST_F(ItemBridgeTest, AnItemKeepsWhatItsRowCannotShowAndComesBackWithTheChangesMadeHere)
{
    const ItemBridge::Saved saved = bridge.saveCalendarText(Meeting, ChangeOrigin::Import);
    ASSERT_TRUE(saved.rowId) << (saved.error ? saved.error->key.toStdString() : "");
    // Exactly one Import entry shows the save went through the task store once.
    EXPECT_EQ(heard, std::vector<ChangeOrigin>{ChangeOrigin::Import});
    const std::optional<Formats::ToDoItem> item = bridge.toDoItem(*saved.rowId);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->row.mesType, mtPlan);
    EXPECT_EQ(item->row.title, QStringLiteral("Team meeting"));
    EXPECT_EQ(item->origin.uid, QStringLiteral("meeting-1@other.example"));
    EXPECT_EQ(item->origin.sequence, 2);
    // The alarm and the rule cannot be held by the row, so its rings come from the kept item.
    EXPECT_TRUE(item->origin.ringsFromKept);

    // Saving the same UID again updates the same row instead of adding one; the counts confirm one
    // row and one pending ring.
    EXPECT_EQ(bridge.saveCalendarText(Meeting, ChangeOrigin::Import).rowId, saved.rowId);
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) AS n FROM ToDo")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) AS n FROM ToDoOrigin WHERE NextRing IS NOT NULL")), 1);

    // Only the title differs from the imported row, and the change is tagged User so it counts as
    // an edit made here.
    TaskRow edited;
    edited.tdid = static_cast<qint32>(*saved.rowId);
    edited.mesType = item->row.mesType;
    edited.showDT = item->row.showDT;
    edited.title = QStringLiteral("Team meeting, moved to room 5");
    edited.elapseInt = item->row.elapseInt;
    stores.tasks.SaveRow(edited, item->row.firstDT, ChangeOrigin::User);

    const std::optional<QByteArray> text = bridge.calendarText(QStringLiteral("meeting-1@other.example"));
    ASSERT_TRUE(text);
    // The comma appears escaped as "\," in the written text, as iCalendar text values require.
    EXPECT_TRUE(text->contains("SUMMARY:Team meeting\\, moved to room 5")) << text->constData();
    EXPECT_TRUE(text->contains("ATTENDEE;CN=Ann:mailto:ann@example.org")) << text->constData();
    EXPECT_TRUE(text->contains("BYDAY=TH")) << text->constData();
    EXPECT_TRUE(text->contains("LOCATION:Room 4")) << text->constData();
}

// A contact's picture is stored under a name the program chooses and goes out embedded again;
// removed by its UID, the row goes with what it kept.
TEST_F(ItemBridgeTest, AContactsPictureIsStoredByTheProgramAndTheContactIsRemovedByItsUid)
{
    const ItemBridge::Saved saved = bridge.saveContactText(Card(), ChangeOrigin::Import);
    ASSERT_TRUE(saved.rowId);
    // The file name comes from the program, but the .jpg ending follows from the JPEG signature in
    // the bytes.
    const QStringList photos = QDir(ProgramFolder::filePath(ReceivedPhotosFolder)).entryList(QDir::Files);
    ASSERT_EQ(photos.size(), 1);
    EXPECT_TRUE(photos.front().endsWith(QStringLiteral(".jpg")));

    const std::optional<QByteArray> text = bridge.contactText(QStringLiteral("urn:uuid:card-1"));
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->contains("NICKNAME:Annie")) << text->constData();
    // Parsing the written text back shows the picture was embedded again, byte for byte, not left
    // as a file reference.
    const Formats::ContactsRead back = Formats::ReadContacts(*text);
    ASSERT_EQ(back.items.size(), 1u);
    EXPECT_EQ(back.items.front().row.photo, PhotoBytes);
    EXPECT_EQ(back.items.front().row.mobilePhone, QStringLiteral("+49 170 1"));

    EXPECT_TRUE(bridge.removeContact(QStringLiteral("urn:uuid:card-1"), ChangeOrigin::Import));
    // A second removal of the same UID returns false because nothing matches any more.
    EXPECT_FALSE(bridge.removeContact(QStringLiteral("urn:uuid:card-1"), ChangeOrigin::Import));
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) AS n FROM AddressBook")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) AS n FROM AddressBookOrigin")), 0);
}

// A row made here gets a UID once, kept from then on; its item is written afresh; deleting the
// row by any writer takes what it kept with it.
TEST_F(ItemBridgeTest, ARowMadeHereGetsOneUidAndLosesItWithTheRow)
{
    TaskRow task;
    task.mesType = mtTask;
    task.firstDT = DateTime::encode(QDate(2025, 4, 1), QTime(9, 0));
    task.showDT = task.firstDT;
    task.title = QStringLiteral("Dentist");
    task.elapseInt = 1;
    task.elapseType = ptHours;
    // Saved through the task store by the user, the row has no UID yet.
    const qint32 tdid = stores.tasks.SaveTask(task, ChangeOrigin::User);

    // The first call assigns a UID and a second call returns the same one.
    const QString uid = bridge.toDoUid(tdid);
    EXPECT_FALSE(uid.isEmpty());
    EXPECT_EQ(bridge.toDoUid(tdid), uid);
    const std::optional<QByteArray> text = bridge.calendarText(uid);
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->contains("BEGIN:VTODO")) << text->constData();
    EXPECT_TRUE(text->contains("SUMMARY:Dentist")) << text->constData();
    EXPECT_TRUE(text->contains(("UID:" + uid).toUtf8())) << text->constData();

    stores.tasks.DeleteTask(tdid, ChangeOrigin::User);
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) AS n FROM ToDoOrigin")), 0);
    EXPECT_FALSE(bridge.calendarText(uid));
}

// A one-time task is completed on the server once it is done, not when it comes due: the
// reminder may still be on screen, be postponed, or have been missed.
TEST_F(ItemBridgeTest, ATaskIsCompletedForTheServerOnlyOnceItIsDone)
{
    TaskRow task;
    task.mesType = mtTask;
    task.firstDT = task.showDT = DateTime::encode(QDate(2025, 4, 1), QTime(9, 0));
    task.title = QStringLiteral("Dentist");
    const qint32 tdid = stores.tasks.SaveTask(task, ChangeOrigin::User);
    const QString uid = bridge.toDoUid(tdid);
    // "completed" needs all three completion markers, and "open" needs NEEDS-ACTION. Otherwise the
    // whole text is returned, so a failed expectation prints it. A missing item yields an empty
    // string.
    auto status = [&] {
        const QByteArray text = bridge.calendarText(uid).value_or(QByteArray());
        return text.contains("STATUS:COMPLETED") && text.contains("PERCENT-COMPLETE:100") && text.contains("\nCOMPLETED:")
                   ? QStringLiteral("completed")
                   : text.contains("STATUS:NEEDS-ACTION") ? QStringLiteral("open") : QString::fromUtf8(text);
    };
    struct Step {
        const char* what;
        std::function<void()> write;
        const char* status;
    };
    // The steps run in order on one row, so each starts from the state the one before left. Adding
    // mtCameDue marks the reminder as come due.
    const Step steps[] = {
        {"waiting", [] {}, "open"},
        {"come due", [&] { stores.tasks.Retime(tdid, std::nullopt, mtTask + mtCameDue); }, "open"},
        {"answered Done", [&] { stores.tasks.MarkDone(tdid); }, "completed"},
        {"edited to wait again", [&] { TaskRow edited = task; edited.tdid = tdid; stores.tasks.SaveTask(edited, ChangeOrigin::User); }, "open"},
        {"come due again", [&] { stores.tasks.Retime(tdid, std::nullopt, mtTask + mtCameDue); }, "open"},
        {"Done for a waiting row does nothing", [&] { stores.tasks.Retime(tdid, std::nullopt, mtTask); stores.tasks.MarkDone(tdid); }, "open"},
    };
    for (const Step& step : steps) {
        step.write();
        EXPECT_EQ(status(), QString::fromLatin1(step.status)) << step.what;
    }
    // A completed item read from a server is done: written back, it stays completed.
    const QByteArray completed =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Other//EN\r\nBEGIN:VTODO\r\nUID:done-1@other.example\r\n"
        "DTSTAMP:20250301T080000Z\r\nSUMMARY:Paid\r\nDUE:20250310T090000Z\r\nSTATUS:COMPLETED\r\n"
        "COMPLETED:20250310T100000Z\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
    // A server item already marked COMPLETED is saved with Synchronisation origin and must not be
    // reopened when written out.
    ASSERT_TRUE(bridge.saveCalendarText(completed, ChangeOrigin::Synchronisation).rowId);
    EXPECT_TRUE(bridge.calendarText(QStringLiteral("done-1@other.example")).value_or(QByteArray()).contains("STATUS:COMPLETED"));
}

// Text that is not one readable item writes nothing and says why.
TEST_F(ItemBridgeTest, TextThatIsNotOneItemWritesNothing)
{
    struct Case {
        const char* name;
        QByteArray text;
    };
    // Rejected cases: text with no calendar at all, text cut off before END:VEVENT, and a calendar
    // holding two events with different UIDs.
    const Case cases[] = {
        {"not a calendar", "hello"},
        {"cut short", Meeting.left(Meeting.indexOf("END:VEVENT"))},
        {"two items", Meeting.left(Meeting.indexOf("END:VCALENDAR"))
                          + Meeting.mid(Meeting.indexOf("BEGIN:VEVENT")).replace("meeting-1", "meeting-2")},
    };
    for (const Case& c : cases) {
        const ItemBridge::Saved saved = bridge.saveCalendarText(c.text, ChangeOrigin::Import);
        EXPECT_FALSE(saved.rowId) << c.name;
        EXPECT_TRUE(saved.error) << c.name;
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) AS n FROM ToDo")), 0);
    // No listener fired, so a rejected text left no partial write behind.
    EXPECT_TRUE(heard.empty());
}

}  // namespace
