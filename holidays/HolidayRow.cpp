#include "holidays/HolidayRow.h"

#include "core/Codes.h"
#include "core/DatePeriods.h"
#include "core/DateTime.h"
#include "core/SystemClock.h"
#include "exchange/KeptRing.h"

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

std::optional<std::optional<QDate>> KeptRuleDate(Database& connection, qint32 tdid)
{
    // From the start of today: a holiday that falls today comes today.
    const double today = DateTime::fromDate(SystemClock::now().date());
    const std::optional<Formats::KeptRule> kept = KeptRuleOf(connection, tdid, today - 1000.0 / DateTime::MillisecondsPerDay);
    if (!kept)
        return std::nullopt;
    return kept->nextStart ? std::optional<QDate>(DateTime::toDate(*kept->nextStart)) : std::nullopt;
}
