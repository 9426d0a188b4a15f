#pragma once

#include "sync/DavClient.h"
#include "sync/SyncEngine.h"
#include "tests/sync/support/RadicaleServer.h"
#include "tests/sync/support/SqliteLocalSide.h"

#include <QTemporaryDir>

#include <memory>

// A Radicale server with one calendar, the organizer's local side on a file of its own and a
// synchronisation engine between them.
class SyncFixture {
public:
    explicit SyncFixture(bool tls = false);

    bool ready() const { return ready_; }
    RadicaleServer& server() { return server_; }
    // The calendar on the server itself, for the other device.
    QUrl calendarUrl() const { return server_.url(QStringLiteral("/alice/tasks/")); }
    // The calendar as the engine reaches it: through the base given to connect().
    SyncTarget calendar() const { return {base_.resolved(QUrl(QStringLiteral("/alice/tasks/"))), CollectionKind::Calendar, true}; }
    QString key() const { return calendar().key(); }

    // Settings as the user would enter them, pointed at base (the server or a proxy before it).
    DavServer settings(const QUrl& base) const;
    // A client, local side and engine; a second call gives a new engine on the same file, as a
    // restarted program would have.
    void connect(const QUrl& base);
    void connect(const DavServer& settings);

    DavClient& client() { return *client_; }
    SqliteLocalSide& local() { return *local_; }
    SyncEngine& engine() { return *engine_; }

    // One whole synchronisation of the calendar (or the given collections).
    SyncReport sync();
    SyncReport sync(const std::vector<SyncTarget>& targets);

    QString databasePath() const { return dir_.filePath(QStringLiteral("local.sqlite")); }

private:
    QTemporaryDir dir_;
    RadicaleServer server_;
    bool ready_ = false;
    QUrl base_;
    std::unique_ptr<SqliteLocalSide> local_;
    std::unique_ptr<DavClient> client_;
    std::unique_ptr<SyncEngine> engine_;
};

// A small iCalendar to-do or event as this organizer would write it.
QString todoText(const QString& uid, const QString& summary, const QString& extra = {});
