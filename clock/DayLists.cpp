/*
 * Reads the day overview's lists through Query. Each statement is kept as an array of lines and
 * added line by line. Its named parameters are bound from the day, and the rows are read from open
 * until eof.
 */
#include "clock/DayLists.h"

#include "core/DateTime.h"
#include "database/Query.h"

namespace {

// The whole-day match compares the integer parts of ShowDT and the day. For example, 46000.2 and
// 46000.75 both count as day 46000.
const char* const DayTasksStatement[] = {
    "SELECT TDID, ShowDT, Title",
    "FROM ToDo",
    "WHERE (MesType IN (0, 3, 10, 13)) AND (Int(ShowDT) = Int(:ToDoDate))",
    "ORDER BY ShowDT",
};

// Holidays match on the day and month of FirstDT in any year. The same day is bound under both
// HolidDate and HolidDate1.
const char* const DayHolidaysStatement[] = {
    "SELECT TDID, Title",
    "FROM ToDo ",
    "WHERE (MesType = 2) AND (((Day(FirstDT) = Day(:HolidDate)) AND (Month(FirstDT) = Month(:HolidDate1)))",
    // 29 February comes on 28 February in a common year.
    "  OR ((:CommonYearsLeapDay = 1) AND (Month(FirstDT) = 2) AND (Day(FirstDT) = 29)))",
};

// The array length is deduced, so every line of the statement is added.
template <std::size_t Lines>
void addLines(Query& query, const char* const (&lines)[Lines])
{
    for (const char* line : lines)
        query.add(QString::fromLatin1(line));
}

}  // namespace

QList<DayTask> ReadDayTasks(Database& connection, double day)
{
    Query query(connection);
    addLines(query, DayTasksStatement);
    query.param(QStringLiteral("ToDoDate")).setType(ParamType::DateTime).setValue(day);
    QList<DayTask> tasks;
    for (query.open(); !query.eof(); query.next())
        tasks.append({query.field(QStringLiteral("ShowDT")).asDateTime(), query.field(QStringLiteral("Title")).asString()});
    return tasks;
}

QStringList ReadDayHolidays(Database& connection, double day)
{
    Query query(connection);
    addLines(query, DayHolidaysStatement);
    query.param(QStringLiteral("HolidDate")).setType(ParamType::DateTime).setValue(day);
    query.param(QStringLiteral("HolidDate1")).setType(ParamType::DateTime).setValue(day);
    const QDate date = DateTime::toDate(day);
    // This is true only on 28 February of a common year, which then also lists holidays first
    // dated 29 February. In a leap year it gives 0, since 29 February comes on its own day.
    const bool leapDayMissing = date.month() == 2 && date.day() == 28 && !QDate::isLeapYear(date.year());
    query.param(QStringLiteral("CommonYearsLeapDay")).setType(ParamType::Integer).setValue(leapDayMissing ? 1 : 0);
    QStringList titles;
    for (query.open(); !query.eof(); query.next())
        titles.append(query.field(QStringLiteral("Title")).asString());
    return titles;
}
