#pragma once

#include "formats/Calendar.h"
#include "formats/Contacts.h"

#include "core/DateTime.h"

#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include <string>

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// What the format tests share: the zone they run in, times, and files written line by line.
namespace FormatFixtures {

// The user's zone of every format test (CTest also sets TZ to it for the programs they start).
inline const QString Zone = QStringLiteral("Europe/Berlin");

inline double At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0)
{
    return DateTime::encode(QDate(year, month, day), QTime(hour, minute, second, ms));
}

inline Formats::CalendarContext Context(double now = At(2024, 6, 1, 12, 0))
{
    return {Zone, now, now - 4.0 / 24.0};
}

// A file of the given lines, each ended by CRLF.
inline QByteArray Lines(std::initializer_list<const char*> lines)
{
    QByteArray text;
    for (const char* line : lines)
        text += QByteArray(line) + "\r\n";
    return text;
}

// An iCalendar file around the given component lines.
inline QByteArray Calendar(std::initializer_list<const char*> lines)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Test//EN\r\n" + Lines(lines) + "END:VCALENDAR\r\n";
}

// Rows in a line of failure message, long texts cut short.
inline std::string Described(const Formats::ToDoRow& row)
{
    return QStringLiteral("{MesType %1, FirstDT %2, ShowDT %3, Title \"%4\", Comment \"%5\", Period %6/%7, Elapse %8/%9}")
        .arg(row.mesType)
        .arg(row.firstDT ? QString::number(*row.firstDT, 'g', 17) : QStringLiteral("null"))
        .arg(QString::number(row.showDT, 'g', 17), row.title.left(20), row.comment.left(20))
        .arg(row.periodInt)
        .arg(row.periodType)
        .arg(row.elapseInt)
        .arg(row.elapseType)
        .toStdString();
}

inline std::string Described(const Formats::ContactRow& row)
{
    return QStringList{row.lastName, row.firstName, row.birthday ? QString::number(*row.birthday) : QString(), row.homePhone,
                       row.jobPhone, row.mobilePhone, row.address, row.mail, row.icq, row.webSite, row.comment.left(20),
                       QString::number(row.group), QString::number(row.photo.size())}
        .join(QStringLiteral(" | "))
        .toStdString();
}

// Runs Python on a script with arguments, in the tests' zone; its standard output, or a failure.
inline QByteArray Python(const QString& script, const QStringList& arguments = {})
{
    QProcess python;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TZ"), Zone);
    python.setProcessEnvironment(environment);
    // Debian's own interpreter, which sees the Debian packages the tests use.
    python.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + arguments);
    python.waitForFinished(-1);
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().constData();
    return python.readAllStandardOutput();
}

}  // namespace FormatFixtures
