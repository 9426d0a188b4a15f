// Synchronising 10 000 to-dos (SYNC_BENCH_ITEMS) with a Radicale server: the first upload, then a synchronisation
// that finds nothing changed, each beside vdirsyncer doing the same against the same server in
// the same run (requests counted from the server's own log).
#include "bench/RatioReporter.h"
#include "sync/DavTransport.h"
#include "sync/SyncEngine.h"
#include "tests/sync/support/PropertyMerge.h"
#include "tests/sync/support/RadicaleServer.h"
#include "tests/sync/support/SqliteLocalSide.h"
#include "tests/sync/support/Vdirsyncer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

// SYNC_BENCH_ITEMS sets another count, for a quick look on a busy machine.
const int Items = qEnvironmentVariableIntValue("SYNC_BENCH_ITEMS") > 0 ? qEnvironmentVariableIntValue("SYNC_BENCH_ITEMS") : 10000;

QString todo(int i)
{
    return QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Larkspur//Organizer//EN\r\nBEGIN:VTODO\r\n"
                          "UID:task-%1\r\nDTSTAMP:20260101T080000Z\r\nSUMMARY:Task number %1\r\nDESCRIPTION:Something to do\\, "
                          "written out\r\nDUE:20260301T090000Z\r\nRRULE:FREQ=WEEKLY\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\n"
                          "DESCRIPTION:Task number %1\r\nTRIGGER;RELATED=END:PT0S\r\nEND:VALARM\r\nEND:VTODO\r\nEND:VCALENDAR\r\n")
        .arg(i);
}

// One server with a calendar for each client; this organizer's side on a SQLite file.
struct Setup {
    RadicaleServer server;
    QTemporaryDir dir;
    std::unique_ptr<SqliteLocalSide> local;
    std::unique_ptr<DavClient> client;
    std::unique_ptr<SyncEngine> engine;
    std::unique_ptr<Vdirsyncer> device;
    SyncTarget ours;

    bool start()
    {
        server.setLogRequests(true);
        if (!server.start() || !server.makeCalendar(QStringLiteral("ours"), QStringLiteral("Ours"), {QStringLiteral("VTODO")})
            || !server.makeCalendar(QStringLiteral("theirs"), QStringLiteral("Theirs"), {QStringLiteral("VTODO")})) {
            std::fprintf(stderr, "Radicale did not start: %s\n", qPrintable(server.log()));
            return false;
        }
        DavServer settings;
        settings.url = server.url();
        settings.user = RadicaleServer::user();
        settings.password = RadicaleServer::password();
        local = std::make_unique<SqliteLocalSide>(dir.filePath(QStringLiteral("local.sqlite")));
        client = std::make_unique<DavClient>(settings);
        engine = std::make_unique<SyncEngine>(*client, *local, mergeByProperty);
        ours = {server.url(QStringLiteral("/alice/ours/")), CollectionKind::Calendar, true};
        device = std::make_unique<Vdirsyncer>(server.url(QStringLiteral("/alice/theirs/")), Vdirsyncer::Kind::Calendar,
                                              RadicaleServer::user(), RadicaleServer::password());
        std::vector<std::pair<QString, QString>> items;
        for (int i = 0; i < Items; ++i) {
            items.emplace_back(QStringLiteral("task-%1").arg(i), todo(i));
            device->write(QStringLiteral("task-%1").arg(i), todo(i));
        }
        local->editAll(ours.key(), items);
        server.takeOutput();
        return true;
    }

    SyncReport sync()
    {
        QEventLoop loop;
        SyncReport report;
        QObject::connect(engine.get(), &SyncEngine::finished, &loop, [&](const SyncReport& done) {
            report = done;
            loop.quit();
        });
        engine->synchronise({ours});
        if (engine->running())
            loop.exec();
        QObject::disconnect(engine.get(), &SyncEngine::finished, &loop, nullptr);
        return report;
    }

    // Requests the server received since the last call.
    int requestsSeen() { return static_cast<int>(server.takeOutput().count(QLatin1String(" request for "))); }
};

std::unique_ptr<Setup> setup;

void measureOurs(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const SyncReport report = setup->sync();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        if (!report.ok() || report.waiting != 0) {
            state.SkipWithError(qPrintable(QStringLiteral("synchronisation failed: ") + report.error.detail));
            return;
        }
        state.counters["requests"] = setup->requestsSeen();
        state.counters["sent"] = report.sent;
        state.counters["items"] = Items;
    }
}

void measureVdirsyncer(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (!setup->device->sync()) {
            state.SkipWithError(qPrintable(QStringLiteral("vdirsyncer failed: ") + setup->device->log().right(500)));
            return;
        }
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        state.counters["requests"] = setup->requestsSeen();
        state.counters["items"] = Items;
    }
}

void BM_FirstUpload_Larkspur(benchmark::State& state)
{
    measureOurs(state);
}
BENCHMARK(BM_FirstUpload_Larkspur)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FirstUpload_Vdirsyncer(benchmark::State& state)
{
    measureVdirsyncer(state);
}
BENCHMARK(BM_FirstUpload_Vdirsyncer)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Both first take one synchronisation that settles what the upload left (our own uploads
// reported back to us; vdirsyncer's status of the new items), then one with nothing changed.
void BM_NothingChanged_Larkspur(benchmark::State& state)
{
    setup->sync();
    setup->requestsSeen();
    measureOurs(state);
}
BENCHMARK(BM_NothingChanged_Larkspur)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_NothingChanged_Vdirsyncer(benchmark::State& state)
{
    setup->device->sync();
    setup->requestsSeen();
    measureVdirsyncer(state);
}
BENCHMARK(BM_NothingChanged_Vdirsyncer)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    setup = std::make_unique<Setup>();
    if (!setup->start())
        return 1;
    RatioReporter reporter({{"BM_FirstUpload_Larkspur/iterations:1/manual_time", "BM_FirstUpload_Vdirsyncer/iterations:1/manual_time"},
                            {"BM_NothingChanged_Larkspur/iterations:1/manual_time", "BM_NothingChanged_Vdirsyncer/iterations:1/manual_time"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    setup.reset();
    return 0;
}
