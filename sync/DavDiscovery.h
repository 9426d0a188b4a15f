#pragma once

#include "sync/DavAccount.h"
#include "sync/DavClient.h"
#include "sync/DavError.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <vector>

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
