#pragma once

#include <QString>
#include <QUrl>

enum class CollectionKind { Calendar, AddressBook };

// A collection to synchronise; its URL as text is its key on the local side.
struct SyncTarget {
    QUrl url;
    CollectionKind kind = CollectionKind::Calendar;
    bool supportsSyncToken = true; // as discovery found; the engine falls back when refused

    QString key() const { return url.toString(QUrl::FullyEncoded); }
};
