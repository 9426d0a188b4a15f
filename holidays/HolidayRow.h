#pragma once

#include <QDate>
#include <QString>

class Database;

// One holiday as the list reads it and the editor opens and saves it.
struct HolidayRow {
    qint32 tdid = 0;  // 0: a new holiday
    double firstDT = 0.0;
    QString title;
    qint32 elapseInt = 0;  // days of notice; 0: never announced
    QString comment;
};

// The holiday's date at 00:00 in the latest year not after now: back 12 calendar months at a
// time, the day limited to the month's length, so 29 February becomes 28 February for good.
double LatestOccurrence(const QDate& date, double now);

// The description as stored: empty when it holds nothing but blanks.
QString StoredComment(const QString& description);

// A title that is empty once trimmed, or still the prompt the editor put there.
bool HolidayTitleMissing(const QString& title, const QString& prompt);

// Inserts a new holiday or updates the edited one. A new row takes the default ShowDT, which no
// scan has timed yet; an edited one whose day, month or notice changed is reset to it, so the
// next scan re-times it from its new date instead of keeping the old date's announcement.
void SaveHoliday(Database& db, const HolidayRow& holiday);
