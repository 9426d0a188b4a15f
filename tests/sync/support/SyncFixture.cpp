/*
 * A test harness that joins a Radicale server holding one calendar, "tasks", a SqliteLocalSide on
 * a file in its own temporary folder and a SyncEngine between them. connect() builds the client,
 * local side and engine in that order, and sync() runs the engine to its finished signal in a
 * local event loop.
 */
#include "tests/sync/support/SyncFixture.h"

#include "tests/sync/support/PropertyMerge.h"

#include <QEventLoop>

SyncFixture::SyncFixture(bool tls) : server_(tls)
{
    // Ready only when the server started and the calendar was made.
    ready_ = server_.start() && server_.makeCalendar(QStringLiteral("tasks"), QStringLiteral("Tasks"), {QStringLiteral("VTODO"), QStringLiteral("VEVENT")});
}

DavServer SyncFixture::settings(const QUrl& base) const
{
    DavServer settings;
    settings.url = base;
    settings.user = RadicaleServer::user();
    settings.password = RadicaleServer::password();
    // Faults are meant to show at once; real use keeps the longer defaults.
    settings.timeoutMs = 5000;
    settings.deadlineMs = 20000;
    settings.attempts = 2;
    settings.firstRetryDelayMs = 20;
    return settings;
}

void SyncFixture::connect(const QUrl& base)
{
    connect(settings(base));
}

void SyncFixture::connect(const DavServer& settings)
{
    // The old engine holds references to the old client and local side, so it goes first; new ones
    // replace those only after it is gone.
    engine_.reset();
    base_ = settings.url;
    client_ = std::make_unique<DavClient>(settings);
    local_ = std::make_unique<SqliteLocalSide>(databasePath());
    engine_ = std::make_unique<SyncEngine>(*client_, *local_, mergeByProperty);
}

SyncReport SyncFixture::sync()
{
    return sync({calendar()});
}

SyncReport SyncFixture::sync(const std::vector<SyncTarget>& targets)
{
    QEventLoop loop;
    SyncReport report;
    // Connected before synchronise() starts, so a finished signal sent at any point is caught.
    const auto connection = QObject::connect(engine_.get(), &SyncEngine::finished, &loop, [&](const SyncReport& finished) {
        report = finished;
        loop.quit();
    });
    engine_->synchronise(targets);
    // When the engine has already finished inside synchronise(), the report is set and the loop is
    // not entered, because quit() had no running loop to end.
    if (engine_->running())
        loop.exec();
    QObject::disconnect(connection);
    return report;
}

QString todoText(const QString& uid, const QString& summary, const QString& extra)
{
    // extra goes just before END:VTODO, so each of its lines must end in CRLF, for example
    // "STATUS:COMPLETED\r\n".
    return QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Larkspur//Organizer//EN\r\nBEGIN:VTODO\r\n"
                          "UID:%1\r\nDTSTAMP:20260101T080000Z\r\nSUMMARY:%2\r\nDUE:20260301T090000Z\r\n%3END:VTODO\r\nEND:VCALENDAR\r\n")
        .arg(uid, summary, extra);
}
