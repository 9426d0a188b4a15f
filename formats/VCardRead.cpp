/*
 * Reads vCard text into cards: a LineReader yields unfolded content lines, Reader::read tracks
 * BEGIN and END nesting and hands each property line to parseProperty, which splits off group and
 * parameters, undoes quoted-printable, base64 or a data: URI, and decodes the charset. Lines that
 * can be skipped go into notes. Anything that stops the read sets error and returns at once, with
 * the cards completed so far still in the result. Each card also keeps its exact bytes from BEGIN
 * to END, so an unchanged card can be written out again as it was read.
 */
#include "formats/VCard.h"

#include "formats/ContentLines.h"

#include <QStringDecoder>

namespace Formats {
namespace {

constexpr qint64 LinesPerProgress = 4096;

// Compares whole texts without regard to case; used for names and keywords such as BEGIN and
// VCARD.
bool Is(QByteArrayView text, const char* expected)
{
    return text.compare(QByteArrayView(expected), Qt::CaseInsensitive) == 0;
}

// Splits at a separator outside double quotes.
QList<QByteArrayView> SplitOutsideQuotes(QByteArrayView text, char separator)
{
    QList<QByteArrayView> parts;
    bool quoted = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Quotes stay in the pieces and only decide whether a separator counts: a;"b;c";d gives a,
        // "b;c" and d. Empty text gives one empty piece.
        if (text[i] == '"')
            quoted = !quoted;
        else if (text[i] == separator && !quoted) {
            parts.append(text.sliced(start, i - start));
            start = i + 1;
        }
    }
    parts.append(text.sliced(start));
    return parts;
}

// RFC 6868: ^n a line break, ^^ a caret, ^' a double quote.
QString ParameterValue(QByteArrayView raw)
{
    // Quotes are removed only when they enclose the whole value; the caret escapes are then
    // resolved, so a^nb^^ becomes a, a line break, b and a caret.
    if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"')
        raw = raw.sliced(1, raw.size() - 2);
    QString text = QString::fromUtf8(raw);
    if (!text.contains(u'^'))
        return text;
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'^' && i + 1 < text.size()) {
            const QChar next = text[i + 1];
            // A caret before any other character, or at the very end, is kept as written.
            if (next == u'n' || next == u'N' || next == u'^' || next == u'\'') {
                plain += next == u'^' ? u'^' : next == u'\'' ? u'"' : u'\n';
                ++i;
                continue;
            }
        }
        plain += text[i];
    }
    return plain;
}

QList<VCardParameter> ParseParameters(QByteArrayView text)
{
    QList<VCardParameter> parameters;
    const QList<QByteArrayView> parts = SplitOutsideQuotes(text, ';');
    // The piece before the first semicolon is not a parameter, so the loop starts at the second;
    // empty pieces from doubled semicolons are skipped.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArrayView part = parts[i].trimmed();
        if (part.isEmpty())
            continue;
        const qsizetype equals = part.indexOf('=');
        VCardParameter parameter;
        if (equals < 0) {
            // 2.1 writes a type or an encoding without its name.
            const bool encoding = Is(part, "QUOTED-PRINTABLE") || Is(part, "BASE64") || Is(part, "8BIT") || Is(part, "7BIT");
            parameter.name = encoding ? QByteArrayLiteral("ENCODING") : QByteArrayLiteral("TYPE");
            parameter.values.append(QString::fromUtf8(part));
        } else {
            parameter.name = part.first(equals).trimmed().toByteArray().toUpper();
            // Values split at commas outside quotes, each then unquoted: TYPE=home,"a,b" gives
            // home and a,b.
            for (const QByteArrayView value : SplitOutsideQuotes(part.sliced(equals + 1), ','))
                parameter.values.append(ParameterValue(value.trimmed()));
        }
        parameters.append(parameter);
    }
    return parameters;
}

QByteArray DecodeQuotedPrintable(QByteArrayView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An escape needs two hex digits after the '=': =3D gives '='. An '=' followed by anything
        // else is kept as a plain character.
        if (text[i] == '=' && i + 2 < text.size()) {
            const int high = hex(text[i + 1]), low = hex(text[i + 2]);
            if (high >= 0 && low >= 0) {
                bytes.append(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        if (text[i] == '=' && i + 1 == text.size())
            break;  // a soft line break at the very end
        bytes.append(text[i]);
    }
    return bytes;
}

// Holds the line source and the byte offset where the current card began; lines_ advances as
// read() goes, so the text is read once.
class Reader {
public:
    Reader(QByteArrayView text, const Progress& progress) : text_(text), lines_(text), progress_(progress) {}

    VCardsRead read()
    {
        VCardsRead result;
        ContentLine line;
        VCard card;
        // Counts open BEGIN:VCARD lines; only lines at depth 1 belong to the current card.
        int depth = 0;
        while (lines_.next(line)) {
            // On cancel, the cards completed so far stay in the result next to cancelled.
            if (progress_ && line.line % LinesPerProgress == 0 && !progress_(lines_.position(), text_.size())) {
                result.cancelled = true;
                return result;
            }
            if (line.text.trimmed().isEmpty())
                continue;
            const LineParts parts = SplitLine(line.text);
            const QByteArrayView name = NameOf(parts.name).trimmed();
            if (Is(name, "BEGIN") && Is(parts.value.trimmed(), "VCARD")) {
                // Only the outermost BEGIN starts a card. The limit is checked before the card
                // exists, so the read stops with an error at the first card past MaxItems.
                if (depth++ == 0) {
                    if (static_cast<qsizetype>(result.cards.size()) >= MaxItems) {
                        result.error = Notice{QStringLiteral("TooManyItems"), line.line, {QString::number(MaxItems)}};
                        return result;
                    }
                    card = VCard{};
                    card.line = line.line;
                    // Byte offset of the BEGIN line, later the start of the card's original.
                    begin_ = line.begin;
                }
                continue;
            }
            // A non-empty line outside a card ends the read: before any card the text is not taken
            // as contacts at all, after one it is content outside a card.
            if (depth == 0) {
                result.error = result.cards.empty() ? Notice{QStringLiteral("NotCalendarOrContacts"), line.line, {}}
                                                    : Notice{QStringLiteral("OutsideCalendar"), line.line, {QStringLiteral("VCARD")}};
                return result;
            }
            if (Is(name, "END") && Is(parts.value.trimmed(), "VCARD")) {
                if (--depth == 0) {
                    // The original runs from the start of BEGIN to the end of END, nested cards
                    // and noted lines included.
                    card.original = text_.sliced(begin_, line.end - begin_).toByteArray();
                    result.cards.push_back(std::move(card));
                }
                continue;
            }
            if (depth > 1)
                continue;  // a card inside a card (a 2.1 AGENT): left in the original
            // A line without a colon is noted and skipped; the card goes on.
            if (!parts.hasColon) {
                result.notes.push_back({QStringLiteral("NotContentLine"), line.line, {}});
                continue;
            }
            if (Is(name, "VERSION")) {
                const QByteArrayView version = parts.value.trimmed();
                // Any other version text reads as 3.0, and properties that come before VERSION are
                // parsed with the card's default, also 3.0.
                card.version = version == "2.1" ? VCardVersion::V21 : version == "4.0" ? VCardVersion::V40 : VCardVersion::V30;
                continue;
            }
            // A null property with result.error set stops the whole read; a null one without it
            // does not occur here.
            std::optional<VCardProperty> property = parseProperty(line, parts, card.version, result);
            if (result.error)
                return result;
            if (property)
                card.properties.push_back(std::move(*property));
        }
        // After the last line, an error of the line reader wins over an unclosed card, and no card
        // at all means the text held no contacts.
        if (lines_.error()) {
            result.error = lines_.error();
        } else if (depth > 0) {
            result.error = Notice{QStringLiteral("EndsInside"), lines_.lineNumber(), {QStringLiteral("VCARD"), QString::number(card.line)}};
        } else if (result.cards.empty()) {
            result.error = Notice{QStringLiteral("NotCalendarOrContacts"), 1, {}};
        }
        return result;
    }

private:
    static QByteArrayView NameOf(QByteArrayView name)
    {
        // The name after the last dot: item1.TEL gives TEL; a name without a dot is returned
        // whole.
        const qsizetype dot = name.lastIndexOf('.');
        return dot < 0 ? name : name.sliced(dot + 1);
    }

    std::optional<VCardProperty> parseProperty(const ContentLine& line, const LineParts& parts, VCardVersion version,
                                               VCardsRead& result)
    {
        VCardProperty property;
        property.line = line.line;
        const qsizetype dot = parts.name.lastIndexOf('.');
        if (dot >= 0)
            property.group = parts.name.first(dot).toByteArray();
        property.name = NameOf(parts.name).trimmed().toByteArray().toUpper();
        property.parameters = ParseParameters(parts.parameters);

        // Only the first ENCODING value counts, compared in capitals.
        const QString encoding = property.parameter("ENCODING").value(0).toUpper();
        QByteArray raw = parts.value.toByteArray();
        if (encoding == u"QUOTED-PRINTABLE") {
            // A value ending in '=' goes on in the next line.
            ContentLine more;
            // Joining goes on while the joined value still ends in '=' and lines remain; each join
            // drops the '=' and checks MaxLineBytes, so a chain of continuations cannot grow
            // without bound.
            while (raw.endsWith('=') && lines_.next(more)) {
                raw.chop(1);
                raw.append(more.text);
                if (raw.size() > MaxLineBytes) {
                    result.error = LineTooLongNotice(line.line);
                    return std::nullopt;
                }
            }
            if (lines_.error()) {
                result.error = lines_.error();
                return std::nullopt;
            }
            raw = DecodeQuotedPrintable(raw);
        } else if (encoding == u"B" || encoding == u"BASE64") {
            // Base64 returns at once: such a value has no text, charset or data: URI to look at,
            // and its media type comes from its first bytes, not from its TYPE.
            property.data = QByteArray::fromBase64(raw);
            property.mediaType = VCardMediaType(property.data);
            return property;
        }

        // Text is decoded in this order: a named CHARSET, else UTF-8 when the bytes pass IsUtf8,
        // else Windows-1252 for 2.1 only; any other case stops the whole read.
        const QString charset = property.parameter("CHARSET").value(0);
        if (!charset.isEmpty()) {
            // A charset name Qt does not know is an error rather than a guess.
            QStringDecoder decoder(charset.toLatin1().constData());
            if (!decoder.isValid()) {
                result.error = Notice{QStringLiteral("UnknownCharset"), line.line, {charset}};
                return std::nullopt;
            }
            property.value = decoder.decode(raw);
            if (decoder.hasError()) {
                result.error = Notice{QStringLiteral("NotUtf8"), line.line, {}};
                return std::nullopt;
            }
        } else if (IsUtf8(raw)) {
            property.value = QString::fromUtf8(raw);
        } else if (version == VCardVersion::V21) {
            // 2.1 names no charset for the 8-bit text of old phones: Windows' Western one.
            property.value = QStringDecoder("windows-1252").decode(raw);
        } else {
            result.error = Notice{QStringLiteral("NotUtf8"), line.line, {}};
            return std::nullopt;
        }

        // Line breaks a quoted-printable value carries are the escaped ones of the later versions.
        if (property.value.contains(u'\n') || property.value.contains(u'\r'))
            property.value.replace(QStringLiteral("\r\n"), QStringLiteral("\\n")).replace(u'\n', QStringLiteral("\\n")).replace(u'\r', QStringLiteral("\\n"));

        // An embedded picture of 4.0: data:image/jpeg;base64,...
        if (property.value.startsWith(QStringLiteral("data:"), Qt::CaseInsensitive)) {
            // The header is what lies between data: and the first comma, such as image/png;base64;
            // the media type is still taken from the decoded bytes. Without a comma the value
            // stays as text.
            const qsizetype comma = property.value.indexOf(u',');
            if (comma > 0) {
                const QString header = property.value.mid(5, comma - 5);
                const QByteArray payload = property.value.mid(comma + 1).toLatin1();
                // A header without ;base64 means percent-encoded bytes.
                property.data = header.endsWith(QStringLiteral(";base64"), Qt::CaseInsensitive)
                                    ? QByteArray::fromBase64(payload)
                                    : QByteArray::fromPercentEncoding(payload);
                property.mediaType = VCardMediaType(property.data);
                property.value.clear();
            }
        }
        return property;
    }

    // A view only: the caller's bytes must outlive the read, since each card's original is copied
    // from them at its END.
    QByteArrayView text_;
    LineReader lines_;
    Progress progress_;
    qsizetype begin_ = 0;
};

}  // namespace

// Every parameter of that name contributes, in order, and each value is split again at commas with
// empty pieces dropped, so TYPE=home and TYPE="work,voice" give home, work and voice.
QStringList VCardProperty::parameter(const char* wanted) const
{
    QStringList values;
    for (const VCardParameter& p : parameters) {
        if (Is(p.name, wanted)) {
            for (const QString& listed : p.values)
                values += listed.split(u',', Qt::SkipEmptyParts);
        }
    }
    return values;
}

// Each TYPE value is trimmed and compared without regard to case, so TYPE=Home matches home.
bool VCardProperty::hasType(const char* type) const
{
    const QString wanted = QString::fromLatin1(type);
    for (const QString& given : parameter("TYPE")) {
        if (given.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// A linear search; names compare without regard to case.
const VCardProperty* VCard::first(const char* name) const
{
    for (const VCardProperty& property : properties) {
        if (Is(property.name, name))
            return &property;
    }
    return nullptr;
}

VCardsRead ParseVCards(QByteArrayView text, const Progress& progress)
{
    // Too large a text is refused before any line is read; the notice carries the limit in whole
    // mebibytes.
    if (text.size() > MaxFileBytes) {
        VCardsRead result;
        result.error = Notice{QStringLiteral("FileTooLarge"), 0, {QString::number(MaxFileBytes / (1024 * 1024))}};
        return result;
    }
    return Reader(text, progress).read();
}

}  // namespace Formats
