/*
 * Drives the organizer's own synchronisation objects against a Radicale server, with a scripted
 * caldav client in the role of the phone. Each test starts an OrganizerSync on the data module's
 * connection and stores, configures it with the server and a password kept in the secret store,
 * then makes changes on one side. It then waits for the scheduler's finished signal and compares
 * the task rows with the phone's items. The fixture gives every test a bus of its own, a program
 * folder, a server with a "tasks" calendar and a data module.
 */
#include "core/Codes.h"
#include "core/DateTime.h"
#include "core/SystemClock.h"
#include "data/uDataModule.h"
#include "database/Query.h"
#include "exchange/KeptRing.h"
#include "syncmodule/OrganizerSync.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/support/ProgramFolderFixture.h"
#include "tests/sync/support/AwaitSecret.h"
#include "tests/sync/support/BusWithoutServices.h"
#include "tests/sync/support/OtherDevice.h"
#include "tests/sync/support/QtPrinting.h"
#include "tests/sync/support/RadicaleServer.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimeZone>
#include <QTest>

#include <memory>

namespace {

// Upper bound for every wait on a synchronisation; a wait that runs out fails the expectation and
// gives an empty report.
constexpr int NetworkWaitMs = 120'000;

// The program's own objects (data module, stores, item bridge, synchronisation) on a program
// folder of their own, a Radicale with one calendar, and Python's caldav as the phone.
class OrganizerSyncTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The private bus must exist before anything else is started on it.
        ASSERT_FALSE(bus_.address().isEmpty());
        ASSERT_TRUE(server_.start()) << server_.log().toStdString();
        ASSERT_TRUE(server_.makeCalendar(QStringLiteral("tasks"), QStringLiteral("Tasks"),
                                         {QStringLiteral("VTODO"), QStringLiteral("VEVENT")}));
    }

    // The account as the program gives it from the settings, its password in the (session's)
    // secret store.
    SyncAccount configure(OrganizerSync& sync)
    {
        SyncAccount account;
        account.server.url = server_.url();
        account.server.user = RadicaleServer::user();
        account.targets = {{calendarUrl(), CollectionKind::Calendar, true}};
        // The password is stored before configure(), and awaitSecret returns only when the store
        // has answered.
        awaitSecret([&](auto done) { sync.storePassword(account.secretKey(), RadicaleServer::password(), done); });
        sync.configure(account, 15);
        return account;
    }

    QUrl calendarUrl() const { return server_.url(QStringLiteral("/alice/tasks/")); }

    // Waits for the next synchronisation's end, started by whatever starts it.
    SyncReport nextReport(OrganizerSync& sync)
    {
        // The spy only listens: whatever starts the next synchronisation (start, a saved change,
        // the network coming back) must do so after this line or during the wait.
        QSignalSpy finished(&sync.scheduler(), &SyncScheduler::finished);
        EXPECT_TRUE(finished.wait(NetworkWaitMs));
        // The report is the first argument of the first finished signal caught.
        return finished.isEmpty() ? SyncReport{} : finished.takeFirst().at(0).value<SyncReport>();
    }

    SyncReport syncNow(OrganizerSync& sync)
    {
        // The spy exists before synchroniseNow(), so a finished signal sent during that call is
        // caught too.
        QSignalSpy finished(&sync.scheduler(), &SyncScheduler::finished);
        sync.scheduler().synchroniseNow();
        EXPECT_TRUE(finished.wait(NetworkWaitMs));
        return finished.isEmpty() ? SyncReport{} : finished.takeFirst().at(0).value<SyncReport>();
    }

    // "title|mesType" of every task row, ordered by title.
    QStringList tasks()
    {
        Query query(dm_.connVO);
        // Rows with MesType 2 are left out of the list.
        query.add(QStringLiteral("SELECT Title, MesType FROM ToDo WHERE MesType <> 2 ORDER BY Title"));
        query.open();
        QStringList rows;
        for (; !query.eof(); query.next())
            rows.append(query.field(QStringLiteral("Title")).asString() + QLatin1Char('|')
                        + QString::number(query.field(QStringLiteral("MesType")).asInteger()));
        return rows;
    }

    qint32 saveTask(const QString& title)
    {
        TaskRow task;
        task.title = title;
        task.firstDT = task.showDT = DateTime::encode(QDate(2025, 3, 20), QTime(8, 0));
        task.mesType = mtTask;
        return dm_.stores.tasks.SaveTask(task, ChangeOrigin::User);
    }

    // When the phone's to-do is due (UTC); invalid when it is not.
    static QDateTime phoneDue(OtherDevice& phone, const QString& uid)
    {
        const QString text = phone.run({QStringLiteral("get"), uid}).object().value(QStringLiteral("data")).toString();
        // Only a DUE given in UTC matches, with or without parameters before the colon; any other
        // form leaves the result invalid and fails the expectation.
        const QRegularExpressionMatch dueLine = QRegularExpression(QStringLiteral("\\nDUE[^:]*:(\\d{8}T\\d{6})Z")).match(text);
        QDateTime due = QDateTime::fromString(dueLine.captured(1), QStringLiteral("yyyyMMdd'T'HHmmss"));
        // fromString reads the time as local; setting the spec to UTC keeps the clock figures as
        // the UTC time the line gave.
        due.setTimeSpec(Qt::UTC);
        EXPECT_TRUE(dueLine.hasMatch()) << text.toStdString();
        return dueLine.hasMatch() ? due : QDateTime();
    }

    QStringList summaries(OtherDevice& phone)
    {
        QStringList found;
        for (const QString& item : phone.items())
            found.append(item.section(QLatin1Char('|'), 2, 3));
        found.sort();
        return found;
    }

    BusWithoutServices bus_;
    // Made from bus_.address(), so bus_ has to be declared, and thus built, before it.
    EnvironmentGuard sessionBus_{"DBUS_SESSION_BUS_ADDRESS", bus_.address().toUtf8()};
    ProgramFolderFixture folder_;
    RadicaleServer server_;
    TDataModule1 dm_;
};

TEST_F(OrganizerSyncTest, TasksGoBothWaysThroughTheProgramsOwnObjects)
{
    // A task from before synchronisation was switched on goes up with the first one.
    saveTask(QStringLiteral("Water the plants"));
    OrganizerSync sync(dm_.connVO, dm_.stores);
    configure(sync);
    sync.scheduler().setTiming({50, 3'600'000});
    OtherDevice phone(calendarUrl(), RadicaleServer::user(), RadicaleServer::password());
    ASSERT_FALSE(phone.run({QStringLiteral("create-todo"), QStringLiteral("phone-1"), QStringLiteral("Buy milk"), QStringLiteral("15")}).isNull())
        << phone.error().toStdString();

    EXPECT_FALSE(sync.begun());
    sync.begin();
    const SyncReport first = nextReport(sync);
    // What the synchronisation wrote itself waits for nothing.
    EXPECT_FALSE(sync.scheduler().changePending());
    ASSERT_TRUE(first.ok()) << first.error.detail.toStdString();
    // One up, the task saved before begin(); one down, the phone's to-do.
    EXPECT_EQ(first.sent, 1);
    EXPECT_EQ(first.received, 1);
    EXPECT_EQ(tasks(), (QStringList{QStringLiteral("Buy milk|0"), QStringLiteral("Water the plants|0")}));
    EXPECT_EQ(summaries(phone), (QStringList{QStringLiteral("Buy milk|"), QStringLiteral("Water the plants|NEEDS-ACTION")}));

    // The phone's alarm rings here: the row comes due 15 minutes before the to-do is due.
    const QDateTime due = phoneDue(phone, QStringLiteral("phone-1"));
    ASSERT_TRUE(due.isValid());
    Query milk(dm_.connVO);
    milk.add(QStringLiteral("SELECT ShowDT FROM ToDo WHERE Title = 'Buy milk'"));
    milk.open();
    // The phone's to-do was created with 15, and the row's ShowDT is its due time in local time
    // less 15 minutes: due 10:00 local gives ShowDT 09:45.
    EXPECT_EQ(DateTime::toDateTime(milk.field(QStringLiteral("ShowDT")).asDateTime()), due.toLocalTime().addSecs(-15 * 60));

    // A task made here goes up a moment later, by itself.
    const qint32 call = saveTask(QStringLiteral("Call Anna"));
    const SyncReport afterChange = nextReport(sync);
    EXPECT_TRUE(afterChange.ok());
    EXPECT_EQ(afterChange.sent, 1);
    EXPECT_TRUE(summaries(phone).contains(QStringLiteral("Call Anna|NEEDS-ACTION"))) << summaries(phone).join(QLatin1Char(',')).toStdString();

    // Completed on the phone: done here. Renamed there: renamed here, the rest kept.
    ASSERT_FALSE(phone.run({QStringLiteral("complete"), QStringLiteral("phone-1")}).isNull()) << phone.error().toStdString();
    const SyncReport completed = syncNow(sync);
    EXPECT_EQ(completed.received, 1);
    // The completed row is expected as mtTask + mtCameDue.
    EXPECT_TRUE(tasks().contains(QStringLiteral("Buy milk|%1").arg(mtTask + mtCameDue))) << tasks().join(QLatin1Char(',')).toStdString();

    // Rings here at its time: still open there while the reminder is on screen and once it is
    // postponed; answered "Done" when it rings again: completed there.
    Announcements rung;
    dm_.Announce = [&rung](const Announcements& announcements) { rung = announcements; };
    TaskRow pills;
    pills.title = QStringLiteral("Take the pills");
    pills.firstDT = pills.showDT = DateTime::encode(QDate(2025, 3, 14), QTime(9, 0));
    pills.elapseInt = 1;
    pills.elapseType = ptDays;
    const qint32 pillsKey = dm_.stores.tasks.SaveTask(pills, ChangeOrigin::User);
    ASSERT_TRUE(nextReport(sync).ok());
    dm_.PrepareAfterLoadTasks();
    ASSERT_EQ(rung.size(), 1u);
    EXPECT_EQ(rung[0].task.Title, QStringLiteral("Take the pills"));
    EXPECT_TRUE(syncNow(sync).ok());
    EXPECT_TRUE(summaries(phone).contains(QStringLiteral("Take the pills|NEEDS-ACTION"))) << summaries(phone).join(QLatin1Char(',')).toStdString();
    // The first answer postpones by 10 minutes, and the phone must still show the task as open.
    dm_.AnswerReminder({pillsKey, true, 10, ptMinutes, rung[0].task.TaskTime, rung[0].reminderId});
    EXPECT_TRUE(nextReport(sync).ok());
    EXPECT_TRUE(summaries(phone).contains(QStringLiteral("Take the pills|NEEDS-ACTION"))) << summaries(phone).join(QLatin1Char(',')).toStdString();
    rung.clear();
    // The clock is set later than the reminder's 9:00 time and its 10 minute postponement, so
    // PrepareAfterLoadTasks rings it again.
    SystemClock::setNow(QDateTime(QDate(2025, 3, 14), QTime(9, 45)));
    dm_.PrepareAfterLoadTasks();
    ASSERT_EQ(rung.size(), 1u);
    // Answered without postponing: the task counts as done, and the next synchronisation sends it
    // as completed.
    dm_.AnswerReminder({pillsKey, false, 0, 0, rung[0].task.TaskTime, rung[0].reminderId});
    EXPECT_TRUE(nextReport(sync).ok());
    EXPECT_TRUE(summaries(phone).contains(QStringLiteral("Take the pills|COMPLETED"))) << summaries(phone).join(QLatin1Char(',')).toStdString();
    bool pillsSeen = false;
    for (const QJsonValue& item : phone.run({QStringLiteral("list")}).array()) {
        if (item.toObject().value(QStringLiteral("summary")).toString() != QStringLiteral("Take the pills"))
            continue;
        const QString text = phone.run({QStringLiteral("get"), item.toObject().value(QStringLiteral("uid")).toString()})
                                 .object().value(QStringLiteral("data")).toString();
        // Completed on the server means both PERCENT-COMPLETE 100 and a COMPLETED time in UTC.
        EXPECT_TRUE(text.contains(QStringLiteral("\nPERCENT-COMPLETE:100"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\nCOMPLETED:\\d{8}T\\d{6}Z")))) << text.toStdString();
        pillsSeen = true;
    }
    EXPECT_TRUE(pillsSeen);
    // The pills task is removed again so the later exact comparisons see only the other items.
    dm_.stores.tasks.DeleteTask(pillsKey, ChangeOrigin::User);
    ASSERT_TRUE(nextReport(sync).ok());

    // Deleted here: gone there; nothing doubled on either side.
    dm_.stores.tasks.DeleteTask(call, ChangeOrigin::User);
    const SyncReport deleted = nextReport(sync);
    EXPECT_TRUE(deleted.ok());
    // Call Anna is gone from the phone; the two remaining items are each there once.
    EXPECT_EQ(summaries(phone), (QStringList{QStringLiteral("Buy milk|COMPLETED"), QStringLiteral("Water the plants|NEEDS-ACTION")}));
    EXPECT_EQ(tasks().size(), 2);

    // Nothing changed: nothing sent, nothing received, nothing waits.
    const SyncReport idle = syncNow(sync);
    EXPECT_TRUE(idle.ok());
    // Nothing sent, received or waiting, summed, must be zero.
    EXPECT_EQ(idle.sent + idle.received + idle.waiting, 0);
}

// The phone's to-do with two alarms rings here from the item it keeps, so its row never comes
// due by itself: "Done" on its first ring completes it there all the same, and it rings no more.
TEST_F(OrganizerSyncTest, DoneToAToDoWithSeveralAlarmsCompletesItOnTheServer)
{
    // The data module asks the kept item for ring times and repeats, which is what lets several
    // alarms of one to-do ring.
    dm_.NextKeptRing = [this](qint32 tdid, double after) { return NextKeptRing(dm_.connVO, tdid, after); };
    dm_.KeptItemRepeats = [this](qint32 tdid) { return KeptItemRepeats(dm_.connVO, tdid); };
    Announcements rung;
    dm_.Announce = [&rung](const Announcements& announcements) { rung = announcements; };
    OrganizerSync sync(dm_.connVO, dm_.stores);
    configure(sync);
    sync.scheduler().setTiming({50, 3'600'000});
    OtherDevice phone(calendarUrl(), RadicaleServer::user(), RadicaleServer::password());
    // Alarms 60 and 15 minutes before the due time.
    ASSERT_FALSE(phone.run({QStringLiteral("create-todo"), QStringLiteral("phone-2"), QStringLiteral("Renew the passport"),
                            QStringLiteral("60"), QStringLiteral("15")}).isNull())
        << phone.error().toStdString();
    sync.begin();
    ASSERT_TRUE(nextReport(sync).ok());
    ASSERT_EQ(tasks(), QStringList{QStringLiteral("Renew the passport|0")});

    const QDateTime due = phoneDue(phone, QStringLiteral("phone-2"));
    ASSERT_TRUE(due.isValid());
    // 50 minutes before due lies after the 60 minute alarm and before the 15 minute one, so only
    // the first has rung: with due at 12:00 the clock reads 11:10.
    SystemClock::setNow(due.toLocalTime().addSecs(-50 * 60));
    dm_.PrepareAfterLoadTasks();
    ASSERT_EQ(rung.size(), 1u);
    EXPECT_EQ(rung[0].task.Title, QStringLiteral("Renew the passport"));
    const qint32 key = rung[0].task.TDID;
    // Done on the first ring; the task is sent, and completed on the server, although its row
    // never came due.
    dm_.AnswerReminder({key, false, 0, 0, rung[0].task.TaskTime, rung[0].reminderId});
    const SyncReport done = nextReport(sync);
    EXPECT_TRUE(done.ok()) << done.error.detail.toStdString();
    EXPECT_EQ(done.sent, 1);
    EXPECT_EQ(summaries(phone), QStringList{QStringLiteral("Renew the passport|COMPLETED")});
    EXPECT_EQ(tasks(), QStringList{QStringLiteral("Renew the passport|%1").arg(mtTask + mtCameDue)});

    // Its second alarm's time: done, it rings no more.
    rung.clear();
    // 10 minutes before due is past the second alarm's 15 minutes: a task still open would ring
    // now.
    SystemClock::setNow(due.toLocalTime().addSecs(-10 * 60));
    dm_.PrepareAfterLoadTasks();
    EXPECT_TRUE(rung.empty());
    // Gives the real clock back to the tests that follow.
    SystemClock::setNow(std::nullopt);
}

// The phone's to-do without a due date is a task here too: listed, never ringing; renamed here,
// it reaches the phone renamed and still without a date.
TEST_F(OrganizerSyncTest, AToDoWithoutADueDateIsATaskThatNeverRings)
{
    Announcements rung;
    dm_.Announce = [&rung](const Announcements& announcements) { rung = announcements; };
    OrganizerSync sync(dm_.connVO, dm_.stores);
    configure(sync);
    sync.scheduler().setTiming({50, 3'600'000});
    OtherDevice phone(calendarUrl(), RadicaleServer::user(), RadicaleServer::password());
    ASSERT_FALSE(phone.run({QStringLiteral("create-undated-todo"), QStringLiteral("phone-3"), QStringLiteral("Read the book")}).isNull())
        << phone.error().toStdString();
    sync.begin();
    const SyncReport received = nextReport(sync);
    ASSERT_TRUE(received.ok()) << received.error.detail.toStdString();
    EXPECT_EQ(received.received, 1);
    ASSERT_EQ(tasks(), QStringList{QStringLiteral("Read the book|0")});

    Query row(dm_.connVO);
    row.add(QStringLiteral("SELECT TDID, FirstDT, ShowDT FROM ToDo WHERE Title = 'Read the book'"));
    row.open();
    const qint32 key = static_cast<qint32>(row.field(QStringLiteral("TDID")).asInteger());
    EXPECT_TRUE(row.field(QStringLiteral("FirstDT")).isNull());
    // An undated to-do has no FirstDT, and its ShowDT is NoNextShowDT.
    EXPECT_EQ(row.field(QStringLiteral("ShowDT")).asDateTime(), NoNextShowDT);
    row.close();
    dm_.PrepareAfterLoadTasks();
    EXPECT_TRUE(rung.empty());

    // Renamed as the editor saves a task left without a date.
    TaskRow renamed;
    renamed.tdid = key;
    renamed.title = QStringLiteral("Read the book again");
    renamed.showDT = NoNextShowDT;
    renamed.mesType = mtTask;
    renamed.elapseInt = 1;
    renamed.elapseType = ptHours;
    // SaveRow takes the row as the editor builds it: no date, with the editor's interval fields
    // filled in.
    dm_.stores.tasks.SaveRow(renamed, std::nullopt, ChangeOrigin::User);
    const SyncReport sent = nextReport(sync);
    ASSERT_TRUE(sent.ok()) << sent.error.detail.toStdString();
    EXPECT_EQ(sent.sent, 1);
    EXPECT_EQ(summaries(phone), QStringList{QStringLiteral("Read the book again|")});
    const QString text = phone.run({QStringLiteral("get"), QStringLiteral("phone-3")}).object().value(QStringLiteral("data")).toString();
    // The rename must not add a DUE or DTSTART line to the phone's to-do.
    EXPECT_FALSE(text.contains(QStringLiteral("\nDUE"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("\nDTSTART"))) << text.toStdString();
}

TEST_F(OrganizerSyncTest, ChangesMadeWhileTheServerIsDownWaitAndGoOutLater)
{
    OrganizerSync sync(dm_.connVO, dm_.stores);
    configure(sync);
    sync.scheduler().setTiming({50, 3'600'000});
    sync.begin();
    ASSERT_TRUE(nextReport(sync).ok());

    // The server keeps its port and storage through stop() and start(), so the same calendar comes
    // back.
    server_.stop();
    saveTask(QStringLiteral("Offline task"));
    const SyncReport offline = nextReport(sync);
    // The task is saved after the stop, so the next synchronisation cannot reach the server and
    // keeps the task waiting.
    EXPECT_EQ(offline.error.status, DavStatus::NotReachable);
    EXPECT_EQ(offline.waiting, 1);

    ASSERT_TRUE(server_.start());
    // Tells the scheduler the network is back, which starts the next synchronisation.
    sync.scheduler().networkReturned();
    const SyncReport back = nextReport(sync);
    EXPECT_TRUE(back.ok()) << back.error.detail.toStdString();
    EXPECT_EQ(back.sent, 1);
    OtherDevice phone(calendarUrl(), RadicaleServer::user(), RadicaleServer::password());
    EXPECT_EQ(summaries(phone), QStringList{QStringLiteral("Offline task|NEEDS-ACTION")});
}

// Another program writes the database (the file watch sees it, the stores cannot name the
// rows): what it added, changed and deleted reaches the server a moment later, by itself.
TEST_F(OrganizerSyncTest, ChangesOfAnotherProgramGoToTheServer)
{
    const qint32 kept = saveTask(QStringLiteral("Renamed elsewhere"));
    const qint32 gone = saveTask(QStringLiteral("Deleted elsewhere"));
    OrganizerSync sync(dm_.connVO, dm_.stores);
    configure(sync);
    sync.scheduler().setTiming({50, 3'600'000});
    // The file watch must be on before the other program writes.
    dm_.stores.watchFile();
    sync.begin();
    ASSERT_TRUE(nextReport(sync).ok());
    OtherDevice phone(calendarUrl(), RadicaleServer::user(), RadicaleServer::password());
    ASSERT_EQ(summaries(phone), (QStringList{QStringLiteral("Deleted elsewhere|NEEDS-ACTION"), QStringLiteral("Renamed elsewhere|NEEDS-ACTION")}));

    // A connection of its own on the same file, so the stores hear of these changes only through
    // the file watch.
    Database other;
    other.setPath(folder_.databasePath());
    for (const QString& statement :
         {QStringLiteral("UPDATE ToDo SET Title = 'Renamed by a script' WHERE TDID = %1").arg(kept),
          QStringLiteral("DELETE FROM ToDo WHERE TDID = %1").arg(gone),
          QStringLiteral("INSERT INTO ToDo (MesType, FirstDT, ShowDT, Title) SELECT 0, ShowDT, ShowDT, 'Added by a script' FROM ToDo WHERE TDID = %1").arg(kept)}) {
        Query write(other);
        write.add(statement);
        write.execSQL();
    }
    const SyncReport report = nextReport(sync);
    EXPECT_TRUE(report.ok()) << report.error.detail.toStdString();
    // Three sent: the rename, the deletion and the new row.
    EXPECT_EQ(report.sent, 3);
    EXPECT_EQ(summaries(phone), (QStringList{QStringLiteral("Added by a script|NEEDS-ACTION"), QStringLiteral("Renamed by a script|NEEDS-ACTION")}));
    // Nothing is left waiting once the three have gone out.
    EXPECT_FALSE(sync.scheduler().changePending());
}

TEST_F(OrganizerSyncTest, ContactsGoToTheChosenAddressBook)
{
    ASSERT_TRUE(server_.makeAddressBook(QStringLiteral("contacts"), QStringLiteral("Contacts")));
    OrganizerSync sync(dm_.connVO, dm_.stores);
    SyncAccount account = configure(sync);
    account.targets.push_back({server_.url(QStringLiteral("/alice/contacts/")), CollectionKind::AddressBook, true});
    // Configured again with both targets: the calendar from configure() and the address book.
    sync.configure(account, 15);
    sync.scheduler().setTiming({50, 3'600'000});
    sync.begin();
    ASSERT_TRUE(nextReport(sync).ok());

    auto cards = [this] {
        // Radicale answers a GET of an address book with all its cards.
        QByteArray all;
        server_.request("GET", QStringLiteral("/alice/contacts/"), {}, &all);
        // Counts the cards in the GET answer; an answer with no body counts 0.
        return all.count("BEGIN:VCARD");
    };
    ContactRecord anna;
    anna.firstName = QStringLiteral("Anna");
    anna.lastName = QStringLiteral("Berg");
    anna.mobilePhone = QStringLiteral("+49 170 1");
    const qint32 abid = dm_.stores.contacts.SaveContact(anna, ChangeOrigin::User);
    const SyncReport sent = nextReport(sync);
    EXPECT_TRUE(sent.ok()) << sent.error.detail.toStdString();
    EXPECT_EQ(sent.sent, 1);
    // The saved contact reaches the address book as one card.
    EXPECT_EQ(cards(), 1);

    dm_.stores.contacts.DeleteContact(abid, ChangeOrigin::User);
    EXPECT_TRUE(nextReport(sync).ok());
    // Deleting the contact here removes its card from the server.
    EXPECT_EQ(cards(), 0);
}

}  // namespace
