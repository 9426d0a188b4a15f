#pragma once

#include "sync/DavXml.h"

#include <QString>
#include <QUrl>

#include <vector>

// One <response> of a 207 answer: the resource, its own status (a member removed from a
// collection carries 404 here) and the properties the server found.
struct DavResponse {
    QString href;       // the path, decoded, resolved against the request
    int status = 0;     // the response's own status, 0 when it has only property statuses
    std::vector<XmlElement> properties; // from the property groups with a 2xx status

    const XmlElement* property(const QString& ns, const QString& name) const;
    QString text(const QString& ns, const QString& name) const; // trimmed, empty when absent
};

struct DavMultistatus {
    std::vector<DavResponse> responses;
    QString syncToken;
    QString error; // not a multistatus answer, or one that could not be read
};

DavMultistatus parseMultistatus(const QByteArray& body, const QUrl& requestUrl);

// The decoded path of an href as a server writes it (relative, absolute path or full URL).
QString davPath(const QUrl& base, const QString& href);
// "HTTP/1.1 404 Not Found" -> 404; 0 when it is not a status line.
int parseStatusLine(const QString& line);
