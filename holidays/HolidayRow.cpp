#include "holidays/HolidayRow.h"

#include "core/Codes.h"
#include "core/DatePeriods.h"
#include "core/DateTime.h"

double LatestOccurrence(const QDate& date, double now)
{
    double occurrence = DateTime::fromDate(date);
    while (occurrence > now)
        occurrence = IncPeriod(ptMonths, -12, occurrence);
    return occurrence;
}

QString StoredComment(const QString& description)
{
    // An empty text, not null: a null value would store NULL.
    return description.trimmed().isEmpty() ? QStringLiteral("") : description;
}

bool HolidayTitleMissing(const QString& title, const QString& prompt)
{
    const QString trimmed = title.trimmed();
    return trimmed.isEmpty() || trimmed == prompt;
}
