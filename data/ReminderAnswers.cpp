#include "data/uDataModule.h"

#include "data/Birthdays.h"
#include "data/Postponement.h"
#include "core/SystemClock.h"

std::optional<TDataModule1::AnsweredRow> TDataModule1::ReadAnsweredRow(const TaskAnswer& answer)
{
    if (IsBirthdayKey(answer.TDID))
        return ReadAnsweredBirthday(answer);
    Query query(connVO);
    query.add(QStringLiteral("SELECT ShowDT, MesType, PeriodInt,"));
    query.add(QStringLiteral("  TDID IN (SELECT TDID FROM ToDoOrigin WHERE RingsFromKept = 1) AS RingsFromKept"));
    query.add(QStringLiteral("FROM ToDo"));
    query.add(QStringLiteral("WHERE TDID = :ToDoID"));
    query.param(QStringLiteral("ToDoID")).setType(ParamType::Integer).setValue(answer.TDID);
    query.open();
    if (query.eof())
        return std::nullopt;
    return AnsweredRow{query.field(QStringLiteral("ShowDT")).asDateTime(),
                       query.field(QStringLiteral("MesType")).asInteger(),
                       query.field(QStringLiteral("PeriodInt")).asInteger() > 0,
                       query.field(QStringLiteral("RingsFromKept")).asInteger() != 0};
}

double TDataModule1::PostponedUntil(const TaskAnswer& answer, const AnsweredRow& row, double now)
{
    if (answer.until != 0.0)
        return answer.until;
    // A holiday's window shows the holiday's own date, which is no base for a postponement; one
    // that rings by its imported alarms counts from the ring, as every such row does.
    const bool fromNow = row.mesType == mtHoliday && !row.ringsFromKept;
    return PostponedTime(answer.count, answer.code, fromNow ? now : answer.baseTime, now);
}

std::optional<double> TDataModule1::NextOccurrenceFirst(const TaskAnswer& answer)
{
    if (!answer.postpone)
        return std::nullopt;
    const std::optional<AnsweredRow> row = ReadAnsweredRow(answer);
    if (!row)
        return std::nullopt;
    // A row that rings from its kept item comes next at its next ring, not at its ShowDT.
    const std::optional<std::optional<double>> kept = KeptNextRing(answer.TDID);
    if (kept && !*kept)
        return std::nullopt;
    if (!kept && !row->repeating)
        return std::nullopt;
    const double next = kept ? **kept : row->showDT;
    if (PostponedUntil(answer, *row, SystemClock::nowDays()) < next)
        return std::nullopt;
    return next;
}
