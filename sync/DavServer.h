#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// Where and how to reach one server: plain values the caller keeps in its settings.
struct DavServer {
    QUrl url;                // as the user typed it: a host, a principal or a collection
    QString user;
    QString password;
    // SHA-256 fingerprints of certificates the user chose to trust for this server.
    QStringList trustedCertificates;

    int timeoutMs = 30'000;               // no byte moved for this long: timed out
    int deadlineMs = 300'000;             // one request never takes longer than this
    qint64 maxResponseBytes = 64ll << 20; // larger answers are refused, never held
    int attempts = 3;                     // tries of one request while the fault looks passing
    int firstRetryDelayMs = 1'000;        // doubled before each further try
    int parallelRequests = 4;             // uploads in flight at once
};
