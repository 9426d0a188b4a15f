#include "holidays/HolidayRow.h"

#include "core/Codes.h"
#include "core/DatePeriods.h"
#include "core/DateTime.h"
#include "database/Query.h"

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

void SaveHoliday(Database& db, const HolidayRow& holiday)
{
    Query q(db);
    if (holiday.tdid == 0) {
        q.add(QStringLiteral("INSERT INTO ToDo (FirstDT, MesType, Title, Comment, PeriodInt, PeriodType, ElapseInt, "
                             "ElapseType)"));
        q.add(QStringLiteral("VALUES (:FirstDT, 2, :Title, :Comment, 1, 6, :ElapseInt, 3)"));
    } else {
        // ShowDT 0 lies before any announcement day: the scan takes the row as never timed.
        q.add(QStringLiteral("UPDATE ToDo"));
        q.add(QStringLiteral("SET FirstDT = :FirstDT, Title = :Title, Comment = :Comment, ElapseInt = :ElapseInt,"));
        q.add(QStringLiteral("  ShowDT = CASE WHEN (Month(FirstDT) = Month(:FirstDT)) AND (Day(FirstDT) = Day(:FirstDT))"
                             " AND (ElapseInt = :ElapseInt) THEN ShowDT ELSE 0 END"));
        q.add(QStringLiteral("WHERE TDID = :TDID"));
        q.param(QStringLiteral("TDID")).setType(ParamType::Integer).setValue(holiday.tdid);
    }
    q.param(QStringLiteral("FirstDT")).setType(ParamType::DateTime).setValue(holiday.firstDT);
    q.param(QStringLiteral("Title")).setType(ParamType::Text).setValue(holiday.title);
    q.param(QStringLiteral("Comment")).setType(ParamType::Text).setValue(holiday.comment);
    q.param(QStringLiteral("ElapseInt")).setType(ParamType::Integer).setValue(holiday.elapseInt);
    q.execSQL();
}
