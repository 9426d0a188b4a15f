#pragma once

#include "formats/Notice.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The content lines of an iCalendar or vCard text: physical lines joined where a line break is
// followed by a blank or a tab, each no longer than MaxLineBytes, none holding a NUL byte.
namespace Formats {

struct ContentLine {
    QByteArrayView text;  // unfolded, without its line break
    qint64 line = 0;      // the line of the file it begins on, from 1
    qsizetype begin = 0;  // offset of its first byte in the data
    qsizetype end = 0;    // offset after its last line break
};

class LineReader {
public:
    explicit LineReader(QByteArrayView data);

    // The next content line; false at the end of the data or at an error. The text stays valid
    // until the next call.
    bool next(ContentLine& line);
    const std::optional<Notice>& error() const { return error_; }
    // Bytes read so far.
    qsizetype position() const { return pos_; }
    // The last line read, from 1.
    qint64 lineNumber() const { return lineNo_; }

private:
    bool physical(QByteArrayView& line);

    QByteArrayView data_;
    qsizetype pos_ = 0;
    qint64 lineNo_ = 0;
    QByteArray joined_;
    std::optional<Notice> error_;
};

// A content line split at its first ';' or ':' (the name, with a group prefix where one is
// written) and at its first ':' outside double quotes (the parameters, the value).
struct LineParts {
    QByteArrayView name;
    QByteArrayView parameters;  // from the first ';' on, empty when none
    QByteArrayView value;
    bool hasColon = false;
};
LineParts SplitLine(QByteArrayView line);

// A TEXT value with its escapes (\\, \;, \,, \n, \N) resolved, read as UTF-8.
QString UnescapeText(QByteArrayView value);

// The text is valid UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(QByteArrayView text);

// The notice that a line is too long, naming it.
Notice LineTooLongNotice(qint64 line);

}  // namespace Formats
