/*
 * Checks how edits of rows known to other calendar programs are stamped. ItemBridge imports
 * calendar text, exports it and reads each row's origin. EditStamps, built on the same connection
 * and task store, makes a user's save of such a row set LAST-MODIFIED from the calendar context,
 * and raise SEQUENCE when the timing changes. FileImport then compares a file against these
 * origins.
 */
#include "tests/support/ProgramFolderFixture.h"

#include "exchange/EditStamps.h"
#include "exchange/FileImport.h"
#include "exchange/ItemBridge.h"

#include "core/Codes.h"
#include "core/DateTime.h"
#include "data/SchemaUpgrade.h"
#include "database/Database.h"
#include "store/Stores.h"

#include <gtest/gtest.h>

namespace {

// The starting version of the event: SEQUENCE 2, and a LAST-MODIFIED equal to its DTSTAMP.
const QByteArray Meeting =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Other//EN\r\n"
    "BEGIN:VEVENT\r\nUID:meeting-1@other.example\r\nDTSTAMP:20250301T080000Z\r\nSEQUENCE:2\r\n"
    "LAST-MODIFIED:20250301T080000Z\r\nSUMMARY:Team meeting\r\nLOCATION:Room 4\r\n"
    "DTSTART:20250320T090000Z\r\nDTEND:20250320T100000Z\r\nRRULE:FREQ=WEEKLY;BYDAY=TH;COUNT=5\r\n"
    "END:VEVENT\r\nEND:VCALENDAR\r\n";

// 12:00 in Berlin in winter: 11:00 UTC.
const Formats::CalendarContext Context{QStringLiteral("Europe/Berlin"), DateTime::encode(QDate(2026, 1, 10), QTime(12, 0)),
                                       DateTime::encode(QDate(2026, 1, 10), QTime(8, 0))};

class EditStampsTest : public ::testing::Test {
protected:
    // The members are built before this body runs, but the connection opens only at its first
    // statement, so UpgradeSchema still runs before anything is read.
    EditStampsTest() { connection.setOnOpen(UpgradeSchema); }

    // Copies a stored row into the TaskRow that SaveRow takes; a missing FirstDT becomes 0.0.
    TaskRow Row(qint64 tdid)
    {
        const Formats::ToDoRow row = bridge.toDoItem(tdid)->row;
        TaskRow task;
        task.tdid = static_cast<qint32>(tdid);
        task.mesType = row.mesType;
        task.firstDT = row.firstDT.value_or(0.0);
        task.showDT = row.showDT;
        task.title = row.title;
        task.comment = row.comment;
        task.periodInt = row.periodInt;
        task.periodType = row.periodType;
        task.elapseInt = row.elapseInt;
        task.elapseType = row.elapseType;
        return task;
    }

    ProgramFolderFixture folder;
    Database connection{folder.databasePath()};
    Stores stores{connection};
    // Both read the fixed Context, so every stamp is 12:00 in Berlin, written as 20260110T110000Z.
    ItemBridge bridge{connection, stores, [] { return Context; }};
    EditStamps stamps{connection, stores.tasks, [] { return Context; }};
};

// An edit here is stamped with its time; a change of the timing is a new version. The export
// says so, and the file of the old version, imported again, leaves the edit alone.
TEST_F(EditStampsTest, AnEditHereIsANewerVersionOutsideAndTheOldFileDoesNotUndoIt)
{
    const std::optional<qint64> tdid = bridge.saveCalendarText(Meeting, ChangeOrigin::Import).rowId;
    ASSERT_TRUE(tdid);
    // An imported row keeps the file's own LAST-MODIFIED.
    EXPECT_EQ(bridge.toDoItem(*tdid)->origin.lastModified, QStringLiteral("20250301T080000Z"));

    TaskRow task = Row(*tdid);
    const std::optional<double> first = bridge.toDoItem(*tdid)->row.firstDT;
    task.title = QStringLiteral("Team meeting, room 5");
    // A title is not timing: LAST-MODIFIED takes the context time while SEQUENCE stays at 2.
    stores.tasks.SaveRow(task, first, ChangeOrigin::User);
    Formats::Origin origin = bridge.toDoItem(*tdid)->origin;
    EXPECT_EQ(origin.lastModified, QStringLiteral("20260110T110000Z"));
    EXPECT_EQ(origin.sequence, 2);
    QByteArray text = bridge.calendarText(origin.uid).value_or(QByteArray());
    EXPECT_TRUE(text.contains("LAST-MODIFIED:20260110T110000Z")) << text.constData();
    EXPECT_TRUE(text.contains("SEQUENCE:2\r\n")) << text.constData();

    // One hour later is a timing change: SEQUENCE goes to 3, and DTSTART moves from 09:00 to 10:00
    // UTC.
    task.showDT += 1.0 / 24;
    stores.tasks.SaveRow(task, first, ChangeOrigin::User);
    origin = bridge.toDoItem(*tdid)->origin;
    EXPECT_EQ(origin.sequence, 3);
    text = bridge.calendarText(origin.uid).value_or(QByteArray());
    EXPECT_TRUE(text.contains("SEQUENCE:3\r\n")) << text.constData();
    EXPECT_TRUE(text.contains("DTSTART:20250320T100000Z")) << text.constData();

    // The old file, with SEQUENCE 2 and an older LAST-MODIFIED, plans neither an insert nor an
    // update.
    const FileImport::Prepared again = FileImport::PrepareText(Meeting, bridge);
    EXPECT_TRUE(again.plan.toDoInserts.empty());
    EXPECT_TRUE(again.plan.toDoUpdates.empty());
    const FileImport::Prepared exported = FileImport::PrepareText(text, bridge);
    EXPECT_TRUE(exported.plan.toDoUpdates.empty()) << "its own export is the same version";
}

// Writes of an import, of the engine, and rows never known outside are not stamped; a row made
// here that went out with its UID is, with a higher version.
TEST_F(EditStampsTest, OnlyTheUsersEditsOfRowsKnownOutsideAreStamped)
{
    const qint64 imported = *bridge.saveCalendarText(Meeting, ChangeOrigin::Import).rowId;
    TaskRow task = Row(imported);
    task.showDT += 1;
    // A save marked Retiming leaves the file's stamp in place.
    stores.tasks.SaveRow(task, bridge.toDoItem(imported)->row.firstDT, ChangeOrigin::Retiming);
    EXPECT_EQ(bridge.toDoItem(imported)->origin.lastModified, QStringLiteral("20250301T080000Z"));

    TaskRow dentist;
    dentist.mesType = mtTask;
    dentist.firstDT = DateTime::encode(QDate(2026, 2, 1), QTime(9, 0));
    dentist.showDT = dentist.firstDT;
    dentist.title = QStringLiteral("Dentist");
    dentist.elapseInt = 1;
    dentist.elapseType = ptHours;
    dentist.tdid = stores.tasks.SaveTask(dentist, ChangeOrigin::User);
    // A second user save still gives the row no UID, so it stays unknown outside and unstamped.
    stores.tasks.SaveTask(dentist, ChangeOrigin::User);
    EXPECT_TRUE(bridge.toDoItem(dentist.tdid)->origin.uid.isEmpty());

    const QString uid = bridge.toDoUid(dentist.tdid);
    dentist.title = QStringLiteral("Dentist, bring the card");
    stores.tasks.SaveTask(dentist, ChangeOrigin::User);
    const Formats::Origin origin = bridge.toDoItem(dentist.tdid)->origin;
    EXPECT_EQ(origin.uid, uid);
    EXPECT_EQ(origin.sequence, 1);
    EXPECT_EQ(origin.lastModified, QStringLiteral("20260110T110000Z"));
    const QByteArray text = bridge.calendarText(uid).value_or(QByteArray());
    EXPECT_TRUE(text.contains("LAST-MODIFIED:20260110T110000Z")) << text.constData();
    EXPECT_TRUE(text.contains("SEQUENCE:1\r\n")) << text.constData();
}

}  // namespace
