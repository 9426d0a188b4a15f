#pragma once

#include <QString>

// What went wrong with a request to the calendar server, in terms a status line can name.
enum class DavStatus {
    Ok,
    NotReachable,         // refused, unknown host, no network
    TimedOut,             // no answer, or an answer too slow
    ConnectionLost,       // reset or cut off before the answer was whole
    Unauthorized,         // 401: user name or password refused
    Forbidden,            // 403
    Gone,                 // 404 / 410: the collection or item is not there
    PreconditionFailed,   // 412: changed on the server since we read it
    ServerError,          // 5xx
    InsufficientStorage,  // 507
    UntrustedCertificate, // TLS: a certificate nobody trusted; its fingerprint is in the error
    TlsFailed,            // TLS failed otherwise
    ResponseTooLarge,
    ForeignRedirect,      // redirected to another host or scheme
    MalformedResponse,    // not the XML or data a server must send, or hostile XML
    InvalidSyncToken,     // the server forgot our sync token: a full listing follows
    HttpError,            // any other HTTP failure
    LocalStoreFailed,     // the local side could not write
    Cancelled,
    NotConfigured,        // no server or no collection chosen
};

struct DavError {
    DavStatus status = DavStatus::Ok;
    int httpStatus = 0;
    QString detail;                 // technical detail for a log or a tooltip
    QString certificateFingerprint; // SHA-256, hex pairs joined by colons, for UntrustedCertificate

    bool ok() const { return status == DavStatus::Ok; }
    // Worth another try a little later (the server or the network may come back).
    bool transient() const;

    static DavError fromHttpStatus(int httpStatus, const QString& detail = {});
};

// The status's name ("NotReachable"), a key for its translated text.
QString davStatusName(DavStatus status);
// An English sentence for the status, for logs and as the fallback of a translated text.
QString davStatusText(DavStatus status);
