/*
 * Writes one card as content lines: each property that can be written is built from group, name,
 * parameters and value, then folded. Pictures are written anew from their bytes, as a data: URI in
 * 4.0 or base64 with ENCODING=b in 3.0, and CHARSET and ENCODING are never copied, since values go
 * out as UTF-8 text without quoted-printable.
 */
#include "formats/VCard.h"

namespace Formats {
namespace {

constexpr qsizetype FoldOctets = 75;

QByteArray ParameterText(const QString& value, VCardVersion version)
{
    QString text = value;
    // 4.0 escapes carets, line breaks and quotes with carets; older versions have no such escape,
    // so quotes are dropped and line breaks become spaces. A value with a semicolon, colon or
    // comma is then quoted.
    if (version == VCardVersion::V40) {
        text.replace(u'^', QStringLiteral("^^")).replace(u'\n', QStringLiteral("^n")).replace(u'"', QStringLiteral("^'"));
    } else {
        text.remove(u'"').replace(u'\n', u' ');
    }
    const bool quote = text.contains(u';') || text.contains(u':') || text.contains(u',');
    return quote ? '"' + text.toUtf8() + '"' : text.toUtf8();
}

// A name as RFC 6350 allows it: letters, digits and hyphens. Anything else cannot be written
// so that it reads back as the same property.
bool IsName(QByteArrayView name)
{
    if (name.isEmpty())
        return false;
    for (const char c : name) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
            return false;
    }
    return true;
}

void AppendFolded(QByteArray& out, const QByteArray& line)
{
    qsizetype position = 0;
    bool first = true;
    do {
        // The first line holds 75 octets, each continuation 74 after its leading space: a
        // 200-octet ASCII line becomes 75, 74 and 51. The cut moves back while the next byte is a
        // UTF-8 continuation byte, never below one octet. An empty line still writes one CRLF.
        qsizetype length = std::min(first ? FoldOctets : FoldOctets - 1, line.size() - position);
        // Never inside a character's bytes.
        while (length > 1 && position + length < line.size() && (line[position + length] & 0xC0) == 0x80)
            --length;
        if (!first)
            out += ' ';
        out += QByteArrayView(line).sliced(position, length);
        out += "\r\n";
        position += length;
        first = false;
    } while (position < line.size());
}

}  // namespace

QByteArray WriteVCard(const VCard& card, VCardVersion version)
{
    const bool four = version == VCardVersion::V40;
    QByteArray out = four ? QByteArrayLiteral("BEGIN:VCARD\r\nVERSION:4.0\r\n") : QByteArrayLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\n");
    for (const VCardProperty& property : card.properties) {
        // The card's own structure is written above and below, never as a property.
        if (!IsName(property.name) || property.name == "BEGIN" || property.name == "END" || property.name == "VERSION")
            continue;
        QByteArray line;
        // A group is written only when it is a valid name, so an empty one is left out.
        if (IsName(property.group))
            line += property.group + '.';
        line += property.name;
        const bool binary = !property.data.isEmpty();
        for (const VCardParameter& parameter : property.parameters) {
            if (parameter.name == "CHARSET" || parameter.name == "ENCODING" || !IsName(parameter.name))
                continue;
            // A picture's format is said anew below.
            if (binary && (parameter.name == "TYPE" || parameter.name == "VALUE" || parameter.name == "MEDIATYPE"))
                continue;
            QStringList values = parameter.values;
            // TYPE values go in lower case for 4.0 and in capitals for 3.0.
            if (parameter.name == "TYPE") {
                for (QString& value : values)
                    value = four ? value.toLower() : value.toUpper();
            }
            line += ';' + parameter.name + '=';
            for (qsizetype i = 0; i < values.size(); ++i)
                line += (i ? "," : "") + ParameterText(values[i], version);
        }
        if (binary) {
            // The media type falls back to the bytes' own signature; when none is known, 4.0 names
            // application/octet-stream and 3.0 writes no TYPE.
            const QByteArray mediaType = property.mediaType.isEmpty() ? VCardMediaType(property.data) : property.mediaType;
            if (four) {
                line += ":data:" + (mediaType.isEmpty() ? QByteArrayLiteral("application/octet-stream") : mediaType)
                        + ";base64," + property.data.toBase64();
            } else {
                line += ";ENCODING=b";
                if (mediaType.startsWith("image/"))
                    line += ";TYPE=" + mediaType.mid(6).toUpper();
                line += ':' + property.data.toBase64();
            }
        } else {
            // Real line breaks become \n escapes, matching what the reader makes of the breaks in
            // a quoted-printable value.
            QByteArray value = property.value.toUtf8();
            line += ':' + value.replace("\r\n", "\\n").replace('\n', "\\n").replace('\r', "\\n");
        }
        AppendFolded(out, line);
    }
    out += "END:VCARD\r\n";
    return out;
}

}  // namespace Formats
