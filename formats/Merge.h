#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Three versions of one item merged property by property: base as last synchronised, local as
// it is here now, remote as the server holds it now. A property changed on one side only takes
// that side; changed on both to different values, the remote one wins and the local version
// comes back as a conflicting copy: an item of its own with a new UID, marked in its summary
// (its name, for a contact), so that nothing typed is lost. Bookkeeping (DTSTAMP,
// LAST-MODIFIED, SEQUENCE, REV) takes the later side and raises no conflict.
namespace Formats {

struct Merged {
    QByteArray text;
    QByteArray conflictCopy;  // empty when nothing conflicted
    bool operator==(const Merged&) const = default;
};

inline const QString DefaultConflictMark = QStringLiteral("(conflicting copy)");

// One VCALENDAR each (an item with its changed occurrences and zones). An empty or unreadable
// base counts as unknown: what only one side has is taken from it, what both have differently
// is a conflict.
Merged MergeCalendarItem(QByteArrayView base, QByteArrayView local, QByteArrayView remote,
                         const QString& conflictMark = DefaultConflictMark);
// One VCARD each.
Merged MergeContact(QByteArrayView base, QByteArrayView local, QByteArrayView remote,
                    const QString& conflictMark = DefaultConflictMark);

}  // namespace Formats
