#pragma once

#include <QList>
#include <QString>

#include <functional>

struct ContactRecord;

// What the contact viewer shows in its two tables: label and value for every field that holds
// something, in a fixed order, the first six rows beside the photo and the rest below it.
struct ContactSheet {
    static constexpr int UpperRows = 6;
    static constexpr int LowerRows = 11;

    struct Row {
        QString label;
        QString value;
        bool operator==(const Row&) const = default;
    };
    // Always UpperRows and LowerRows long; unused rows are empty.
    QList<Row> upper = QList<Row>(UpperRows);
    QList<Row> lower = QList<Row>(LowerRows);
};

// Walks the fields in order, skipping a blank one (nothing but blanks and control characters)
// and a missing birthday. The comment takes one row per line, its label on the first; lines
// beyond the end of the table it starts in are not shown. The labels come by their message
// keys from `label`; the birthday shows in the long date format.
ContactSheet BuildContactSheet(const ContactRecord& contact, const std::function<QString(const QString&)>& label);

// The lines of a comment as a memo holds them: a line break at the very end starts no line.
QStringList CommentLines(const QString& comment);
