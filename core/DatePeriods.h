#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>

// Calendar arithmetic on day numbers by the period-type codes (minutes to years).

// date moved by count units of the period-type code, months and years by the calendar with
// the day clamped to the month's length; 0.0 for an unknown code. The result lies on a whole
// millisecond, so a series walked step by step stays on its grid. A date that is not a number
// or lies more than a billion days from day 0, or whose months or years would end there, stays
// where it is.
double IncPeriod(quint8 code, qint32 count, double date);

// The first element after moment of the series anchor, IncPeriod(code, count, anchor), ...,
// each step taken from the previous result, so a clamped day stays clamped; none when a step
// does not move the series forward. visit, when given, sees every element up to that one in
// order. As exact as stepping with IncPeriod, and cheap over a long series.
std::optional<double> FirstOfSeriesAfter(quint8 code, qint32 count, double anchor, double moment,
                                         const std::function<void(double)>& visit = {});

// The moment the system started: now minus the uptime.
double SystemStartTime();
