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

// Short date and long time; the time is left out at exactly midnight.
QString shortDateLongTime(double dayNumber);
// Long date, a blank and the long time.
QString longDateLongTime(double dayNumber);

// The character between the fields of the short date format.
QString dateSeparator();
// Day and month, two digits each, joined by the date separator: 25.12 where it is a full stop.
QString dayAndMonth(double dayNumber);

}  // namespace LocaleFormats
