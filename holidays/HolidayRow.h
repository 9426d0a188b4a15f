#pragma once

#include "store/TaskStore.h"

#include <QDate>
#include <QString>

#include <optional>

class Database;

// The holiday's date at 00:00 in the latest year not after now: back 12 calendar months at a
// time, the day limited to the month's length, so 29 February becomes 28 February for good.
double LatestOccurrence(const QDate& date, double now);

// The description as stored: empty when it holds nothing but blanks.
QString StoredComment(const QString& description);

// A title that is empty once trimmed, or still the prompt the editor put there.
bool HolidayTitleMissing(const QString& title, const QString& prompt);

// Of a holiday whose row keeps an imported rule its date cannot show (the fourth Thursday of
// November): the date it comes next by that rule, today counted, as its list and its editor
// show it; an empty value when the rule has no more dates. None for any other holiday.
std::optional<std::optional<QDate>> KeptRuleDate(Database& connection, qint32 tdid);
