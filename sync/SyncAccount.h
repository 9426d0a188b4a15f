#pragma once

#include "sync/DavServer.h"
#include "sync/SyncTarget.h"

#include <QString>

#include <vector>

// What the user chose to synchronise: the server without its password (that lives in the
// secret store) and the collections taken from it.
struct SyncAccount {
    DavServer server;
    std::vector<SyncTarget> targets;

    // A server and at least one collection: synchronisation is switched on.
    bool configured() const { return !server.url.host().isEmpty() && !targets.empty(); }
    // The password's name in the secret store: one per user and server.
    QString secretKey() const;
};

// The chosen collections as one line of the settings file and back; entries the line cannot
// name are left out.
QString targetsToText(const std::vector<SyncTarget>& targets);
std::vector<SyncTarget> targetsFromText(const QString& text);
