#pragma once

#include <QString>
#include <QStringList>

// A count of period units as text in the current language, singular or plural as the count
// asks: "1 hour", "2 minutes", "1 Stunde", "2 Minuten". The language's forms are read once,
// when the object is made, so a list can format every row from one reading.
class PeriodCounts {
public:
    PeriodCounts();

    // periodType is a period-type code, 1 minutes to 6 years; another code shows the count alone.
    QString text(qint64 count, qint64 periodType) const;

private:
    // Per code from 1: the singular form, then the plural form, each with %1 for the count.
    QStringList forms_;
};
