/*
 * Reads and rewrites ini-style files straight from disk on each call, keeping no state between
 * calls. Every function reads the whole file through readFile, cuts it into lines with splitLines
 * and classifies each line with parse. Reads walk only the first section of the wanted name
 * through visitSection. writeString scans the lines for the section, its last non-blank line and
 * the key, rebuilds the whole text and hands it to FileReplace::write. Section and key names are
 * matched by sameName, which ignores case.
 */
#include "platform/Profile.h"

#include "platform/FileReplace.h"
#include "core/RegularFile.h"

#include <QByteArrayView>
#include <QFileInfo>

#include <limits>
#include <stdexcept>
#include <vector>

namespace Profile {
namespace {

// Any file a byte array can hold: profiles have no size limit of their own.
constexpr qint64 MaxFileSize = std::numeric_limits<qsizetype>::max() - 1;

// Other covers blank lines, ";" comments and lines without "=".
enum class LineKind { Section, Entry, Other };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    QByteArrayView name;
    QByteArrayView value;
};

// The line is trimmed first. "[" starts a section named by what lies up to the first "]", or up to
// the end when there is none, so "[Main" names section "Main". The first "=" splits an entry, so
// "a=b=c" has name "a" and value "b=c". The views point into the caller's bytes and live only as
// long as they do.
ParsedLine parse(QByteArrayView line)
{
    const QByteArrayView text = line.trimmed();
    if (text.startsWith('[')) {
        qsizetype close = text.indexOf(']');
        if (close < 0)
            close = text.size();
        return {LineKind::Section, text.sliced(1, close - 1).trimmed(), {}};
    }
    if (text.startsWith(';'))
        return {};
    const qsizetype equals = text.indexOf('=');
    if (equals < 0)
        return {};
    return {LineKind::Entry, text.first(equals).trimmed(), text.sliced(equals + 1).trimmed()};
}

// The lengths must match and the bytes must agree apart from case; callers trim both names
// beforehand, as parse does.
bool sameName(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() && qstrnicmp(a.data(), a.size(), b.data(), b.size()) == 0;
}

// One line of the file without its line break; hasCarriageReturn remembers a CR LF ending.
struct RawLine {
    QByteArrayView text;
    bool hasCarriageReturn = false;
};

// Splits on LF only and cuts a CR that comes just before it. A final LF adds no empty line:
// "a\nb\n" gives two lines, "a\n\nb" gives three. Empty data gives none. Whether the file ended
// with a break is not kept, and writeString ends every line it writes with one.
std::vector<RawLine> splitLines(const QByteArray& data)
{
    std::vector<RawLine> lines;
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        if (end < 0)
            end = data.size();
        QByteArrayView line(data.constData() + start, end - start);
        const bool cr = line.endsWith('\r');
        if (cr)
            line.chop(1);
        lines.push_back({line, cr});
        start = end + 1;
    }
    return lines;
}

// The contents of a regular file, nullopt when there is none or it cannot be read. A FIFO, a
// device or a socket is never opened: reading one may block for good or never end.
std::optional<QByteArray> readFile(const QString& file)
{
    return ReadRegularFile(file, MaxFileSize);
}

// Calls visit(name, value) for each entry of the first section of that name; visit returns
// false to stop.
template <typename Visit>
void visitSection(const QByteArray& data, const QByteArray& section, Visit visit)
{
    // seen ends the walk at the first header after the matching section, so a second section of
    // the same name is never read. Lines before any header belong to no section.
    bool inSection = false;
    bool seen = false;
    for (const RawLine& line : splitLines(data)) {
        const ParsedLine parsed = parse(line.text);
        if (parsed.kind == LineKind::Section) {
            if (seen)
                return;
            inSection = sameName(parsed.name, section);
            seen = inSection;
        } else if (inSection && parsed.kind == LineKind::Entry) {
            if (!visit(parsed.name, parsed.value))
                return;
        }
    }
}

// The first entry with the key wins, so "a=1" then "a=2" reads "1". nullopt means an unreadable
// file, a missing section or a missing key. An empty value, as in "a=", gives an empty string
// rather than nullopt.
std::optional<QString> lookUp(const QString& file, const QString& section, const QString& key)
{
    const std::optional<QByteArray> data = readFile(file);
    if (!data)
        return std::nullopt;
    // Trimmed because parse trims the names it reads.
    const QByteArray wanted = key.trimmed().toUtf8();
    std::optional<QString> found;
    visitSection(*data, section.trimmed().toUtf8(), [&](QByteArrayView name, QByteArrayView value) {
        if (!sameName(name, wanted))
            return true;
        found = QString::fromUtf8(value);
        return false;
    });
    return found;
}

// A line break inside a name or value would turn the rest into lines of their own.
QByteArray singleLine(const QString& text)
{
    // Trimmed so that a later read, which trims, gives back the same text.
    QByteArray bytes = text.trimmed().toUtf8();
    bytes.replace('\r', ' ').replace('\n', ' ');
    return bytes;
}

// Only ASCII digits count, and letters only in base 16. A sign, a blank or any other character
// inside the number gives -1.
int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (base == 16 && u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (base == 16 && u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

}  // namespace

bool canOpen(const QString& file)
{
    // A missing file is no obstacle because writeString starts it empty.
    return !QFileInfo::exists(file) || readFile(file).has_value();
}

QString readString(const QString& file, const QString& section, const QString& key,
                   const QString& defaultValue)
{
    return lookUp(file, section, key).value_or(defaultValue);
}

int readInt(const QString& file, const QString& section, const QString& key, int defaultValue)
{
    const std::optional<QString> text = lookUp(file, section, key);
    if (!text)
        return defaultValue;
    // A value that is present but not a number, such as "ten", also gives defaultValue.
    return toInt(*text).value_or(defaultValue);
}

QList<Entry> readSection(const QString& file, const QString& section)
{
    // Empty when the file cannot be read or the section is missing. A key listed twice appears
    // twice.
    QList<Entry> entries;
    const std::optional<QByteArray> data = readFile(file);
    if (!data)
        return entries;
    visitSection(*data, section.trimmed().toUtf8(), [&](QByteArrayView name, QByteArrayView value) {
        entries.append({QString::fromUtf8(name), QString::fromUtf8(value)});
        return true;
    });
    return entries;
}

void writeString(const QString& file, const QString& section, const QString& key,
                 const QString& value)
{
    // Only a missing file starts empty: one that cannot be read would lose its other keys.
    const std::optional<QByteArray> existing =
        QFileInfo::exists(file) ? readFile(file) : std::optional<QByteArray>(QByteArray());
    if (!existing)
        throw std::runtime_error("Cannot read the file " + file.toStdString());
    const QByteArray& data = *existing;
    const std::vector<RawLine> lines = splitLines(data);
    const QByteArray wantedSection = singleLine(section);
    const QByteArray wantedKey = singleLine(key);
    const QByteArray newValue = singleLine(value);

    // Where the section starts, where its last non-blank line is, and the key's line if any.
    std::optional<size_t> sectionLine, lastInSection, keyLine;
    // The scan stops at the header after the matching section, and only the first line with the
    // key is taken. lastInSection starts at the header, so an empty section gets the new key right
    // after it.
    for (size_t i = 0; i < lines.size(); ++i) {
        const ParsedLine parsed = parse(lines[i].text);
        if (parsed.kind == LineKind::Section) {
            if (sectionLine)
                break;
            if (sameName(parsed.name, wantedSection))
                sectionLine = lastInSection = i;
            continue;
        }
        if (!sectionLine)
            continue;
        // Blank lines do not count but ";" comments do. In "[A]\nx=1\n\n[B]" a new key goes after
        // x=1, before the blank line.
        if (!lines[i].text.trimmed().isEmpty())
            lastInSection = i;
        if (parsed.kind == LineKind::Entry && !keyLine && sameName(parsed.name, wantedKey))
            keyLine = i;
    }

    // Lines that are added take the ending of the first line, or LF for an empty file. Existing
    // lines keep their own endings.
    const bool crlf = !lines.empty() && lines.front().hasCarriageReturn;
    const QByteArray newline = crlf ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    QByteArray output;
    // Only a size hint: 8 covers the brackets, the "=" and two CR LF breaks of an appended
    // section.
    output.reserve(data.size() + wantedSection.size() + wantedKey.size() + newValue.size() + 8);
    auto appendLine = [&](QByteArrayView text, bool cr) {
        output.append(text);
        output.append(cr ? QByteArrayView("\r\n") : QByteArrayView("\n"));
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        if (keyLine && i == *keyLine) {
            // Keeps the file's spelling of the name but drops indentation and the blanks around
            // "=". "  Width = 3" written with 5 becomes "Width=5".
            appendLine(parse(lines[i].text).name.toByteArray() + '=' + newValue,
                       lines[i].hasCarriageReturn);
            continue;
        }
        appendLine(lines[i].text, lines[i].hasCarriageReturn);
        if (!keyLine && lastInSection && i == *lastInSection)
            output.append(wantedKey + '=' + newValue + newline);
    }
    // With no such section anywhere, the section and its key go at the end of the file. Each
    // earlier line already ended with a break, so the header starts a line of its own.
    if (!sectionLine)
        output.append('[' + wantedSection + ']' + newline + wantedKey + '=' + newValue + newline);

    FileReplace::write(file, output);
}

void writeInt(const QString& file, const QString& section, const QString& key, int value)
{
    writeString(file, section, key, QString::number(value));
}

// Examples: "-0x10" gives -16, "$FFFFFFFF" gives -1, "-2147483648" gives INT_MIN, "2147483648"
// gives nullopt. "+", "0x" and "$" alone give nullopt.
std::optional<int> toInt(QStringView text)
{
    text = text.trimmed();
    bool negative = false;
    if (text.startsWith(u'-') || text.startsWith(u'+')) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    int base = 10;
    if (text.startsWith(u'$')) {
        base = 16;
        text = text.sliced(1);
    } else if (text.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        text = text.sliced(2);
    }
    if (text.isEmpty() || (base == 16 && text.size() > 8))
        return std::nullopt;
    quint64 magnitude = 0;
    for (const QChar c : text) {
        const int digit = digitValue(c, base);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        // Decimal input has no digit limit, so this stops the 64-bit magnitude from overflowing on
        // long strings. Hex input never reaches it, because eight digits at most fit.
        if (magnitude > 0xFFFFFFFFull)
            return std::nullopt;
    }
    if (base == 16) {
        // Taken as a 32-bit pattern, so 0x80000000 gives INT_MIN and a minus sign negates the
        // pattern modulo 2^32.
        const auto pattern = static_cast<int>(static_cast<quint32>(magnitude));
        return negative ? static_cast<int>(0u - static_cast<quint32>(pattern)) : pattern;
    }
    const qint64 signedValue = negative ? -static_cast<qint64>(magnitude) : static_cast<qint64>(magnitude);
    // The range check is asymmetric because the sign is applied first: 2147483648 with a minus
    // sign fits.
    if (signedValue < std::numeric_limits<int>::min() || signedValue > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(signedValue);
}

}  // namespace Profile
