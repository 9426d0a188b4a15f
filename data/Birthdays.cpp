/*
 * Reads contacts with birthdays and works out, for a year, the birthday's day and its announcement
 * window, from noticeDays before it to the day itself. BirthdayDue and NextAnnouncementDay build
 * on AnnouncedIn for the current and later years, and BirthdayTitle fills a looked-up message with
 * the name and age.
 */
#include "data/Birthdays.h"

#include "core/Codes.h"
#include "core/DateTime.h"
#include "database/Query.h"

#include <algorithm>

namespace {

const QString Statement = QStringLiteral(
    "SELECT ABID, FirstName, LastName, Birthday FROM AddressBook WHERE Birthday IS NOT NULL");

ContactBirthday BirthdayOf(const Query& query)
{
    const QString first = query.field(QStringLiteral("FirstName")).asString().trimmed();
    const QString last = query.field(QStringLiteral("LastName")).asString().trimmed();
    // First and last names are joined and trimmed again, so a missing part leaves no stray blank:
    // "" and "Berg" give "Berg".
    return {static_cast<qint32>(query.field(QStringLiteral("ABID")).asInteger()),
            (first + QLatin1Char(' ') + last).trimmed(),
            DateTime::toDate(query.field(QStringLiteral("Birthday")).asDateTime())};
}

// A year's birthday with its announcement time: the first day and the day itself.
struct Announced {
    QDate from;
    QDate day;
};

Announced AnnouncedIn(const QDate& birthday, int noticeDays, int year)
{
    const QDate day = BirthdayIn(birthday, year);
    return {day.addDays(-noticeDays), day};
}

}  // namespace

std::vector<ContactBirthday> ReadBirthdays(Database& connection)
{
    Query query(connection);
    query.add(Statement);
    std::vector<ContactBirthday> birthdays;
    for (query.open(); !query.eof(); query.next()) {
        ContactBirthday contact = BirthdayOf(query);
        // A row whose stored value gives no valid date is skipped.
        if (contact.birthday.isValid())
            birthdays.push_back(std::move(contact));
    }
    return birthdays;
}

std::optional<ContactBirthday> ReadBirthday(Database& connection, qint32 abid)
{
    Query query(connection);
    query.add(Statement + QStringLiteral(" AND ABID = :ABID"));
    query.param(QStringLiteral("ABID")).setType(ParamType::Integer).setValue(abid);
    query.open();
    // No matching contact gives nothing, since the statement already requires Birthday IS NOT
    // NULL.
    if (query.eof())
        return std::nullopt;
    ContactBirthday contact = BirthdayOf(query);
    return contact.birthday.isValid() ? std::optional<ContactBirthday>(contact) : std::nullopt;
}

QDate BirthdayIn(const QDate& birthday, int year)
{
    // The day is capped at the month's length: 29 February asked for 2023 gives 28 February 2023.
    const int day = std::min(birthday.day(), QDate(year, birthday.month(), 1).daysInMonth());
    return QDate(year, birthday.month(), day);
}

std::optional<int> AgeIn(const QDate& birthday, int year)
{
    // There is no age for an unknown year, or for a year not after the birth year: born 1990, 1990
    // gives none and 2030 gives 40.
    if (birthday.year() == BirthdayWithoutYear || year <= birthday.year())
        return std::nullopt;
    return year - birthday.year();
}

std::optional<QDate> BirthdayDue(const QDate& birthday, int noticeDays, const QDate& today)
{
    // A notice of up to a year reaches at most into the next year's birthday.
    for (int year = today.year(); year <= today.year() + 1; ++year) {
        const Announced announced = AnnouncedIn(birthday, noticeDays, year);
        // Birthday 3 January, notice 5, today 30 December 2024: the 2024 window (29 Dec 2023 to 3
        // Jan 2024) misses, the 2025 one holds, giving 3 January 2025.
        if (announced.from <= today && today <= announced.day)
            return announced.day;
    }
    return std::nullopt;
}

QDate NextAnnouncementDay(const QDate& birthday, int noticeDays, const QDate& today)
{
    // The window start must be strictly after today, so a window that began today yields next
    // year's start.
    for (int year = today.year();; ++year) {
        const QDate from = AnnouncedIn(birthday, noticeDays, year).from;
        if (from > today)
            return from;
    }
}

QStringList ReadDayBirthdays(Database& connection, const QDate& day,
                             const std::function<QString(const QString&)>& lookup)
{
    std::vector<ContactBirthday> birthdays = ReadBirthdays(connection);
    // Sorting before filtering gives the titles in the locale's name order.
    std::sort(birthdays.begin(), birthdays.end(),
              [](const ContactBirthday& a, const ContactBirthday& b) { return a.name.localeAwareCompare(b.name) < 0; });
    QStringList titles;
    for (const ContactBirthday& contact : birthdays) {
        if (BirthdayIn(contact.birthday, day.year()) == day)
            titles.append(BirthdayTitle(contact, day.year(), lookup));
    }
    return titles;
}

QString BirthdayTitle(const ContactBirthday& contact, int year, const std::function<QString(const QString&)>& lookup)
{
    const std::optional<int> age = AgeIn(contact.birthday, year);
    QString title = lookup(age ? QStringLiteral("BirthdayTurns") : QStringLiteral("BirthdayWithoutAge"));
    title.replace(QLatin1String("%1"), contact.name);
    if (age)
        title.replace(QLatin1String("%2"), QString::number(*age));
    return title;
}
