#pragma once

#include <QTime>
#include <QtGlobal>

// When a postponed reminder comes due again: count units of the period-type code after the
// time its window showed; a window answered so late that this has passed already counts from
// now instead, so the reminder does not pop up again at once.
double PostponedTime(quint8 count, quint8 code, double shownTime, double now);

// Tomorrow (the day after now's) at the given time of day.
double TomorrowAt(double now, const QTime& time);
