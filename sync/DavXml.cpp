/*
 * Builds an XmlElement tree from a byte buffer with QXmlStreamReader and a stack of open elements:
 * a start tag pushes, an end tag moves the element into its parent, and the outermost becomes
 * root. Any refusal clears root and fills error. The lookups on an element are linear scans
 * matching namespace and local name.
 */
#include "sync/DavXml.h"

#include <QXmlStreamReader>

// First match in document order; the pointer aims into children and holds only while that vector
// is untouched.
const XmlElement* XmlElement::child(const QString& elementNs, const QString& elementName) const
{
    for (const XmlElement& element : children) {
        if (element.is(elementNs, elementName))
            return &element;
    }
    return nullptr;
}

std::vector<const XmlElement*> XmlElement::childrenNamed(const QString& elementNs, const QString& elementName) const
{
    std::vector<const XmlElement*> found;
    for (const XmlElement& element : children) {
        if (element.is(elementNs, elementName))
            found.push_back(&element);
    }
    return found;
}

// Matches the local name only, whatever the namespace, and an absent attribute reads the same as
// an empty one.
QString XmlElement::attribute(const QString& attributeName) const
{
    for (const auto& [key, value] : attributes) {
        if (key == attributeName)
            return value;
    }
    return {};
}

XmlDocument parseDavXml(const QByteArray& data, const XmlLimits& limits)
{
    QXmlStreamReader reader(data);
    // Belt and braces: even a declared entity could not grow past this.
    reader.setEntityExpansionLimit(0);
    XmlDocument document;
    std::vector<XmlElement> open;
    qsizetype elements = 0;
    auto refuse = [&document](const QString& why) {
        document.root.reset();
        document.error = why;
        return document;
    };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            return refuse(QStringLiteral("a document type declaration is not accepted"));
        case QXmlStreamReader::EntityReference:
            return refuse(QStringLiteral("an entity reference is not accepted"));
        case QXmlStreamReader::StartElement: {
            // The check comes before the push: with maxDepth 32 the root is depth 1 and a 33rd
            // nested start tag is refused.
            if (static_cast<int>(open.size()) >= limits.maxDepth)
                return refuse(QStringLiteral("elements nested deeper than %1").arg(limits.maxDepth));
            // Counts every start tag in the document, not only those open at once.
            if (++elements > limits.maxElements)
                return refuse(QStringLiteral("more than %1 elements").arg(limits.maxElements));
            XmlElement element;
            element.ns = reader.namespaceUri().toString();
            element.name = reader.name().toString();
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                element.attributes.emplace_back(attribute.name().toString(), attribute.value().toString());
            open.push_back(std::move(element));
            break;
        }
        case QXmlStreamReader::Characters:
            // Text pieces are concatenated, so a parent's text joins the runs around its children,
            // whitespace included; text outside the root is dropped.
            if (!open.empty())
                open.back().text += reader.text();
            break;
        case QXmlStreamReader::EndElement: {
            XmlElement element = std::move(open.back());
            open.pop_back();
            if (open.empty())
                document.root = std::move(element);
            else
                open.back().children.push_back(std::move(element));
            break;
        }
        default:
            break;
        }
    }
    // Checked after the loop because a truncated answer such as "<a><b>" ends the reading with an
    // error rather than an end tag.
    if (reader.hasError())
        return refuse(QStringLiteral("malformed XML at line %1: %2").arg(reader.lineNumber()).arg(reader.errorString()));
    if (!document.root)
        return refuse(QStringLiteral("no XML element in the answer"));
    return document;
}
