#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Database;

// One task of a day, as the day overview lists it.
struct DayTask {
    double showDT = 0;
    QString title;
};

// The tasks due on the whole day of `day` (waiting or come due, exact-time or after start), by
// their time; plans and holidays are not among them.
QList<DayTask> ReadDayTasks(Database& connection, double day);

// The titles of the holidays whose first date falls on the day and month of `day`, in any year;
// a holiday on 29 February is listed on 28 February of a common year.
QStringList ReadDayHolidays(Database& connection, double day);
