// Synchronising to-dos with a Radicale server, beside vdirsyncer doing the same against the same
// server in the same run, the two taking turns round after round (requests counted from the
// server's own log):
// - the first upload of SYNC_BENCH_UPLOAD_ITEMS (default 2 000), each client into a fresh server;
// - a synchronisation that finds nothing changed over SYNC_BENCH_ITEMS (default 10 000), on a
//   collection written straight into the server's storage, after each client's first download.
// Radicale 3.1.8 checks a new item's UID by reading every item it stores, so an upload of n
// items costs it n²/2 item reads whoever sends them: 10 000 take it about an hour per client.
// SYNC_BENCH_UID_INDEX=1 uploads into Radicale with its storage as bench/radicale_uid_index.py
// changes it (UIDs looked up in an index), where 10 000 take minutes.
#include "sync/DavTransport.h"
#include "sync/SyncEngine.h"
#include "tests/sync/support/PropertyMerge.h"
#include "tests/sync/support/RadicaleServer.h"
#include "tests/sync/support/SqliteLocalSide.h"
#include "tests/sync/support/Vdirsyncer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

int setting(const char* name, int fallback)
{
    const int value = qEnvironmentVariableIntValue(name);
    return value > 0 ? value : fallback;
}

const int UploadItems = setting("SYNC_BENCH_UPLOAD_ITEMS", 2000);
const int UnchangedItems = setting("SYNC_BENCH_ITEMS", 10000);
const int Rounds = setting("SYNC_BENCH_ROUNDS", 3);
const bool UidIndex = qEnvironmentVariableIntValue("SYNC_BENCH_UID_INDEX") > 0;

QString todo(int i)
{
    return QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Larkspur//Organizer//EN\r\nBEGIN:VTODO\r\n"
                          "UID:task-%1\r\nDTSTAMP:20260101T080000Z\r\nSUMMARY:Task number %1\r\nDESCRIPTION:Something to do\\, "
                          "written out\r\nDUE:20260301T090000Z\r\nRRULE:FREQ=WEEKLY\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\n"
                          "DESCRIPTION:Task number %1\r\nTRIGGER;RELATED=END:PT0S\r\nEND:VALARM\r\nEND:VTODO\r\nEND:VCALENDAR\r\n")
        .arg(i);
}

QString uid(int i)
{
    return QStringLiteral("task-%1").arg(i);
}

// A server started for the caller, with the given calendars of to-dos.
std::unique_ptr<RadicaleServer> startServer(const QStringList& calendars, bool uidIndex = false)
{
    auto server = std::make_unique<RadicaleServer>();
    server->setLogRequests(true);
    if (uidIndex)
        server->setStorageModule(QStringLiteral("radicale_uid_index"), QStringLiteral(LARKSPUR_SOURCE_DIR "/bench"));
    bool ok = server->start();
    for (const QString& name : calendars)
        ok = ok && server->makeCalendar(name, name, {QStringLiteral("VTODO")});
    if (!ok) {
        std::fprintf(stderr, "Radicale did not start: %s\n", qPrintable(server->log()));
        return nullptr;
    }
    server->takeOutput();
    return server;
}

QString collectionFolder(const RadicaleServer& server, const QString& calendar)
{
    return server.storagePath() + QStringLiteral("/collection-root/") + RadicaleServer::user() + QLatin1Char('/') + calendar;
}

// Items the server holds in a calendar, counted in its storage.
int storedItems(const RadicaleServer& server, const QString& calendar)
{
    return static_cast<int>(QDir(collectionFolder(server, calendar)).entryList({QStringLiteral("*.ics")}, QDir::Files).size());
}

int requestsSeen(RadicaleServer& server)
{
    return static_cast<int>(server.takeOutput().count(QLatin1String(" request for ")));
}

// This organizer's synchronisation of one calendar, its side on a SQLite file.
class OurClient {
public:
    explicit OurClient(const RadicaleServer& server, const QString& calendar)
        : local_(dir_.filePath(QStringLiteral("local.sqlite"))),
          target_{server.url(QStringLiteral("/%1/%2/").arg(RadicaleServer::user(), calendar)), CollectionKind::Calendar, true}
    {
        DavServer settings;
        settings.url = server.url();
        settings.user = RadicaleServer::user();
        settings.password = RadicaleServer::password();
        client_ = std::make_unique<DavClient>(settings);
        engine_ = std::make_unique<SyncEngine>(*client_, local_, mergeByProperty);
    }

    SqliteLocalSide& local() { return local_; }
    QString key() const { return target_.key(); }

    SyncReport sync()
    {
        QEventLoop loop;
        SyncReport report;
        QObject::connect(engine_.get(), &SyncEngine::finished, &loop, [&](const SyncReport& done) {
            report = done;
            loop.quit();
        });
        engine_->synchronise({target_});
        if (engine_->running())
            loop.exec();
        QObject::disconnect(engine_.get(), &SyncEngine::finished, &loop, nullptr);
        return report;
    }

private:
    QTemporaryDir dir_;
    SqliteLocalSide local_;
    SyncTarget target_;
    std::unique_ptr<DavClient> client_;
    std::unique_ptr<SyncEngine> engine_;
};

// vdirsyncer keeping a folder in step with one calendar.
std::unique_ptr<Vdirsyncer> makeVdirsyncer(const RadicaleServer& server, const QString& calendar)
{
    return std::make_unique<Vdirsyncer>(server.url(QStringLiteral("/%1/%2/").arg(RadicaleServer::user(), calendar)),
                                        Vdirsyncer::Kind::Calendar, RadicaleServer::user(), RadicaleServer::password());
}

// Seconds of every round, by benchmark name, for the summary at the end.
std::map<std::string, std::vector<double>> seconds;

void measured(benchmark::State& state, const char* name, double elapsed, int requests, int items)
{
    state.SetIterationTime(elapsed);
    state.counters["requests"] = requests;
    state.counters["items"] = items;
    seconds[name].push_back(elapsed);
}

// ---- First upload: a fresh server for each client and round.

void uploadOurs(benchmark::State& state)
{
    for (auto _ : state) {
        auto server = startServer({QStringLiteral("upload")}, UidIndex);
        if (!server) {
            state.SkipWithError("Radicale did not start");
            return;
        }
        OurClient ours(*server, QStringLiteral("upload"));
        std::vector<std::pair<QString, QString>> items;
        for (int i = 0; i < UploadItems; ++i)
            items.emplace_back(uid(i), todo(i));
        ours.local().editAll(ours.key(), items);
        QElapsedTimer timer;
        timer.start();
        const SyncReport report = ours.sync();
        const double elapsed = timer.nsecsElapsed() / 1e9;
        if (!report.ok() || report.waiting != 0 || report.sent != UploadItems
            || storedItems(*server, QStringLiteral("upload")) != UploadItems) {
            state.SkipWithError(qPrintable(QStringLiteral("upload incomplete: %1 sent, %2 stored %3")
                                               .arg(report.sent)
                                               .arg(storedItems(*server, QStringLiteral("upload")))
                                               .arg(report.error.detail)));
            return;
        }
        measured(state, "upload ours", elapsed, requestsSeen(*server), UploadItems);
    }
}

void uploadVdirsyncer(benchmark::State& state)
{
    for (auto _ : state) {
        auto server = startServer({QStringLiteral("upload")}, UidIndex);
        if (!server) {
            state.SkipWithError("Radicale did not start");
            return;
        }
        const std::unique_ptr<Vdirsyncer> device = makeVdirsyncer(*server, QStringLiteral("upload"));
        for (int i = 0; i < UploadItems; ++i)
            device->write(uid(i), todo(i));
        QElapsedTimer timer;
        timer.start();
        const bool ok = device->sync();
        const double elapsed = timer.nsecsElapsed() / 1e9;
        if (!ok || storedItems(*server, QStringLiteral("upload")) != UploadItems) {
            state.SkipWithError(qPrintable(QStringLiteral("vdirsyncer's upload incomplete: ") + device->log().right(500)));
            return;
        }
        measured(state, "upload vdirsyncer", elapsed, requestsSeen(*server), UploadItems);
    }
}

// ---- Nothing changed: one server whose two calendars are written straight into its storage,
// one file per item as Radicale keeps them, each client then downloads its own once.

struct Unchanged {
    std::unique_ptr<RadicaleServer> server;
    std::unique_ptr<OurClient> ours;
    std::unique_ptr<Vdirsyncer> device;

    bool start()
    {
        server = startServer({QStringLiteral("ours"), QStringLiteral("theirs")});
        if (!server)
            return false;
        for (const QString& calendar : {QStringLiteral("ours"), QStringLiteral("theirs")}) {
            const QDir folder(collectionFolder(*server, calendar));
            for (int i = 0; i < UnchangedItems; ++i) {
                QFile file(folder.filePath(uid(i) + QStringLiteral(".ics")));
                if (!file.open(QIODevice::WriteOnly) || file.write(todo(i).toUtf8()) < 0)
                    return false;
            }
        }
        // Radicale reads every item once to fill its cache, minutes for 10 000 on a busy
        // machine with no byte sent meanwhile; a server in use has done so long before.
        for (const QString& calendar : {QStringLiteral("ours"), QStringLiteral("theirs")}) {
            if (server->request("GET", QStringLiteral("/%1/%2/").arg(RadicaleServer::user(), calendar)) != 200)
                return false;
        }
        ours = std::make_unique<OurClient>(*server, QStringLiteral("ours"));
        device = makeVdirsyncer(*server, QStringLiteral("theirs"));
        const SyncReport first = ours->sync();
        if (!first.ok() || first.received != UnchangedItems || !device->sync() || device->texts().size() != UnchangedItems) {
            std::fprintf(stderr, "first download incomplete: %d received (%s), %d files\n%s\n", first.received,
                         qPrintable(first.error.detail), static_cast<int>(device->texts().size()), qPrintable(device->log().right(500)));
            return false;
        }
        server->takeOutput();
        return true;
    }
};

std::unique_ptr<Unchanged> unchangedRun;
bool unchangedStarted = false;

// Made when the first of its rounds runs, after the uploads.
Unchanged* unchangedSetup()
{
    if (!unchangedStarted) {
        unchangedStarted = true;
        unchangedRun = std::make_unique<Unchanged>();
        if (!unchangedRun->start())
            unchangedRun.reset();
    }
    return unchangedRun.get();
}

// Each iteration one measured synchronisation over the unchanged collections; `run` answers
// what went wrong, nothing when it synchronised without a change.
void measureUnchanged(benchmark::State& state, const char* label, const std::function<QString(Unchanged&)>& run)
{
    Unchanged* const unchanged = unchangedSetup();
    if (!unchanged) {
        state.SkipWithError("no collection to synchronise");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const QString failure = run(*unchanged);
        const double elapsed = timer.nsecsElapsed() / 1e9;
        if (!failure.isEmpty()) {
            state.SkipWithError(qPrintable(failure));
            return;
        }
        measured(state, label, elapsed, requestsSeen(*unchanged->server), UnchangedItems);
    }
}

void unchangedOurs(benchmark::State& state)
{
    measureUnchanged(state, "unchanged ours", [](Unchanged& unchanged) {
        const SyncReport report = unchanged.ours->sync();
        return report.ok() && report.sent == 0 && report.received == 0 && report.waiting == 0
                   ? QString()
                   : QStringLiteral("not a synchronisation without changes: ") + report.error.detail;
    });
}

void unchangedVdirsyncer(benchmark::State& state)
{
    measureUnchanged(state, "unchanged vdirsyncer", [](Unchanged& unchanged) {
        return unchanged.device->sync() ? QString()
                                        : QStringLiteral("vdirsyncer failed: ") + unchanged.device->log().right(500);
    });
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Every round's ratio (the two clients' turns of one round), then the median ones.
void summarise(const char* ours, const char* theirs, int items)
{
    const std::vector<double>& a = seconds[ours];
    const std::vector<double>& b = seconds[theirs];
    if (a.empty() || a.size() != b.size())
        return;
    std::printf("%s / %s, %d items:", ours, theirs, items);
    std::vector<double> ratios;
    for (size_t i = 0; i < a.size(); ++i) {
        ratios.push_back(a[i] / b[i]);
        std::printf(" %.3f/%.3f s = %.2fx;", a[i], b[i], ratios.back());
    }
    std::printf(" medians %.3f/%.3f s = %.2fx, median ratio %.2fx\n", median(a), median(b), median(a) / median(b), median(ratios));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Registered in turns, so that a machine whose load drifts weighs on both clients alike.
    for (int round = 0; round < Rounds; ++round) {
        benchmark::RegisterBenchmark("BM_FirstUpload_Larkspur", uploadOurs)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
        benchmark::RegisterBenchmark("BM_FirstUpload_Vdirsyncer", uploadVdirsyncer)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
    }
    for (int round = 0; round < Rounds; ++round) {
        benchmark::RegisterBenchmark("BM_NothingChanged_Larkspur", unchangedOurs)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_NothingChanged_Vdirsyncer", unchangedVdirsyncer)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    if (UidIndex)
        std::printf("Uploads into Radicale with UIDs looked up in an index (bench/radicale_uid_index.py).\n");
    summarise("upload ours", "upload vdirsyncer", UploadItems);
    summarise("unchanged ours", "unchanged vdirsyncer", UnchangedItems);
    benchmark::Shutdown();
    unchangedRun.reset();
    return 0;
}
