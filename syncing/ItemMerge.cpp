/*
 * Merges one item three ways in UTF-8. The contact merge is used when the remote text starts with
 * BEGIN:VCARD (case and leading blanks ignored), and the calendar merge otherwise.
 */
#include "syncing/ItemMerge.h"

#include "formats/Merge.h"

MergeOutcome MergeItem(const QString& base, const QString& local, const QString& remote)
{
    const QByteArray baseBytes = base.toUtf8();
    const QByteArray localBytes = local.toUtf8();
    const QByteArray remoteBytes = remote.toUtf8();
    const bool contact = remote.trimmed().startsWith(QLatin1String("BEGIN:VCARD"), Qt::CaseInsensitive);
    const Formats::Merged merged = contact ? Formats::MergeContact(baseBytes, localBytes, remoteBytes)
                                           : Formats::MergeCalendarItem(baseBytes, localBytes, remoteBytes);
    return {QString::fromUtf8(merged.text), QString::fromUtf8(merged.conflictCopy)};
}
