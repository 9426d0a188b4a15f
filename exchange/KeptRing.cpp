#include "exchange/KeptRing.h"

#include "formats/Calendar.h"

#include <QTimeZone>

std::optional<double> NextKeptRing(const QByteArray& original, double after)
{
    return Formats::NextRingAfter(original, after, QString::fromUtf8(QTimeZone::systemTimeZoneId()));
}
