#include "core/Codes.h"
#include "core/DateTime.h"
#include "core/ProgramFolder.h"
#include "data/uDataModule.h"
#include "database/Query.h"
#include "syncmodule/OrganizerSync.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/support/ProgramFolderFixture.h"
#include "tests/sync/support/AwaitSecret.h"
#include "tests/sync/support/BusWithoutServices.h"
#include "tests/sync/support/OtherDevice.h"
#include "tests/sync/support/QtPrinting.h"
#include "tests/sync/support/RadicaleServer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTimer>

#include <memory>
#include <random>

namespace {

constexpr int NetworkWaitMs = 120'000;
constexpr int Steps = 300;
constexpr unsigned DefaultSeed = 2512;

// The fixed seed, or another one to look for rarer interleavings (LARKSPUR_CONVERGENCE_SEED).
unsigned seed()
{
    bool ok = false;
    const unsigned chosen = qEnvironmentVariable("LARKSPUR_CONVERGENCE_SEED").toUInt(&ok);
    return ok ? chosen : DefaultSeed;
}

// One Larkspur: its own database (a program folder of its own) with the program's objects on it.
struct Larkspur {
    Larkspur(const QString& database, const QUrl& server, const QUrl& calendar)
    {
        dm.connVO.setPath(database);
        sync = std::make_unique<OrganizerSync>(dm.connVO, dm.stores);
        SyncAccount account;
        account.server.url = server;
        account.server.user = RadicaleServer::user();
        account.targets = {{calendar, CollectionKind::Calendar, true}};
        SecretStore& secrets = sync->scheduler().session().secrets();
        awaitSecret([&](auto done) { secrets.store(account.secretKey(), RadicaleServer::password(), done); });
        sync->scheduler().session().setAccount(account);
        sync->local().setTargets(account.targets);
        // Synchronised only when the test says.
        sync->scheduler().setTiming({3'600'000, 3'600'000});
    }

    SyncReport synchronise()
    {
        QSignalSpy finished(&sync->scheduler(), &SyncScheduler::finished);
        sync->scheduler().synchroniseNow();
        EXPECT_TRUE(finished.wait(NetworkWaitMs));
        return finished.isEmpty() ? SyncReport{} : finished.takeFirst().at(0).value<SyncReport>();
    }

    std::vector<std::pair<qint32, QString>> rows()
    {
        Query query(dm.connVO);
        query.add(QStringLiteral("SELECT TDID, Title FROM ToDo WHERE MesType <> 2 ORDER BY TDID"));
        query.open();
        std::vector<std::pair<qint32, QString>> found;
        for (; !query.eof(); query.next())
            found.emplace_back(static_cast<qint32>(query.field(QStringLiteral("TDID")).asInteger()), query.field(QStringLiteral("Title")).asString());
        return found;
    }

    QStringList titles()
    {
        QStringList found;
        for (const auto& row : rows())
            found.append(row.second);
        found.sort();
        return found;
    }

    TDataModule1 dm;
    std::unique_ptr<OrganizerSync> sync;
};

QStringList phoneTitles(const QStringList& items)
{
    QStringList found;
    for (const QString& item : items)
        found.append(item.section(QLatin1Char('|'), 2, 2));
    found.sort();
    return found;
}

// Two Larkspurs (program folders of their own, copied from one) and a phone on one calendar of
// a Radicale of their own.
class SyncConvergence : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(bus.address().isEmpty());
        ASSERT_TRUE(QFile::copy(folder.databasePath(), secondDatabase));
        ASSERT_TRUE(server.start()) << server.log().toStdString();
        ASSERT_TRUE(server.makeCalendar(QStringLiteral("tasks"), QStringLiteral("Tasks"), {QStringLiteral("VTODO"), QStringLiteral("VEVENT")}));
        first = std::make_unique<Larkspur>(folder.databasePath(), server.url(), calendar());
        second = std::make_unique<Larkspur>(secondDatabase, server.url(), calendar());
        phone = std::make_unique<OtherDevice>(calendar(), RadicaleServer::user(), RadicaleServer::password());
    }

    QUrl calendar() const { return server.url(QStringLiteral("/alice/tasks/")); }

    // What a Larkspur's user does to a row here: a new title, due on 1 April.
    static void rename(Larkspur& larkspur, qint32 tdid, const QString& title)
    {
        TaskRow task;
        task.tdid = tdid;
        task.title = title;
        task.firstDT = task.showDT = DateTime::encode(QDate(2025, 4, 1), QTime(9, 0));
        larkspur.dm.stores.tasks.SaveTask(task, ChangeOrigin::User);
    }

    BusWithoutServices bus;
    EnvironmentGuard sessionBus{"DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8()};
    ProgramFolderFixture folder;
    const QString secondDatabase = folder.filePath(QStringLiteral("second.lsb"));
    RadicaleServer server;
    std::unique_ptr<Larkspur> first;
    std::unique_ptr<Larkspur> second;
    std::unique_ptr<OtherDevice> phone;
};

}  // namespace

// Two Larkspurs and a phone edit one calendar at random, synchronising in random order while the
// server dies now and then, also in the middle of a synchronisation; at the end all three hold the same items, none lost, none
// doubled.
TEST_F(SyncConvergence, TwoLarkspursAndAPhoneEndWithTheSameItems)
{
    Larkspur* larkspurs[] = {first.get(), second.get()};
    OtherDevice& device = *phone;

    std::mt19937 random(seed());
    auto pick = [&random](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    int made = 0;
    for (int step = 0; step < Steps; ++step) {
        const int what = pick(10);
        if (what < 5) {
            // A Larkspur's user makes, renames or deletes a task.
            Larkspur& larkspur = *larkspurs[pick(2)];
            const auto rows = larkspur.rows();
            const int edit = pick(3);
            if (edit == 0 || rows.empty()) {
                TaskRow task;
                task.title = QStringLiteral("Task %1").arg(++made);
                task.firstDT = task.showDT = DateTime::encode(QDate(2025, 4, 1 + made % 28), QTime(9, 0));
                larkspur.dm.stores.tasks.SaveTask(task, ChangeOrigin::User);
            } else if (edit == 1) {
                const auto& row = rows[static_cast<size_t>(pick(static_cast<int>(rows.size())))];
                rename(larkspur, row.first, row.second + QStringLiteral(" +"));
            } else {
                larkspur.dm.stores.tasks.DeleteTask(rows[static_cast<size_t>(pick(static_cast<int>(rows.size())))].first, ChangeOrigin::User);
            }
        } else if (what < 7) {
            // The phone makes a to-do, or renames or deletes one it sees (which may be gone by then).
            if (pick(2) == 0) {
                device.run({QStringLiteral("create-todo"), QStringLiteral("phone-%1").arg(step), QStringLiteral("Phone %1").arg(step)});
            } else {
                const QJsonArray items = device.run({QStringLiteral("list")}).array();
                if (!items.isEmpty()) {
                    const QString uid = items.at(pick(static_cast<int>(items.size()))).toObject().value(QStringLiteral("uid")).toString();
                    if (pick(2) == 0)
                        device.run({QStringLiteral("rename"), uid, QStringLiteral("Phone renamed %1").arg(step)});
                    else
                        device.run({QStringLiteral("delete"), uid});
                }
            }
        } else if (what < 9) {
            larkspurs[pick(2)]->synchronise();
        } else {
            // The server dies at a random moment of a synchronisation (or before it begins),
            // and comes back.
            Larkspur& larkspur = *larkspurs[pick(2)];
            QTimer crash;
            crash.setSingleShot(true);
            QObject::connect(&crash, &QTimer::timeout, [this] { server.kill(); });
            const int moment = pick(4);
            if (moment == 0)
                server.kill();
            else
                crash.start(pick(400));
            const SyncReport report = larkspur.synchronise();
            if (moment == 0) {
                EXPECT_FALSE(report.ok());
            }
            crash.stop();
            server.kill();
            ASSERT_TRUE(server.start()) << server.log().toStdString();
        }
    }
    for (int round = 0; round < 2; ++round) {
        for (Larkspur* larkspur : larkspurs) {
            const SyncReport report = larkspur->synchronise();
            ASSERT_TRUE(report.ok()) << report.error.detail.toStdString();
        }
    }
    const QStringList phoneItems = device.items();
    const QStringList onPhone = phoneTitles(phoneItems);
    EXPECT_EQ(first->titles(), onPhone);
    EXPECT_EQ(second->titles(), onPhone);
    // Enough left at the end to have shown something: made on all three sides, renamed, conflicting.
    EXPECT_GE(onPhone.size(), 8) << onPhone.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(QSet<QString>(onPhone.begin(), onPhone.end()).size(), onPhone.size()) << "an item doubled: " << phoneItems.join(QLatin1Char('\n')).toStdString();
}

// Both Larkspurs' users make the same edit of a to-do that the phone changed meanwhile: each
// Larkspur keeps its user's version beside the phone's, and that version is one conflicting copy
// everywhere, not one per Larkspur.
TEST_F(SyncConvergence, TheSameEditKeptOnTwoLarkspursIsOneConflictingCopy)
{
    ASSERT_FALSE(phone->run({QStringLiteral("create-todo"), QStringLiteral("errand"), QStringLiteral("Errand")}).isNull()) << phone->error().toStdString();
    for (Larkspur* larkspur : {first.get(), second.get()}) {
        ASSERT_TRUE(larkspur->synchronise().ok());
        ASSERT_EQ(larkspur->rows().size(), 1u);
        rename(*larkspur, larkspur->rows().front().first, QStringLiteral("Errand +"));
    }
    ASSERT_FALSE(phone->run({QStringLiteral("rename"), QStringLiteral("errand"), QStringLiteral("Errand (phone)")}).isNull());
    for (int round = 0; round < 2; ++round) {
        for (Larkspur* larkspur : {first.get(), second.get()}) {
            const SyncReport report = larkspur->synchronise();
            ASSERT_TRUE(report.ok()) << report.error.detail.toStdString();
        }
    }
    const QStringList onPhone = phoneTitles(phone->items());
    EXPECT_EQ(onPhone, (QStringList{QStringLiteral("Errand (phone)"), QStringLiteral("Errand + (conflicting copy)")}));
    EXPECT_EQ(first->titles(), onPhone);
    EXPECT_EQ(second->titles(), onPhone);
}
