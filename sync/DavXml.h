#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace DavNs {
inline const QString Dav = QStringLiteral("DAV:");
inline const QString CalDav = QStringLiteral("urn:ietf:params:xml:ns:caldav");
inline const QString CardDav = QStringLiteral("urn:ietf:params:xml:ns:carddav");
inline const QString CalendarServer = QStringLiteral("http://calendarserver.org/ns/");
inline const QString Apple = QStringLiteral("http://apple.com/ns/ical/");
} // namespace DavNs

// One element of a server's XML answer: its name, its own text and its child elements.
struct XmlElement {
    QString ns;
    QString name;
    QString text;
    std::vector<std::pair<QString, QString>> attributes;
    std::vector<XmlElement> children;

    bool is(const QString& elementNs, const QString& elementName) const { return ns == elementNs && name == elementName; }
    const XmlElement* child(const QString& elementNs, const QString& elementName) const;
    std::vector<const XmlElement*> childrenNamed(const QString& elementNs, const QString& elementName) const;
    QString attribute(const QString& attributeName) const;
};

// Bounds on what the parser accepts; the size of the whole answer is bounded before parsing.
struct XmlLimits {
    int maxDepth = 32;
    qsizetype maxElements = 2'000'000;
};

struct XmlDocument {
    std::optional<XmlElement> root;
    QString error; // why the answer was refused, when root is empty
};

// Parses without resolving anything: a document type declaration or an entity reference other
// than the five predefined ones is refused, so no entity is ever expanded.
XmlDocument parseDavXml(const QByteArray& data, const XmlLimits& limits = {});
