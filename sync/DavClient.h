#pragma once

#include "sync/DavError.h"
#include "sync/DavMultistatus.h"
#include "sync/DavServer.h"
#include "sync/SyncTarget.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <vector>

class DavTransport;
struct HttpResponse;

// An item of a collection as a listing names it: its path on the server and its version.
struct DavItemTag {
    QString href; // decoded path
    QString etag;
};

struct DavItem {
    QString href;
    QString etag;
    QString data; // the iCalendar or vCard text
};

struct DavCollectionTags {
    DavError error;
    QString ctag;
    QString syncToken;
};

// What changed in a collection since a sync token (all members for an empty token).
struct DavChanges {
    DavError error;   // InvalidSyncToken when the server no longer knows the token
    QString syncToken;
    std::vector<DavItemTag> changed;
    QStringList removed;
    bool truncated = false; // the server sent a part: ask again from syncToken
};

struct DavListing {
    DavError error;
    std::vector<DavItemTag> items;
};

struct DavFetched {
    DavError error;
    std::vector<DavItem> items;
    QStringList missing; // asked for, not there any more
};

struct DavWritten {
    DavError error;
    QString etag;
    // Set when the server stored something other than what was sent (it gave no ETag): its text.
    QString storedData;
};

// How a write guards against changes made by others meanwhile.
struct DavPrecondition {
    QString ifMatch;        // the ETag the item must still have
    bool ifNoneMatch = false; // the item must not exist yet

    static DavPrecondition matching(const QString& etag) { return {etag, false}; }
    static DavPrecondition absent() { return {{}, true}; }
};

// The requests of WebDAV, CalDAV and CardDAV that synchronisation needs, on one server.
// Every call returns at once; its callback runs later on this thread, never once the context
// object is gone.
class DavClient : public QObject {
    Q_OBJECT
public:
    explicit DavClient(DavServer server, QObject* parent = nullptr);
    ~DavClient() override;

    DavTransport& transport() { return *transport_; }
    const DavServer& server() const;
    // A URL on this server for a decoded path.
    QUrl urlOf(const QString& path) const;

    // PROPFIND of any properties: the parsed 207 answer goes to the callback as responses.
    void propfind(const QUrl& url, int depth, const QString& propXml, QObject* context,
                  std::function<void(const DavError&, const std::vector<DavResponse>&)> done);

    void collectionTags(const QUrl& collection, QObject* context, std::function<void(const DavCollectionTags&)> done);
    void syncCollection(const QUrl& collection, const QString& syncToken, QObject* context,
                        std::function<void(const DavChanges&)> done);
    void listItems(const QUrl& collection, QObject* context, std::function<void(const DavListing&)> done);
    void multiget(const QUrl& collection, CollectionKind kind, const QStringList& hrefs, QObject* context,
                  std::function<void(const DavFetched&)> done);
    void get(const QString& href, QObject* context, std::function<void(const DavFetched&)> done);
    void put(const QString& href, CollectionKind kind, const QString& data, const DavPrecondition& precondition,
             QObject* context, std::function<void(const DavWritten&)> done);
    void remove(const QString& href, const QString& etag, QObject* context, std::function<void(const DavError&)> done);

private:
    DavTransport* transport_;
};
