/*
 * Runs one synchronisation. run reads the password from the secret store asynchronously; runWith
 * then points the client at the server with that password and builds a fresh engine, whose
 * finished signal answers done. done_ is moved out before it is called, so each run answers at
 * most once and the answer may start a new run.
 */
#include "sync/SyncSession.h"

#include "sync/DavTransport.h"
#include "sync/SecretStore.h"

SyncSession::SyncSession(SecretStore& secrets, LocalSide& local, MergeFunction merge, QObject* parent)
    : QObject(parent), secrets_(secrets), local_(local), merge_(std::move(merge))
{
}

SyncSession::~SyncSession()
{
    // The engine refers to the client.
    engine_.reset();
}

void SyncSession::setAccount(SyncAccount account)
{
    account_ = std::move(account);
}

void SyncSession::run(std::function<void(const SyncReport&)> done)
{
    // A call made during a run is dropped, and its done is never called.
    if (running_)
        return;
    running_ = true;
    done_ = std::move(done);
    if (!account_.configured()) {
        // Queued, so the answer comes later, just as it does with a configured account.
        QMetaObject::invokeMethod(this, [this] {
            running_ = false;
            SyncReport report;
            report.error = {DavStatus::NotConfigured, 0, {}, {}};
            report.finishedAt = QDateTime::currentDateTime();
            if (auto answer = std::move(done_))
                answer(report);
        }, Qt::QueuedConnection);
        return;
    }
    // The account may change while the secret store answers: the run keeps the one it began with.
    secrets_.read(account_.secretKey(), [this, account = account_](const SecretStore::Result& secret) {
        // Ignored unless this run is still under way.
        if (!running_)
            return;
        account_ = account;
        runWith(secret.password);
    });
}

void SyncSession::runWith(const QString& password)
{
    DavServer server = account_.server;
    server.password = password;
    // The failure time of the engine about to be replaced carries over to the new one.
    if (engine_)
        failingSince_ = engine_->lastReport().failingSince;
    // The old engine refers to the client, so it goes before the client's server changes.
    engine_.reset();
    // The client is built once and afterwards only given the new server.
    if (client_)
        client_->transport().setServer(server);
    else
        client_ = std::make_unique<DavClient>(server);
    engine_ = std::make_unique<SyncEngine>(*client_, local_, merge_);
    engine_->setFailingSince(failingSince_);
    connect(engine_.get(), &SyncEngine::finished, this, [this](const SyncReport& report) {
        running_ = false;
        if (auto answer = std::move(done_))
            answer(report);
    });
    engine_->synchronise(account_.targets);
}
