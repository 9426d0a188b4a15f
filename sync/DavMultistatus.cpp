/*
 * Turns the body of a 207 answer into one DavResponse per response element, using parseDavXml for
 * the tree and refusing any root other than DAV multistatus. Each response takes its first href as
 * a decoded path, its own status, and the properties of every propstat whose status is 2xx; a
 * top-level sync-token is kept alongside. Failures land in error, and a response without an href
 * stops the walk with the responses read before it still in the list.
 */
#include "sync/DavMultistatus.h"

// Linear scan in document order; the pointer aims into properties and holds only while that vector
// is untouched.
const XmlElement* DavResponse::property(const QString& ns, const QString& name) const
{
    for (const XmlElement& element : properties) {
        if (element.is(ns, name))
            return &element;
    }
    return nullptr;
}

QString DavResponse::text(const QString& ns, const QString& name) const
{
    const XmlElement* element = property(ns, name);
    return element ? element->text.trimmed() : QString();
}

QString davPath(const QUrl& base, const QString& href)
{
    return base.resolved(QUrl(href.trimmed(), QUrl::TolerantMode)).path(QUrl::FullyDecoded);
}

int parseStatusLine(const QString& line)
{
    // Splitting on runs of spaces, "HTTP/1.1 404 Not Found" gives 404 from the second part; a
    // missing or non-numeric code gives 0.
    const QStringList parts = line.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() < 2 || !parts.first().startsWith(QLatin1String("HTTP/")))
        return 0;
    bool ok = false;
    const int code = parts.at(1).toInt(&ok);
    return ok ? code : 0;
}

DavMultistatus parseMultistatus(const QByteArray& body, const QUrl& requestUrl)
{
    DavMultistatus result;
    XmlDocument document = parseDavXml(body);
    if (!document.root) {
        result.error = document.error;
        return result;
    }
    XmlElement& root = *document.root;
    if (!root.is(DavNs::Dav, QStringLiteral("multistatus"))) {
        result.error = QStringLiteral("expected a multistatus answer, got <%1>").arg(root.name);
        return result;
    }
    for (XmlElement& element : root.children) {
        if (element.is(DavNs::Dav, QStringLiteral("sync-token"))) {
            result.syncToken = element.text.trimmed();
            continue;
        }
        if (!element.is(DavNs::Dav, QStringLiteral("response")))
            continue;
        DavResponse response;
        for (XmlElement& part : element.children) {
            if (part.is(DavNs::Dav, QStringLiteral("href")) && response.href.isEmpty()) {
                response.href = davPath(requestUrl, part.text);
            } else if (part.is(DavNs::Dav, QStringLiteral("status"))) {
                response.status = parseStatusLine(part.text);
            } else if (part.is(DavNs::Dav, QStringLiteral("propstat"))) {
                const XmlElement* status = part.child(DavNs::Dav, QStringLiteral("status"));
                const int code = status ? parseStatusLine(status->text) : 0;
                // A propstat with no status reads as 0 and is skipped like a 404 one, so only
                // properties the server reports as found are kept.
                if (code < 200 || code >= 300)
                    continue;
                for (XmlElement& prop : part.children) {
                    if (!prop.is(DavNs::Dav, QStringLiteral("prop")))
                        continue;
                    // Moving out of the tree does no harm because document is discarded when this
                    // function returns.
                    for (XmlElement& value : prop.children)
                        response.properties.push_back(std::move(value));
                }
            }
        }
        if (response.href.isEmpty()) {
            result.error = QStringLiteral("a response without an href");
            return result;
        }
        result.responses.push_back(std::move(response));
    }
    return result;
}
