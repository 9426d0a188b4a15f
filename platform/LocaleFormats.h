#pragma once

#include <QString>

// The user's regional date and time formats, as the windows show dates and times.
namespace LocaleFormats {

QString shortDateFormat();
QString longDateFormat();
// The long time format without a time-zone part.
QString longTimeFormat();
// Hours and minutes.
QString shortTimeFormat();
// A time format without its time-zone field ("t", "tt", ...) and the blanks around it.
QString withoutTimeZone(const QString& format);
// A time format without its seconds ("s", "ss") and the mark before them (":ss").
QString withoutSeconds(const QString& format);

// Short date and long time; the time is left out at exactly midnight.
QString shortDateLongTime(double dayNumber);
// Long date, a blank and the long time.
QString longDateLongTime(double dayNumber);

// The character between the fields of the short date format.
QString dateSeparator();
// Day and month, two digits each, in the order of the short date format, joined by the date
// separator: 25.12 where the day comes first, 12/25 where the month does.
QString dayAndMonth(double dayNumber);
// Day and abbreviated month name in the order of the short date format: "14 Dec" or "Dec 14".
QString dayAndMonthNameFormat();
// The format of a date field: day, month and year in the order of the short date format,
// two digits for day and month and four for the year, joined by the date separator.
QString dateFieldFormat();

}  // namespace LocaleFormats
