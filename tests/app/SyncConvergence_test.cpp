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

QStringList phoneTitles(OtherDevice& phone)
{
    QStringList found;
    for (const QString& item : phone.items())
        found.append(item.section(QLatin1Char('|'), 2, 2));
    found.sort();
    return found;
}

}  // namespace

// Two Larkspurs and a phone edit one calendar at random, synchronising in random order while the
// server dies now and then, also in the middle of a synchronisation; at the end all three hold the same items, none lost, none
// doubled.
TEST(SyncConvergence, TwoLarkspursAndAPhoneEndWithTheSameItems)
{
    BusWithoutServices bus;
    ASSERT_FALSE(bus.address().isEmpty());
    const EnvironmentGuard sessionBus("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    ProgramFolderFixture folder;
    const QString secondDatabase = folder.filePath(QStringLiteral("second.lsb"));
    ASSERT_TRUE(QFile::copy(folder.databasePath(), secondDatabase));
    RadicaleServer server;
    ASSERT_TRUE(server.start()) << server.log().toStdString();
    ASSERT_TRUE(server.makeCalendar(QStringLiteral("tasks"), QStringLiteral("Tasks"), {QStringLiteral("VTODO"), QStringLiteral("VEVENT")}));
    const QUrl calendar = server.url(QStringLiteral("/alice/tasks/"));
    Larkspur first(folder.databasePath(), server.url(), calendar);
    Larkspur second(secondDatabase, server.url(), calendar);
    Larkspur* larkspurs[] = {&first, &second};
    OtherDevice phone(calendar, RadicaleServer::user(), RadicaleServer::password());

    std::mt19937 random(2512);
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
                TaskRow task;
                task.tdid = row.first;
                task.title = row.second + QStringLiteral(" +");
                task.firstDT = task.showDT = DateTime::encode(QDate(2025, 4, 1), QTime(9, 0));
                larkspur.dm.stores.tasks.SaveTask(task, ChangeOrigin::User);
            } else {
                larkspur.dm.stores.tasks.DeleteTask(rows[static_cast<size_t>(pick(static_cast<int>(rows.size())))].first, ChangeOrigin::User);
            }
        } else if (what < 7) {
            // The phone makes a to-do, or renames or deletes one it sees (which may be gone by then).
            if (pick(2) == 0) {
                phone.run({QStringLiteral("create-todo"), QStringLiteral("phone-%1").arg(step), QStringLiteral("Phone %1").arg(step)});
            } else {
                const QJsonArray items = phone.run({QStringLiteral("list")}).array();
                if (!items.isEmpty()) {
                    const QString uid = items.at(pick(static_cast<int>(items.size()))).toObject().value(QStringLiteral("uid")).toString();
                    if (pick(2) == 0)
                        phone.run({QStringLiteral("rename"), uid, QStringLiteral("Phone renamed %1").arg(step)});
                    else
                        phone.run({QStringLiteral("delete"), uid});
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
            QObject::connect(&crash, &QTimer::timeout, [&server] { server.kill(); });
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
    const QStringList onPhone = phoneTitles(phone);
    EXPECT_EQ(first.titles(), onPhone);
    EXPECT_EQ(second.titles(), onPhone);
    // Enough left at the end to have shown something: made on all three sides, renamed, conflicting.
    EXPECT_GE(onPhone.size(), 8) << onPhone.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(QSet<QString>(onPhone.begin(), onPhone.end()).size(), onPhone.size()) << "an item doubled: " << onPhone.join(QLatin1Char(',')).toStdString();
}
