/*
 * Keeps account passwords for one service name through QtKeychain jobs, each call answering
 * through its callback. session_ holds a password in memory from store until the keychain write
 * succeeds, and keeps it after a failed write until forget; read looks there before the keychain,
 * and forget drops it.
 */
#include "sync/SecretStore.h"

#include <qt6keychain/keychain.h>

SecretStore::SecretStore(QString service, QObject* parent) : QObject(parent), service_(std::move(service)) {}

void SecretStore::store(const QString& account, const QString& password, std::function<void(const Result&)> done)
{
    // Readers meanwhile (a synchronisation started by the same OK) get it from memory.
    session_.insert(account, password);
    auto* job = new QKeychain::WritePasswordJob(service_, this);
    job->setKey(account);
    job->setTextData(password);
    connect(job, &QKeychain::Job::finished, this, [this, account, password, done = std::move(done)](QKeychain::Job* finished) {
        if (finished->error() == QKeychain::NoError) {
            // Once the keychain has it, reads go to the keychain instead of memory.
            session_.remove(account);
            done({Outcome::Stored, password, {}});
            return;
        }
        // The password stays in session_, so later reads return it as SessionOnly until forget or
        // program end.
        done({Outcome::SessionOnly, password, finished->errorString()});
    });
    job->start();
}

void SecretStore::read(const QString& account, std::function<void(const Result&)> done)
{
    if (const auto kept = session_.constFind(account); kept != session_.constEnd()) {
        // Answered later all the same, as every other call is.
        QMetaObject::invokeMethod(this, [done = std::move(done), password = *kept] { done({Outcome::SessionOnly, password, {}}); },
                                  Qt::QueuedConnection);
        return;
    }
    auto* job = new QKeychain::ReadPasswordJob(service_, this);
    job->setKey(account);
    connect(job, &QKeychain::Job::finished, this, [done = std::move(done)](QKeychain::Job* finished) {
        // The cast holds because only a ReadPasswordJob is connected here.
        auto* reading = static_cast<QKeychain::ReadPasswordJob*>(finished);
        switch (reading->error()) {
        case QKeychain::NoError:
            done({Outcome::Found, reading->textData(), {}});
            break;
        case QKeychain::EntryNotFound:
            done({Outcome::NotFound, {}, {}});
            break;
        default:
            // A store that cannot be used yields SessionOnly with no password, only the store's
            // message.
            done({Outcome::SessionOnly, {}, reading->errorString()});
            break;
        }
    });
    job->start();
}

void SecretStore::forget(const QString& account, std::function<void(const Result&)> done)
{
    // Dropped from memory at once, whatever the keychain then answers.
    session_.remove(account);
    auto* job = new QKeychain::DeletePasswordJob(service_, this);
    job->setKey(account);
    connect(job, &QKeychain::Job::finished, this, [done = std::move(done)](QKeychain::Job* finished) {
        switch (finished->error()) {
        case QKeychain::NoError:
            done({Outcome::Forgotten, {}, {}});
            break;
        // NotFound even when a memory copy was just removed.
        case QKeychain::EntryNotFound:
            done({Outcome::NotFound, {}, {}});
            break;
        default:
            done({Outcome::SessionOnly, {}, finished->errorString()});
            break;
        }
    });
    job->start();
}
