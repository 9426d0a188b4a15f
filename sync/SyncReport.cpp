/*
 * Turns a SyncReport into the status line. A success says what moved; a network fault says since
 * when the server has been unreachable; any other fault is named. Local changes still waiting are
 * appended. Every text goes through the optional lookup, with its English text as the fallback.
 */
#include "sync/SyncReport.h"

#include <QLocale>

namespace {

QString timeText(const QDateTime& at)
{
    const QLocale locale;
    // Times from today show as the short time alone, and other days as short date and time, both
    // in the default locale.
    if (at.date() == QDate::currentDate())
        return locale.toString(at.time(), QLocale::ShortFormat);
    return locale.toString(at, QLocale::ShortFormat);
}

} // namespace

QString syncErrorText(const DavError& error, const SyncTextLookup& lookup)
{
    // The key is "SyncStatus" followed by davStatusName of the status.
    const QString key = QStringLiteral("SyncStatus") + davStatusName(error.status);
    QString reason = lookup ? lookup(key, davStatusText(error.status)) : davStatusText(error.status);
    if (error.status == DavStatus::UntrustedCertificate) {
        const QString english = QStringLiteral("(SHA-256 fingerprint %1)");
        // Only an untrusted certificate gets its fingerprint; %1 is filled after the lookup, so a
        // translation keeps the placeholder.
        reason += QLatin1Char(' ') + (lookup ? lookup(QStringLiteral("SyncFingerprint"), english) : english).arg(error.certificateFingerprint);
    }
    return reason;
}

QString syncStatusText(const SyncReport& report, const SyncTextLookup& lookup)
{
    auto text = [&lookup](const char* key, const char* english) {
        const QString fallback = QString::fromUtf8(english);
        return lookup ? lookup(QString::fromLatin1(key), fallback) : fallback;
    };
    auto changes = [&text](int count) {
        return count == 1 ? text("SyncChange1", "1 change") : text("SyncChangesN", "%1 changes").arg(count);
    };
    if (report.ok()) {
        if (report.sent == 0 && report.received == 0)
            return text("SyncNothingChanged", "Synchronised at %1: nothing changed").arg(timeText(report.finishedAt));
        return text("SyncDone", "Synchronised at %1: %2 sent, %3 received")
            .arg(timeText(report.finishedAt), changes(report.sent), QString::number(report.received));
    }
    // failingSince carries the first failure across runs; without it, this run's time stands.
    const QDateTime since = report.failingSince.isValid() ? report.failingSince : report.finishedAt;
    QString status;
    const DavStatus kind = report.error.status;
    if (kind == DavStatus::NotReachable || kind == DavStatus::TimedOut || kind == DavStatus::ConnectionLost) {
        status = text("SyncNotReachable", "Server not reachable since %1").arg(timeText(since));
    } else if (kind == DavStatus::NotConfigured) {
        // Returned alone, with no time and no waiting changes.
        return syncErrorText(report.error, lookup);
    } else {
        status = text("SyncFailed", "Synchronisation failed at %1: %2").arg(timeText(report.finishedAt), syncErrorText(report.error, lookup));
    }
    if (report.waiting > 0) {
        // For example, waiting 2 gives "; 2 changes wait".
        status += QStringLiteral("; ")
            + (report.waiting == 1 ? text("SyncWaits1", "1 change waits") : text("SyncWaitN", "%1 changes wait").arg(report.waiting));
    }
    return status;
}
