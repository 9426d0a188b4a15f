#pragma once

#include "sync/DavError.h"
#include "sync/SyncTarget.h"

#include <QString>
#include <QUrl>

#include <vector>

// A calendar or address book the server offers.
struct DavCollection {
    QUrl url;
    CollectionKind kind = CollectionKind::Calendar;
    QString displayName;
    bool holdsTodos = false;  // VTODO among its supported components
    bool holdsEvents = false; // VEVENT among them
    bool supportsSyncToken = false; // offers RFC 6578 synchronisation
};

// What discovery found of the user's account on a server.
struct DavAccount {
    DavError error;
    QUrl principal;
    std::vector<QUrl> calendarHomes;
    std::vector<QUrl> addressBookHomes;
    std::vector<DavCollection> collections; // calendars with to-dos or events, and address books
};
