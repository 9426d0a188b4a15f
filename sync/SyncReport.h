#pragma once

#include "sync/DavError.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

// The outcome of one synchronisation in plain numbers, for the status line.
struct SyncReport {
    DavError error;          // the first fault; Ok when every collection went through
    QDateTime finishedAt;
    int sent = 0;            // local changes the server took
    int received = 0;        // server changes applied here
    int conflicts = 0;       // conflicting copies made
    int waiting = 0;         // local changes still waiting for the server
    QDateTime failingSince;  // when synchronisation began to fail; invalid after a success
    quint64 requests = 0;    // HTTP requests this synchronisation sent
    QStringList failedCollections;

    bool ok() const { return error.ok(); }
};

// Looks up a text by key; gets the English text to fall back on.
using SyncTextLookup = std::function<QString(const QString& key, const QString& english)>;

// "Synchronised at 14:02: 3 changes sent, 5 received", "Server not reachable since 13:45;
// 2 changes wait". Keys: SyncDone, SyncNothingChanged, SyncChange1, SyncChangesN, SyncWaits1,
// SyncWaitN, SyncNotReachable, SyncFailed, SyncFingerprint, and SyncStatus<name> per DavStatus.
QString syncStatusText(const SyncReport& report, const SyncTextLookup& lookup = {});
// What went wrong, in words: "The server's certificate is not trusted (SHA-256 fingerprint …)".
QString syncErrorText(const DavError& error, const SyncTextLookup& lookup = {});
