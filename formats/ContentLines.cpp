/*
 * Turns raw iCalendar or vCard bytes into unfolded content lines and offers the small helpers the
 * readers build on. LineReader walks the data with one cursor: physical() cuts a line at LF, drops
 * a trailing CR and rejects over-long or NUL-holding lines, while next() joins folded lines into a
 * reused buffer. The first error stops the reader for good. SplitLine, UnescapeText and IsUtf8
 * keep no state.
 */
#include "formats/ContentLines.h"

#include "formats/Limits.h"

#include <cstring>

namespace Formats {

LineReader::LineReader(QByteArrayView data) : data_(data)
{
    // The byte order mark some programs write first.
    if (data_.startsWith("\xEF\xBB\xBF"))
        pos_ = 3;
}

Notice LineTooLongNotice(qint64 line)
{
    // The limit is named in whole MiB, rounded down by integer division.
    return {QStringLiteral("LineTooLong"), line, {QString::number(MaxLineBytes / (1024 * 1024))}};
}

bool LineReader::physical(QByteArrayView& line)
{
    const char* begin = data_.data() + pos_;
    const qsizetype left = data_.size() - pos_;
    const void* newline = std::memchr(begin, '\n', static_cast<size_t>(left));
    // The last line may end without LF; then it runs to the end of the data.
    qsizetype length = newline ? static_cast<const char*>(newline) - begin : left;
    ++lineNo_;
    pos_ += newline ? length + 1 : length;
    if (length > 0 && begin[length - 1] == '\r')
        --length;
    // The length is checked after the CR is dropped, so a line of exactly MaxLineBytes followed by
    // CRLF passes.
    if (length > MaxLineBytes) {
        error_ = LineTooLongNotice(lineNo_);
        return false;
    }
    if (std::memchr(begin, '\0', static_cast<size_t>(length))) {
        error_ = Notice{QStringLiteral("NotText"), lineNo_, {}};
        return false;
    }
    line = QByteArrayView(begin, length);
    return true;
}

bool LineReader::next(ContentLine& out)
{
    // Once error_ is set, every later call returns false at once.
    if (error_ || pos_ >= data_.size())
        return false;
    const qsizetype start = pos_;
    const qint64 firstLine = lineNo_ + 1;
    QByteArrayView first;
    if (!physical(first))
        return false;
    auto continues = [this] {
        return pos_ < data_.size() && (data_[pos_] == ' ' || data_[pos_] == '\t');
    };
    // Only a folded line is copied into joined_; an unfolded one stays a view into the data.
    // Example: "NOTE:ab" followed by " cd" yields "NOTE:abcd", the one leading blank dropped.
    if (continues()) {
        joined_ = first.toByteArray();
        while (continues()) {
            QByteArrayView more;
            if (!physical(more))
                return false;
            joined_.append(more.sliced(1));
            // Each piece can be within the limit while their sum is not, so the joined length is
            // checked too.
            if (joined_.size() > MaxLineBytes) {
                error_ = LineTooLongNotice(firstLine);
                return false;
            }
        }
        out.text = joined_;
    } else {
        out.text = first;
    }
    out.line = firstLine;
    out.begin = start;
    // end lies after every physical line of the fold, so begin to end spans the raw text of the
    // whole content line.
    out.end = pos_;
    return true;
}

LineParts SplitLine(QByteArrayView line)
{
    LineParts parts;
    qsizetype nameEnd = 0;
    while (nameEnd < line.size() && line[nameEnd] != ';' && line[nameEnd] != ':')
        ++nameEnd;
    parts.name = line.first(nameEnd);
    bool quoted = false;
    // Example: ATTACH;FMTTYPE="a:b":x gives parameters ;FMTTYPE="a:b" and value x, the quoted
    // colon skipped.
    for (qsizetype i = nameEnd; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ':' && !quoted) {
            parts.parameters = line.sliced(nameEnd, i - nameEnd);
            parts.value = line.sliced(i + 1);
            parts.hasColon = true;
            return parts;
        }
    }
    // With no unquoted colon, the value stays empty and hasColon false.
    parts.parameters = line.sliced(nameEnd);
    return parts;
}

QString UnescapeText(QByteArrayView value)
{
    if (!value.contains('\\'))
        return QString::fromUtf8(value);
    QByteArray plain;
    plain.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // Any escaped character but n or N stands for itself; a backslash at the very end is kept.
        if (c == '\\' && i + 1 < value.size()) {
            const char next = value[++i];
            plain.append(next == 'n' || next == 'N' ? '\n' : next);
        } else {
            plain.append(c);
        }
    }
    return QString::fromUtf8(plain);
}

bool IsUtf8(QByteArrayView text)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        // Runs of ASCII eight bytes at a time.
        while (i + 8 <= n) {
            quint64 word;
            // memcpy reads the eight bytes without an aligned load; any set high bit leaves for
            // the byte-wise check.
            std::memcpy(&word, s + i, 8);
            if (word & 0x8080808080808080ULL)
                break;
            i += 8;
        }
        if (i >= n)
            break;
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        unsigned int min = 0, code = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1, min = 0x80, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, code = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= n)
            return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = s[i + k];
            if ((cc & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (cc & 0x3F);
        }
        // min rejects overlong forms: C0 80 decodes to 0, below 0x80.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace Formats
