/*
 * Finds an account's collections through a chain of PROPFIND calls, each started from the previous
 * one's callback. discover builds the candidate URLs, findPrincipal tries them in order until one
 * names a principal or is itself a collection, readHomes reads the principal's home sets, and
 * listHomes lists each home at depth 1. Candidates and homes still to visit are captured by value
 * in each callback. account_ and firstError_ build up across the steps, and finish hands the
 * account to done_ once. Any hard error ends the chain through finish with the error set.
 */
#include "sync/DavDiscovery.h"

#include "sync/DavMultistatus.h"

namespace {

// Sent both to each candidate URL and to the principal, so one request can return the principal,
// the home sets or the resource's own type.
const QString PrincipalProps = QStringLiteral(
    "<d:propfind xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\" xmlns:a=\"urn:ietf:params:xml:ns:carddav\">"
    "<d:prop><d:current-user-principal/><d:resourcetype/><c:calendar-home-set/><a:addressbook-home-set/></d:prop></d:propfind>");

const QString CollectionProps = QStringLiteral(
    "<d:propfind xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\" xmlns:cs=\"http://calendarserver.org/ns/\">"
    "<d:prop><d:resourcetype/><d:displayname/><c:supported-calendar-component-set/><cs:getctag/><d:sync-token/>"
    "</d:prop></d:propfind>");

// Uses the first href child only, resolved with davPath against the server URL and rebuilt through
// urlOf on the configured host; a missing or blank href gives an invalid QUrl, which findPrincipal
// reads as no principal.
QUrl hrefUrl(const DavClient& client, const XmlElement* property)
{
    const XmlElement* href = property ? property->child(DavNs::Dav, QStringLiteral("href")) : nullptr;
    if (!href || href->text.trimmed().isEmpty())
        return {};
    return client.urlOf(davPath(client.server().url, href->text));
}

// Takes every href child in order, duplicates included; callers deduplicate with addUnique.
std::vector<QUrl> hrefUrls(const DavClient& client, const XmlElement* property)
{
    std::vector<QUrl> urls;
    if (!property)
        return urls;
    for (const XmlElement* href : property->childrenNamed(DavNs::Dav, QStringLiteral("href")))
        urls.push_back(client.urlOf(davPath(client.server().url, href->text)));
    return urls;
}

bool hasType(const DavResponse& response, const QString& ns, const QString& name)
{
    const XmlElement* type = response.property(DavNs::Dav, QStringLiteral("resourcetype"));
    return type && type->child(ns, name);
}

// A calendar or address book as a collection listing describes it; nullopt for anything else.
std::optional<DavCollection> collectionOf(const DavClient& client, const DavResponse& response)
{
    DavCollection collection;
    // A trailing '/' is always added, so "/cal/work" and "/cal/work/" give the same URL and are
    // recognised as one collection in listHomes.
    collection.url = client.urlOf(response.href.endsWith(QLatin1Char('/')) ? response.href : response.href + QLatin1Char('/'));
    collection.displayName = response.text(DavNs::Dav, QStringLiteral("displayname"));
    collection.supportsSyncToken = !response.text(DavNs::Dav, QStringLiteral("sync-token")).isEmpty();
    if (hasType(response, DavNs::CalDav, QStringLiteral("calendar"))) {
        collection.kind = CollectionKind::Calendar;
        const XmlElement* set = response.property(DavNs::CalDav, QStringLiteral("supported-calendar-component-set"));
        if (!set || set->children.empty()) {
            // Without the property a calendar takes every kind of component.
            collection.holdsTodos = collection.holdsEvents = true;
        } else {
            // Component names are compared in upper case; a set naming only VJOURNAL sets neither
            // flag and the calendar is dropped below.
            for (const XmlElement* comp : set->childrenNamed(DavNs::CalDav, QStringLiteral("comp"))) {
                const QString name = comp->attribute(QStringLiteral("name")).toUpper();
                collection.holdsTodos |= name == QLatin1String("VTODO");
                collection.holdsEvents |= name == QLatin1String("VEVENT");
            }
        }
        if (!collection.holdsTodos && !collection.holdsEvents)
            return std::nullopt;
    } else if (hasType(response, DavNs::CardDav, QStringLiteral("addressbook"))) {
        collection.kind = CollectionKind::AddressBook;
    } else {
        return std::nullopt;
    }
    if (collection.displayName.isEmpty()) {
        // The fallback name is the last path segment, e.g. "/dav/cal/work/" gives "work"; an href
        // of "/" alone is kept whole.
        const QStringList parts = response.href.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        collection.displayName = parts.isEmpty() ? response.href : parts.last();
    }
    return collection;
}

void addUnique(std::vector<QUrl>& urls, const std::vector<QUrl>& more)
{
    // A linear search that keeps the order of first appearance.
    for (const QUrl& url : more) {
        if (std::find(urls.begin(), urls.end(), url) == urls.end())
            urls.push_back(url);
    }
}

} // namespace

DavDiscovery::DavDiscovery(DavClient& client, QObject* parent) : QObject(parent), client_(client) {}

void DavDiscovery::discover(std::function<void(const DavAccount&)> done)
{
    // All state is reset, so one DavDiscovery can run discover again after a finished run.
    done_ = std::move(done);
    account_ = {};
    firstError_ = {};
    const QUrl given = client_.server().url;
    std::vector<QUrl> candidates;
    const QUrl caldav = client_.urlOf(QStringLiteral("/.well-known/caldav"));
    const QUrl carddav = client_.urlOf(QStringLiteral("/.well-known/carddav"));
    const QString path = given.path();
    if (path.isEmpty() || path == QLatin1String("/")) {
        candidates = {caldav, carddav, client_.urlOf(QStringLiteral("/"))};
    } else {
        candidates = {client_.urlOf(given.path(QUrl::FullyDecoded)), caldav, carddav};
    }
    findPrincipal(std::move(candidates));
}

void DavDiscovery::findPrincipal(std::vector<QUrl> candidates)
{
    if (candidates.empty()) {
        // With all candidates used up, the first error met is reported, or Gone when every
        // candidate answered but named nothing useful.
        account_.error = firstError_.ok() ? DavError{DavStatus::Gone, 404, QStringLiteral("no calendar service found"), {}} : firstError_;
        finish();
        return;
    }
    const QUrl url = candidates.front();
    candidates.erase(candidates.begin());
    client_.propfind(url, 0, PrincipalProps, this, [this, url, candidates](const DavError& error, const std::vector<DavResponse>& responses) {
        if (!error.ok()) {
            // Sign-in and certificate faults will not go away on another address.
            if (error.status == DavStatus::Unauthorized || error.status == DavStatus::UntrustedCertificate
                || error.status == DavStatus::TlsFailed || error.status == DavStatus::NotReachable
                || error.status == DavStatus::TimedOut) {
                account_.error = error;
                finish();
                return;
            }
            // Only the first failure is kept, so later candidates failing differently do not hide
            // it.
            if (firstError_.ok())
                firstError_ = error;
            findPrincipal(candidates);
            return;
        }
        // The first response naming a principal wins; otherwise a response that is itself a
        // calendar or address book ends discovery with that one collection; if neither occurs the
        // next candidate is tried.
        for (const DavResponse& response : responses) {
            if (const QUrl principal = hrefUrl(client_, response.property(DavNs::Dav, QStringLiteral("current-user-principal"))); principal.isValid()) {
                account_.principal = principal;
                readHomes();
                return;
            }
            // A server without principals, or a collection typed in directly.
            if (std::optional<DavCollection> collection = collectionOf(client_, response)) {
                account_.collections.push_back(*collection);
                finish();
                return;
            }
        }
        findPrincipal(candidates);
    });
}

void DavDiscovery::readHomes()
{
    client_.propfind(account_.principal, 0, PrincipalProps, this, [this](const DavError& error, const std::vector<DavResponse>& responses) {
        if (!error.ok()) {
            account_.error = error;
            finish();
            return;
        }
        // Home sets are merged over every response, each URL kept once.
        for (const DavResponse& response : responses) {
            addUnique(account_.calendarHomes, hrefUrls(client_, response.property(DavNs::CalDav, QStringLiteral("calendar-home-set"))));
            addUnique(account_.addressBookHomes, hrefUrls(client_, response.property(DavNs::CardDav, QStringLiteral("addressbook-home-set"))));
        }
        std::vector<std::pair<QUrl, CollectionKind>> homes;
        for (const QUrl& home : account_.calendarHomes)
            homes.emplace_back(home, CollectionKind::Calendar);
        for (const QUrl& home : account_.addressBookHomes) {
            // One home for both kinds is listed once.
            if (std::find(account_.calendarHomes.begin(), account_.calendarHomes.end(), home) == account_.calendarHomes.end())
                homes.emplace_back(home, CollectionKind::AddressBook);
        }
        if (homes.empty()) {
            account_.error = {DavStatus::Gone, 404, QStringLiteral("the principal names no calendar or address book home"), {}};
            finish();
            return;
        }
        listHomes(std::move(homes));
    });
}

void DavDiscovery::listHomes(std::vector<std::pair<QUrl, CollectionKind>> homes)
{
    if (homes.empty()) {
        finish();
        return;
    }
    const QUrl home = homes.front().first;
    homes.erase(homes.begin());
    client_.propfind(home, 1, CollectionProps, this, [this, homes](const DavError& error, const std::vector<DavResponse>& responses) {
        // A failed home aborts the whole discovery; collections found in earlier homes stay in the
        // account beside the error.
        if (!error.ok()) {
            account_.error = error;
            finish();
            return;
        }
        for (const DavResponse& response : responses) {
            std::optional<DavCollection> collection = collectionOf(client_, response);
            if (!collection)
                continue;
            // Collections reached through more than one home are kept once, by URL.
            const bool known = std::any_of(account_.collections.begin(), account_.collections.end(),
                                           [&](const DavCollection& other) { return other.url == collection->url; });
            if (!known)
                account_.collections.push_back(*collection);
        }
        listHomes(homes);
    });
}

void DavDiscovery::finish()
{
    // done_ is taken out and cleared before the call, so a second finish does nothing and the
    // callback may start a new discover.
    auto done = std::move(done_);
    done_ = nullptr;
    if (done)
        done(account_);
}
