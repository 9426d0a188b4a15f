#include "addressbook/uAddressBook.h"
#include "app/Forms.h"
#include "clock/uMain.h"
#include "core/DateTime.h"
#include "core/ProgramFolder.h"
#include "data/uDataModule.h"
#include "database/Query.h"
#include "exchange/ItemBridge.h"
#include "exchange/ProgramContext.h"
#include "formats/Contacts.h"
#include "transfer/FileCommands.h"
#include "transfer/uExport.h"
#include "transfer/uImport.h"
#include "windowkit/DateTimeFields.h"
#include "tests/support/ProgramFolderFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Builds a three-line calendar header followed by count events of seven lines each, all with the
// same times. END:VCALENDAR is left out so callers can append more or cut the file short.
QByteArray Events(int count)
{
    QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Other//EN\r\n";
    for (int i = 0; i < count; ++i)
        text += "BEGIN:VEVENT\r\nUID:event-" + QByteArray::number(i) + "@other\r\nDTSTAMP:20250301T080000Z\r\n"
                "SUMMARY:Event " + QByteArray::number(i) + "\r\nDTSTART:20250321T110000Z\r\nDTEND:20250321T120000Z\r\nEND:VEVENT\r\n";
    return text;
}

const QByteArray Skipping = Events(2) + "BEGIN:VJOURNAL\r\nUID:journal-1@other\r\nDTSTAMP:20250301T080000Z\r\n"
                                        "SUMMARY:Notes\r\nEND:VJOURNAL\r\nEND:VCALENDAR\r\n";

class FileWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts from a program folder holding copies of the shipped Skins, Images and
        // Languages folders.
        for (const char* shipped : {"Skins", "Images", "Languages"})
            folder.copyShipped(QString::fromLatin1(shipped));
    }

    QString Write(const QString& name, const QByteArray& content)
    {
        folder.writeFile(name, content);
        return folder.filePath(name);
    }

    int Count(const char* table)
    {
        // Reads Count(*) of the named table through the data module's connection; the table name
        // is pasted into the SQL text, not bound.
        Query count(dm.connVO);
        count.add(QStringLiteral("SELECT Count(*) AS N FROM ") + QString::fromLatin1(table));
        count.open();
        return static_cast<int>(count.field(QStringLiteral("N")).asInteger());
    }

    static void activate(QWidget& window)
    {
        // Shows the window and makes it the active one before keys are sent to it.
        window.show();
        QApplication::setActiveWindow(&window);
    }

    ProgramFolderFixture folder;
    ScriptedDialogs dialogs;
    TDataModule1 dm;
    Forms forms{dm};
    // Declared after dm, so it is built on a connection and stores that already exist.
    ItemBridge bridge{dm.connVO, dm.stores, ProgramCalendarContext};
};

// The summary names what comes in and what is skipped with its line; Return imports, and the
// same file again has nothing to import.
TEST_F(FileWindows, TheSummaryIsConfirmedWithReturnAndTheSameFileAgainBringsNothing)
{
    const QString path = Write(QStringLiteral("events.ics"), Skipping);
    {
        // The window lives in this block, so it is gone before the rows are counted again.
        TfrmImport window(bridge);
        activate(window);
        ASSERT_TRUE(window.Prepare(path));
        const QString summary = window.mmSummary->toPlainText();
        EXPECT_TRUE(summary.contains(QStringLiteral("Plans: 2 new, 0 updated, 0 here already"))) << summary.toStdString();
        EXPECT_TRUE(summary.contains(QStringLiteral("Skipped (1):"))) << summary.toStdString();
        EXPECT_TRUE(summary.contains(QStringLiteral("Line 18: \"Notes\" is a journal entry"))) << summary.toStdString();
        // Prepare has only read the file; nothing is written until Return confirms.
        EXPECT_EQ(Count("ToDo"), 0);
        QTest::keyClick(&window, Qt::Key_Return);
        EXPECT_EQ(window.outcome(), TfrmImport::Outcome::Imported);
    }
    EXPECT_EQ(Count("ToDo"), 2);

    // Nothing new is expected from the second read, so Return here must leave the count at 2.
    TfrmImport again(bridge);
    activate(again);
    ASSERT_TRUE(again.Prepare(path));
    EXPECT_FALSE(again.btnImport->isEnabled());
    EXPECT_EQ(again.outcome(), TfrmImport::Outcome::NothingToImport);
    QTest::keyClick(&again, Qt::Key_Return);
    EXPECT_EQ(Count("ToDo"), 2);
}

// Escape on the summary, or Cancel while the rows are written, leaves the database as it was.
TEST_F(FileWindows, EscapeOrCancelWhileWritingWritesNothing)
{
    // A thousand events, closed with END:VCALENDAR so the file is complete.
    const QString path = Write(QStringLiteral("many.ics"), Events(1000) + "END:VCALENDAR\r\n");
    {
        TfrmImport window(bridge);
        activate(window);
        ASSERT_TRUE(window.Prepare(path));
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_EQ(window.outcome(), TfrmImport::Outcome::Cancelled);
        EXPECT_FALSE(window.isVisible());
    }
    TfrmImport window(bridge);
    activate(window);
    ASSERT_TRUE(window.Prepare(path));
    // Pressed at the first progress the writing shows.
    QTimer::singleShot(0, window.btnCancel, &QPushButton::click);
    window.btnImport->click();
    EXPECT_EQ(window.outcome(), TfrmImport::Outcome::Cancelled);
    EXPECT_EQ(Count("ToDo"), 0);
    EXPECT_EQ(Count("ToDoOrigin"), 0);
}

// A file that cannot be imported is said so with its line, and nothing is written.
TEST_F(FileWindows, ABrokenFileIsReportedWithItsLine)
{
    dialogs.chooseFile(Write(QStringLiteral("cut.ics"), Events(3)));
    // The command asks for a file through the scripted dialogs, which answer with the path chosen
    // here.
    FileCommands::Import(nullptr, dm, false);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().front().icon, Dialogs::Icon::Error);
    EXPECT_TRUE(dialogs.shown().front().text.contains(QStringLiteral("Line 24: The file ends inside VCALENDAR"))) << dialogs.shown().front().text.toStdString();
    EXPECT_EQ(Count("ToDo"), 0);
    ASSERT_EQ(dialogs.filesAsked().size(), 1);
    EXPECT_FALSE(dialogs.filesAsked().front().save);
    EXPECT_TRUE(dialogs.filesAsked().front().question.filter.startsWith(QStringLiteral("Calendar files (*.ics")));
}

// The clock's menu offers both commands; the address book's Export… writes the contacts it
// shows, not those of a group switched off.
TEST_F(FileWindows, TheMenuOffersImportAndExportAndTheAddressBookExportsWhatItShows)
{
    TfrmClock& clock = forms.CreateClock();
    ASSERT_FALSE(clock.TerminationRequested());
    for (const char* name : {"miImport", "miExport"})
        EXPECT_NE(clock.pmClockMenu->findChild<QAction*>(QString::fromLatin1(name)), nullptr) << name;
    // Triggering miImport must reach the file question of the scripted dialogs.
    clock.pmClockMenu->findChild<QAction*>(QStringLiteral("miImport"))->trigger();
    EXPECT_EQ(dialogs.filesAsked().size(), 1);

    // Two contacts that differ in first name and group. The job group is toggled off below with
    // tbJob, so the file must hold Eva only.
    ContactRecord family;
    family.firstName = QStringLiteral("Eva");
    family.lastName = QStringLiteral("Berg");
    family.group = cgFamily;
    dm.stores.contacts.SaveContact(family, ChangeOrigin::User);
    ContactRecord job = family;
    job.firstName = QStringLiteral("Jan");
    job.group = cgJob;
    dm.stores.contacts.SaveContact(job, ChangeOrigin::User);

    TfrmAddressBook& book = forms.window<TfrmAddressBook>();
    book.show();
    book.tbJob->click();
    const QString target = folder.filePath(QStringLiteral("family.vcf"));
    dialogs.chooseFile(target);
    book.tbExport->click();
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const Formats::ContactsRead read = Formats::ReadContacts(file.readAll());
    ASSERT_EQ(read.items.size(), 1u);
    EXPECT_EQ(read.items.front().row.firstName, QStringLiteral("Eva"));
    EXPECT_EQ(read.items.front().row.group, cgFamily);
    EXPECT_EQ(dialogs.shown().last().icon, Dialogs::Icon::Information);
}

// The export's choice: kinds switched off stay out, and the plans' days count whole.
TEST_F(FileWindows, TheExportChoiceGivesTheKindsAndTheWholeDays)
{
    TfrmExport window;
    window.cbTasks->setChecked(false);
    window.dtFrom->setDate(QDate(2025, 3, 1));
    window.dtUntil->setDate(QDate(2025, 3, 31));
    // The until date is widened to the start of the next day, so 31 March counts whole and
    // plansUntil is 1 April.
    const StoredRows::ToDoSelection chosen = window.selection();
    EXPECT_FALSE(chosen.tasks);
    EXPECT_TRUE(chosen.plans);
    EXPECT_TRUE(chosen.holidays);
    EXPECT_EQ(chosen.plansFrom, DateTime::fromDate(QDate(2025, 3, 1)));
    EXPECT_EQ(chosen.plansUntil, DateTime::fromDate(QDate(2025, 4, 1)));
    // Unchecking plans disables their dates. With tasks, plans and holidays all off there is
    // nothing to export, and the button is disabled.
    window.cbPlans->setChecked(false);
    EXPECT_FALSE(window.dtFrom->isEnabled());
    window.cbHolidays->setChecked(false);
    EXPECT_FALSE(window.btnExport->isEnabled());
}

}  // namespace
