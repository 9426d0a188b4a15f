/*
 * Turns the escaped text of vCard values into plain text and back: reading resolves backslash
 * escapes and splits at separators that are not escaped, writing escapes backslashes, semicolons,
 * commas and line breaks.
 */
#include "formats/VCard.h"

namespace Formats {

QString VCardText(const QString& value)
{
    // Any escaped character stands for itself except n or N, a line break; a lone backslash at the
    // end is kept.
    if (!value.contains(u'\\'))
        return value;
    QString plain;
    plain.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'\\' && i + 1 < value.size()) {
            const QChar next = value[++i];
            plain += next == u'n' || next == u'N' ? QChar(u'\n') : next;
        } else {
            plain += value[i];
        }
    }
    return plain;
}

namespace {

QStringList SplitEscaped(const QString& value, QChar separator)
{
    QStringList parts;
    QString part;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // An escape stays in the piece, so an escaped separator does not split and is resolved
        // only by VCardText: a\;b;c gives a;b and c. Empty text gives one empty piece.
        if (value[i] == u'\\' && i + 1 < value.size()) {
            part += value[i];
            part += value[++i];
        } else if (value[i] == separator) {
            parts += VCardText(part);
            part.clear();
        } else {
            part += value[i];
        }
    }
    parts += VCardText(part);
    return parts;
}

}  // namespace

QStringList VCardComponents(const QString& value)
{
    return SplitEscaped(value, u';');
}

QStringList VCardList(const QString& value)
{
    return SplitEscaped(value, u',');
}

QString VCardEscape(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\' || c == u';' || c == u',')
            escaped += u'\\';
        if (c == u'\n') {
            escaped += QStringLiteral("\\n");
            continue;
        }
        // Carriage returns are dropped, so CRLF becomes a single \n escape.
        if (c == u'\r')
            continue;
        escaped += c;
    }
    return escaped;
}

QString VCardStructured(const QStringList& components)
{
    QStringList escaped;
    for (const QString& component : components)
        escaped += VCardEscape(component);
    return escaped.join(u';');
}


QByteArray VCardMediaType(const QByteArray& data)
{
    if (data.startsWith("\xFF\xD8\xFF"))
        return QByteArrayLiteral("image/jpeg");
    if (data.startsWith("\x89PNG\r\n\x1A\n"))
        return QByteArrayLiteral("image/png");
    if (data.startsWith("GIF8"))
        return QByteArrayLiteral("image/gif");
    return {};
}

}  // namespace Formats
