#pragma once

#include "store/TaskStore.h"

#include <QDate>
#include <QString>

// The holiday's date at 00:00 in the latest year not after now: back 12 calendar months at a
// time, the day limited to the month's length, so 29 February becomes 28 February for good.
double LatestOccurrence(const QDate& date, double now);

// The description as stored: empty when it holds nothing but blanks.
QString StoredComment(const QString& description);

// A title that is empty once trimmed, or still the prompt the editor put there.
bool HolidayTitleMissing(const QString& title, const QString& prompt);
