/*
 * Drives the settings dialog's synchronisation page end to end against a local Radicale server, on
 * a session bus without a secret store. It covers typing an account, finding collections, saving,
 * reopening, syncing on demand, and the messages for errors. The fixture builds the bus,
 * environment guard, program folder, scripted dialogs and server before the data module and
 * synchronisation, then loads the settings and prepares the dialog, so the page sees the private
 * bus. The TLS test repeats that setup by hand with a server constructed with true, to check the
 * certificate question and the fingerprint kept in the settings file. ScriptedDialogs records
 * every message shown and supplies queued answers.
 */
#include "app/ProgramSync.h"
#include "core/Codes.h"
#include "core/DateTime.h"
#include "data/uDataModule.h"
#include "settings/LiveSettings.h"
#include "settings/SpinEdit.h"
#include "settings/SyncPage.h"
#include "settings/SyncSettings.h"
#include "settings/uSettings.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/support/NullClockWindow.h"
#include "tests/support/ProgramFolderFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/sync/support/BusWithoutServices.h"
#include "tests/sync/support/RadicaleServer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <memory>

namespace {

// Upper bound for each QTRY wait on network work; the QTRY macros poll and go on as soon as the
// condition holds, so the full wait is only spent when a check fails.
constexpr int NetworkWaitMs = 60'000;

// The settings dialog as the program makes it, with the program's synchronisation (its module as
// the build puts it beside the executable) behind it on a desktop without a secret store, and a
// Radicale of its own.
class SyncPageTest : public ::testing::Test {
protected:
    // A failed ASSERT here ends SetUp and gtest skips the test body, so no test runs against a
    // half-built server or dialog.
    void SetUp() override
    {
        ASSERT_FALSE(bus_.address().isEmpty());
        ASSERT_TRUE(server_.start()) << server_.log().toStdString();
        // One calendar holding both VTODO and VEVENT plus one address book gives the two rows that
        // find(2) expects, and the "tasks and events" label.
        ASSERT_TRUE(server_.makeCalendar(QStringLiteral("tasks"), QStringLiteral("Tasks"),
                                         {QStringLiteral("VTODO"), QStringLiteral("VEVENT")}));
        ASSERT_TRUE(server_.makeAddressBook(QStringLiteral("contacts"), QStringLiteral("Contacts")));
        // Settings are loaded before the dialog is made, and PrepareToOpen fills the page from
        // them.
        settings_.Load(false);
        dialog_ = std::make_unique<TfrmSettings>(clock_, settings_, &sync_.link());
        dialog_->PrepareToOpen();
        // Non-owning; the page belongs to dialog_.
        page_ = dialog_->gbSync;
    }

    // An absent or unreadable file reads as an empty array, so a search for the password in it
    // finds nothing.
    QByteArray ini() const
    {
        QFile file(folder_.filePath(QStringLiteral("L_Organizer.ini")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The password goes in by key clicks, as a user would type it; server and user are set
    // directly.
    void typeAccount(const QUrl& url)
    {
        page_->edServer->setText(url.toString());
        page_->edUser->setText(RadicaleServer::user());
        QTest::keyClicks(page_->edPassword, RadicaleServer::password());
    }

    // Finds the collections and waits for the list.
    void find(int expected)
    {
        // The click starts an asynchronous search; searching() turning false marks its end, and
        // lbFound holds the search's message, printed when the count differs.
        QTest::mouseClick(page_->btnFindCollections, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page_->searching(), NetworkWaitMs);
        ASSERT_EQ(page_->lvCollections->count(), expected) << page_->lbFound->text().toStdString();
    }

    // Linear scan by displayed text; -1 when no row matches, which callers check before using the
    // row.
    int rowNamed(const QString& text) const
    {
        for (int row = 0; row < page_->lvCollections->count(); ++row) {
            if (page_->lvCollections->item(row)->text() == text)
                return row;
        }
        return -1;
    }

    // Members are built in this order: the bus before the guard that reads its address, the guard
    // before the server and synchronisation so they see the private bus, dm_ before sync_ that
    // takes it, clock_ before settings_. They are destroyed in reverse, so dialog_ goes before the
    // settings and synchronisation it refers to.
    BusWithoutServices bus_;
    EnvironmentGuard sessionBus_{"DBUS_SESSION_BUS_ADDRESS", bus_.address().toUtf8()};
    ProgramFolderFixture folder_;
    ScriptedDialogs dialogs_;
    RadicaleServer server_;
    TDataModule1 dm_;
    ProgramSync sync_{dm_, QStringLiteral(LARKSPUR_DIST_DIR)};
    NullClockWindow clock_;
    LiveSettings settings_{clock_};
    std::unique_ptr<TfrmSettings> dialog_;
    SyncPage* page_ = nullptr;
};

TEST_F(SyncPageTest, FindsTheCollectionsKeepsTheChoiceAndNeverWritesThePassword)
{
    EXPECT_EQ(page_->lbSyncStatus->text(), QStringLiteral("Synchronisation is not set up"));
    typeAccount(server_.url());
    find(2);
    const int tasks = rowNamed(QStringLiteral("Tasks (tasks and events)"));
    ASSERT_GE(tasks, 0);
    EXPECT_GE(rowNamed(QStringLiteral("Contacts (address book)")), 0);
    // Found collections start unchecked; only the one checked here is meant to be saved.
    EXPECT_EQ(page_->lvCollections->item(tasks)->checkState(), Qt::Unchecked) << "nothing is chosen for the user";
    page_->lvCollections->item(tasks)->setCheckState(Qt::Checked);
    // 30 here is expected back as intervalMinutes 30 after saving.
    page_->seInterval->setClampedValue(30);

    // OK: Return presses it from the password field.
    dialog_->show();
    page_->edPassword->setFocus();
    // Return in the password field closes the dialog as OK, which saves the settings.
    QTest::keyClick(page_->edPassword, Qt::Key_Return);
    EXPECT_FALSE(dialog_->isVisible());

    const SyncChoice saved = ReadSyncChoice(folder_.filePath(QStringLiteral("L_Organizer.ini")));
    // Of the two found collections only the checked one is written.
    ASSERT_EQ(saved.account.targets.size(), 1u);
    EXPECT_EQ(saved.account.targets[0].url, server_.url(QStringLiteral("/alice/tasks/")));
    EXPECT_EQ(saved.account.targets[0].kind, CollectionKind::Calendar);
    EXPECT_EQ(saved.account.server.user, RadicaleServer::user());
    EXPECT_EQ(saved.intervalMinutes, 30);
    EXPECT_FALSE(ini().contains(RadicaleServer::password().toUtf8()));

    // No secret store here: the user is told the password lasts for this session.
    QTRY_COMPARE_WITH_TIMEOUT(dialogs_.shown().size(), 1, NetworkWaitMs);
    EXPECT_TRUE(dialogs_.shown()[0].text.contains(QStringLiteral("no secret store"))) << dialogs_.shown()[0].text.toStdString();

    // Opened again on this page: the choice, and the password kept for the session.
    dialog_->PrepareToOpen();
    dialog_->Notebook1->setCurrentWidget(page_);
    dialog_->show();
    EXPECT_EQ(page_->lvCollections->count(), 1);
    EXPECT_EQ(page_->lvCollections->item(0)->checkState(), Qt::Checked);
    // By the name the server gave it, not by its path ("tasks").
    EXPECT_EQ(page_->lvCollections->item(0)->text(), QStringLiteral("Tasks (tasks and events)"));
    // The session's password comes back into the field asynchronously, hence the wait.
    QTRY_COMPARE_WITH_TIMEOUT(page_->edPassword->text(), RadicaleServer::password(), NetworkWaitMs);

    // On demand, with the password from the session: the result in plain words.
    TaskRow task;
    task.title = QStringLiteral("Call Anna");
    task.firstDT = task.showDT = DateTime::encode(QDate(2026, 1, 1), QTime(9, 0));
    task.mesType = mtTask;
    // A task saved with User origin is one local change, so the sync reports "1 change sent, 0
    // received".
    const qint32 taskKey = dm_.stores.tasks.SaveTask(task, ChangeOrigin::User);
    QTest::mouseClick(page_->btnSyncNow, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(page_->lbSyncStatus->text().startsWith(QStringLiteral("Synchronised at ")), NetworkWaitMs);
    EXPECT_TRUE(page_->lbSyncStatus->text().endsWith(QStringLiteral(": 1 change sent, 0 received"))) << page_->lbSyncStatus->text().toStdString();

    // The server stopped: said so, with what waits.
    server_.stop();
    dm_.stores.tasks.DeleteTask(taskKey, ChangeOrigin::User);
    QTest::mouseClick(page_->btnSyncNow, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(page_->lbSyncStatus->text().startsWith(QStringLiteral("Server not reachable since ")), NetworkWaitMs);
    EXPECT_TRUE(page_->lbSyncStatus->text().endsWith(QStringLiteral("; 1 change waits"))) << page_->lbSyncStatus->text().toStdString();
}

// A wrong password gives no collections and a refusal message; an empty address gives a prompt
// instead of a search.
TEST_F(SyncPageTest, AWrongPasswordAndAMissingServerAreSaidInPlainWords)
{
    page_->edServer->setText(server_.url().toString());
    page_->edUser->setText(RadicaleServer::user());
    page_->edPassword->setText(QStringLiteral("wrong"));
    find(0);
    EXPECT_EQ(page_->lbFound->text(), QStringLiteral("The server refused the user name or password"));

    page_->edServer->clear();
    find(0);
    EXPECT_EQ(page_->lbFound->text(), QStringLiteral("Enter the server's address first."));
}

TEST(SyncPageTls, AnUntrustedCertificateIsRefusedWithItsFingerprintUntilTheUserTrustsIt)
{
    BusWithoutServices bus;
    const EnvironmentGuard sessionBus("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    ProgramFolderFixture folder;
    ScriptedDialogs dialogs;
    RadicaleServer server(true);
    ASSERT_TRUE(server.start()) << server.log().toStdString();
    ASSERT_TRUE(server.makeCalendar(QStringLiteral("tasks"), QStringLiteral("Tasks"), {QStringLiteral("VTODO")}));
    NullClockWindow clock;
    LiveSettings settings(clock);
    settings.Load(false);
    TDataModule1 dm;
    ProgramSync sync(dm, QStringLiteral(LARKSPUR_DIST_DIR));
    TfrmSettings dialog(clock, settings, &sync.link());
    dialog.PrepareToOpen();
    SyncPage& page = *dialog.gbSync;
    page.edServer->setText(server.url().toString());
    page.edUser->setText(RadicaleServer::user());
    page.edPassword->setText(RadicaleServer::password());

    auto findOnce = [&] {
        QTest::mouseClick(page.btnFindCollections, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page.searching(), NetworkWaitMs);
    };
    // Refused: the fingerprint is shown in the question and, answered No, under the button.
    dialogs.answerNext(Dialogs::Answer::No);
    findOnce();
    ASSERT_EQ(dialogs.shown().size(), 1);
    const QString question = dialogs.shown()[0].text;
    const qsizetype at = question.indexOf(QStringLiteral("fingerprint is "));
    ASSERT_GE(at, 0) << question.toStdString();
    // 15 is the length of "fingerprint is "; the next 95 characters hold 31 colons, so 32
    // two-character groups (32·2 + 31 = 95).
    const QString fingerprint = question.mid(at + 15, 95);
    EXPECT_EQ(fingerprint.count(QLatin1Char(':')), 31) << fingerprint.toStdString();
    EXPECT_EQ(page.lvCollections->count(), 0);
    // Refused, the list stays empty and the fingerprint is repeated in the found label.
    EXPECT_TRUE(page.lbFound->text().contains(fingerprint)) << page.lbFound->text().toStdString();

    // Trusted: found, and the choice kept with the settings.
    dialogs.answerNext(Dialogs::Answer::Yes);
    findOnce();
    EXPECT_EQ(page.lvCollections->count(), 1) << page.lbFound->text().toStdString();
    // Saving after a Yes keeps exactly that fingerprint in the server's trusted list.
    dialog.SaveSettings();
    EXPECT_EQ(ReadSyncChoice(folder.filePath(QStringLiteral("L_Organizer.ini"))).account.server.trustedCertificates,
              QStringList{fingerprint});

    // Opened again: no question for the trusted certificate.
    dialog.PrepareToOpen();
    // Clearing the record makes the next check look only at this search.
    dialogs.clear();
    page.edPassword->setText(RadicaleServer::password());
    findOnce();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(page.lvCollections->count(), 1);
}

}  // namespace
