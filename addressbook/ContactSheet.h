#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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
        // Shorter forms of the value, tried in order where it does not fit its cell.
        QStringList shorter;
        // The value takes the rest of its table, wrapped, and scrolls (the comment).
        bool spansRest = false;
        bool operator==(const Row&) const = default;
    };
    // Always UpperRows and LowerRows long; unused rows are empty.
    QList<Row> upper = QList<Row>(UpperRows);
    QList<Row> lower = QList<Row>(LowerRows);
};

// Walks the fields in order, skipping a blank one (nothing but blanks and control characters)
// and a missing birthday. The comment, the last field, takes the rest of the table it starts in,
// its lines as the memo held them. The labels come by their message keys from `label`; the
// birthday shows in the long date format, or shorter (without the day's name, then the short
// date) where that does not fit.
ContactSheet BuildContactSheet(const ContactRecord& contact, const std::function<QString(const QString&)>& label);

// The lines of a comment as a memo holds them: a line break at the very end starts no line.
QStringList CommentLines(const QString& comment);
