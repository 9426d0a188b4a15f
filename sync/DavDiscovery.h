#pragma once

#include "sync/DavClient.h"
#include "sync/DavError.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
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

struct DavAccount {
    DavError error;
    QUrl principal;
    std::vector<QUrl> calendarHomes;
    std::vector<QUrl> addressBookHomes;
    std::vector<DavCollection> collections; // calendars with to-dos or events, and address books
};

// Finds the user's collections from what the user typed: a bare host goes through
// /.well-known/caldav and /carddav, a principal or home URL is asked directly.
class DavDiscovery : public QObject {
    Q_OBJECT
public:
    DavDiscovery(DavClient& client, QObject* parent = nullptr);

    void discover(std::function<void(const DavAccount&)> done);

private:
    void findPrincipal(std::vector<QUrl> candidates);
    void readHomes();
    void listHomes(std::vector<std::pair<QUrl, CollectionKind>> homes);
    void finish();

    DavClient& client_;
    DavAccount account_;
    std::function<void(const DavAccount&)> done_;
    DavError firstError_;
};
