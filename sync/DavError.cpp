/*
 * Maps HTTP codes to DavStatus values, tells which failures are worth retrying and gives each
 * status a fixed name and an English sentence from one table. fromHttpStatus builds the errors,
 * while davStatusName and davStatusText look a status up through wordsOf.
 */
#include "sync/DavError.h"

bool DavError::transient() const
{
    // Only these four count as transient; e.g. 503 maps to ServerError and is transient, while 507
    // maps to InsufficientStorage and is not.
    switch (status) {
    case DavStatus::NotReachable:
    case DavStatus::TimedOut:
    case DavStatus::ConnectionLost:
    case DavStatus::ServerError:
        return true;
    default:
        return false;
    }
}

DavError DavError::fromHttpStatus(int code, const QString& detail)
{
    // HttpError is the default, so 3xx codes and unlisted 4xx codes such as 400 or 409 stay
    // HttpError; the code itself is always kept.
    DavError error{DavStatus::HttpError, code, detail, {}};
    if (code >= 200 && code < 300)
        error.status = DavStatus::Ok;
    else if (code == 401)
        error.status = DavStatus::Unauthorized;
    else if (code == 403)
        error.status = DavStatus::Forbidden;
    else if (code == 404 || code == 410)
        error.status = DavStatus::Gone;
    else if (code == 412)
        error.status = DavStatus::PreconditionFailed;
    else if (code == 507)
        error.status = DavStatus::InsufficientStorage;
    else if (code >= 500)
        error.status = DavStatus::ServerError;
    return error;
}

namespace {

struct StatusWords {
    DavStatus status;
    const char* name;
    const char* english;
};

// The name column matches the enumerator's spelling; the English column is the text shown for that
// status.
constexpr StatusWords Words[] = {
    {DavStatus::Ok, "Ok", "Done"},
    {DavStatus::NotReachable, "NotReachable", "The server is not reachable"},
    {DavStatus::TimedOut, "TimedOut", "The server did not answer in time"},
    {DavStatus::ConnectionLost, "ConnectionLost", "The connection to the server broke off"},
    {DavStatus::Unauthorized, "Unauthorized", "The server refused the user name or password"},
    {DavStatus::Forbidden, "Forbidden", "The server does not allow this"},
    {DavStatus::Gone, "Gone", "The calendar or address book is no longer on the server"},
    {DavStatus::PreconditionFailed, "PreconditionFailed", "The item was changed on the server meanwhile"},
    {DavStatus::ServerError, "ServerError", "The server reported an internal error"},
    {DavStatus::InsufficientStorage, "InsufficientStorage", "The server has no room left"},
    {DavStatus::UntrustedCertificate, "UntrustedCertificate", "The server's certificate is not trusted"},
    {DavStatus::TlsFailed, "TlsFailed", "A secure connection to the server could not be made"},
    {DavStatus::ResponseTooLarge, "ResponseTooLarge", "The server's answer was too large"},
    {DavStatus::ForeignRedirect, "ForeignRedirect", "The server redirected to another host"},
    {DavStatus::MalformedResponse, "MalformedResponse", "The server's answer could not be read"},
    {DavStatus::InvalidSyncToken, "InvalidSyncToken", "The server asked for a full synchronisation"},
    {DavStatus::HttpError, "HttpError", "The server refused the request"},
    {DavStatus::LocalStoreFailed, "LocalStoreFailed", "The local data could not be written"},
    {DavStatus::Cancelled, "Cancelled", "Synchronisation was cancelled"},
    {DavStatus::NotConfigured, "NotConfigured", "Synchronisation is not set up"},
};

// A linear search through the table; a status missing from it falls back to the first entry, Ok
// with "Done".
const StatusWords& wordsOf(DavStatus status)
{
    for (const StatusWords& words : Words) {
        if (words.status == status)
            return words;
    }
    return Words[0];
}

} // namespace

QString davStatusName(DavStatus status)
{
    return QString::fromLatin1(wordsOf(status).name);
}

QString davStatusText(DavStatus status)
{
    return QString::fromLatin1(wordsOf(status).english);
}
