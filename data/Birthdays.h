#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class Database;

// Birthdays of the address book's contacts, announced every year like holidays, from a number
// of days of notice before the day (0: on the day) until the day's end. No row of their own
// stands for them: each scan reads the contacts as they are.

// A contact with a birthday.
struct ContactBirthday {
    qint32 abid = 0;
    // First and last name as people write them.
    QString name;
    // Its year BirthdayWithoutYear when the year is not known.
    QDate birthday;
};

std::vector<ContactBirthday> ReadBirthdays(Database& connection);
std::optional<ContactBirthday> ReadBirthday(Database& connection, qint32 abid);

// The day of the birthday in a year: 29 February on 28 February in a common year.
QDate BirthdayIn(const QDate& birthday, int year);
// The age reached on the birthday of that year; none for a birthday without a year, or before
// the first one.
std::optional<int> AgeIn(const QDate& birthday, int year);
// The birthday of that year whose announcement time contains the day `today`: from noticeDays
// before it until its end, across a year's end too.
std::optional<QDate> BirthdayDue(const QDate& birthday, int noticeDays, const QDate& today);
// The first day after `today` on which a birthday's announcement time begins.
QDate NextAnnouncementDay(const QDate& birthday, int noticeDays, const QDate& today);

// "Anna Berg turns 40", or without an age "Anna Berg has a birthday", in the language of
// the lookup (message keys BirthdayTurns, BirthdayWithoutAge).
QString BirthdayTitle(const ContactBirthday& contact, int year, const std::function<QString(const QString&)>& lookup);

// The titles of the birthdays on a day, by the contacts' names.
QStringList ReadDayBirthdays(Database& connection, const QDate& day,
                             const std::function<QString(const QString&)>& lookup);

// The announcements of a birthday carry the contact's key negated where a task's carry the
// task's: every task key is 1 or more.
inline qint32 BirthdayKey(qint32 abid)
{
    return -abid;
}
inline bool IsBirthdayKey(qint32 key)
{
    return key < 0;
}
inline qint32 ContactOfKey(qint32 key)
{
    return -key;
}
