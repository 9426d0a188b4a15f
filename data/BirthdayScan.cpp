#include "data/uDataModule.h"

#include "data/Birthdays.h"
#include "core/DateTime.h"
#include "core/SystemClock.h"

#include <algorithm>
#include <map>

namespace {

const QString CaptionKey = QStringLiteral("BirthdayReminder");

// Which birthday of a contact was announced last (the day itself), and until when it is
// postponed (0: not).
struct AnnouncedBirthday {
    double day = 0.0;
    double postponedTo = 0.0;
};

std::map<qint32, AnnouncedBirthday> ReadAnnounced(Database& connection)
{
    Query query(connection);
    query.add(QStringLiteral("SELECT ABID, Announced, PostponedTo FROM BirthdayReminders"));
    std::map<qint32, AnnouncedBirthday> announced;
    for (query.open(); !query.eof(); query.next())
        announced[static_cast<qint32>(query.field(QStringLiteral("ABID")).asInteger())] = {
            query.field(QStringLiteral("Announced")).asDateTime(), query.field(QStringLiteral("PostponedTo")).asDateTime()};
    return announced;
}

void WriteAnnounced(Database& connection, qint32 abid, const AnnouncedBirthday& announced)
{
    Query query(connection);
    query.add(QStringLiteral("INSERT OR REPLACE INTO BirthdayReminders (ABID, Announced, PostponedTo)"));
    query.add(QStringLiteral("VALUES (:ABID, :Announced, :PostponedTo)"));
    query.param(QStringLiteral("ABID")).setType(ParamType::Integer).setValue(abid);
    query.param(QStringLiteral("Announced")).setType(ParamType::DateTime).setValue(announced.day);
    query.param(QStringLiteral("PostponedTo")).setType(ParamType::DateTime).setValue(announced.postponedTo);
    query.execSQL();
}

// The birthday whose postponement has run out, while the contact still has it: announced again,
// even after its day.
std::optional<QDate> PostponedDue(const ContactBirthday& contact, const AnnouncedBirthday* announced, double now)
{
    if (!announced || announced->postponedTo == 0.0 || announced->postponedTo > now)
        return std::nullopt;
    const QDate day = DateTime::toDate(announced->day);
    return BirthdayIn(contact.birthday, day.year()) == day ? std::optional<QDate>(day) : std::nullopt;
}

// The birthday due now: one in its announcement time not announced yet, or a postponed one.
std::optional<QDate> DueNow(const ContactBirthday& contact, const AnnouncedBirthday* announced, int notice, double now)
{
    if (const std::optional<QDate> postponed = PostponedDue(contact, announced, now))
        return postponed;
    const std::optional<QDate> due = BirthdayDue(contact.birthday, notice, DateTime::toDate(now));
    if (due && (!announced || announced->day != DateTime::fromDate(*due)))
        return due;
    return std::nullopt;
}

const AnnouncedBirthday* Find(const std::map<qint32, AnnouncedBirthday>& announced, qint32 abid)
{
    const auto found = announced.find(abid);
    return found == announced.end() ? nullptr : &found->second;
}

// The next time a birthday needs a scan: now when one is due, else the next announcement or the
// end of a postponement.
double NextBirthdayTime(const std::vector<ContactBirthday>& birthdays,
                        const std::map<qint32, AnnouncedBirthday>& announced, int notice, double now)
{
    const QDate today = DateTime::toDate(now);
    double next = NoNextShowDT;
    for (const ContactBirthday& contact : birthdays) {
        const AnnouncedBirthday* record = Find(announced, contact.abid);
        if (DueNow(contact, record, notice, now))
            return now;
        if (record && record->postponedTo > now)
            next = std::min(next, record->postponedTo);
        next = std::min(next, DateTime::fromDate(NextAnnouncementDay(contact.birthday, notice, today)));
    }
    return next;
}

}  // namespace

int TDataModule1::NoticeDays() const
{
    return std::clamp(BirthdayNoticeDays ? BirthdayNoticeDays() : 0, 0, MaxBirthdayNoticeDays);
}

// The records of contacts deleted, or whose birthday was removed, go; the birthdays due are
// announced, each once a year, and again when a postponement runs out. Then the time the next
// one needs a scan.
void TDataModule1::CheckBirthdays()
{
    Query orphans(connVO);
    orphans.add(QStringLiteral("DELETE FROM BirthdayReminders"));
    orphans.add(QStringLiteral("WHERE ABID NOT IN (SELECT ABID FROM AddressBook WHERE Birthday IS NOT NULL)"));
    orphans.execSQL();

    const double now = SystemClock::nowDays();
    const int notice = NoticeDays();
    std::map<qint32, AnnouncedBirthday> announced = ReadAnnounced(connVO);
    const std::vector<ContactBirthday> birthdays = ReadBirthdays(connVO);
    for (const ContactBirthday& contact : birthdays) {
        const std::optional<QDate> due = DueNow(contact, Find(announced, contact.abid), notice, now);
        if (!due)
            continue;
        const double day = DateTime::fromDate(*due);
        AddPending({{BirthdayKey(contact.abid), BirthdayTitle(contact, due->year(), MessageLookup), QString(), day}, {}},
                   CaptionKey);
        announced[contact.abid] = {day, 0.0};
        WriteAnnounced(connVO, contact.abid, announced[contact.abid]);
    }
    nextBirthday_ = NextBirthdayTime(birthdays, announced, notice, now);
}

void TDataModule1::BirthdaysChanged()
{
    if (scanning_)
        return;
    try {
        nextBirthday_ = NextBirthdayTime(ReadBirthdays(connVO), ReadAnnounced(connVO), NoticeDays(), SystemClock::nowDays());
        NextShowDT = std::min(NextShowDT, nextBirthday_);
    } catch (const std::exception&) {
        // The next tick scans, and waits out a lock or reports the failure as a scan does.
        NextShowDT = 0.0;
    }
}

std::optional<QString> TDataModule1::BirthdayTitleOf(qint32 abid, double day)
{
    const std::optional<ContactBirthday> contact = ReadBirthday(connVO, abid);
    const QDate shown = DateTime::toDate(day);
    if (!contact || BirthdayIn(contact->birthday, shown.year()) != shown)
        return std::nullopt;
    return BirthdayTitle(*contact, shown.year(), MessageLookup);
}

// A reminder left open for a birthday the contact no longer has (deleted, or its birthday
// changed) is not shown again.
void TDataModule1::ForgetStaleBirthdayReminders()
{
    Query query(connVO);
    query.add(QStringLiteral("SELECT ORID, TDID, TaskTime FROM OpenReminders WHERE TDID < 0"));
    std::vector<qint64> stale;
    for (query.open(); !query.eof(); query.next()) {
        const qint32 key = static_cast<qint32>(query.field(QStringLiteral("TDID")).asInteger());
        if (!BirthdayTitleOf(ContactOfKey(key), query.field(QStringLiteral("TaskTime")).asDateTime()))
            stale.push_back(query.field(QStringLiteral("ORID")).asInteger());
    }
    query.close();
    Query forget(connVO);
    forget.add(QStringLiteral("DELETE FROM OpenReminders WHERE ORID = :ORID"));
    forget.param(QStringLiteral("ORID")).setType(ParamType::Integer);
    for (const qint64 orid : stale) {
        forget.param(QStringLiteral("ORID")).setValue(orid);
        forget.execSQL();
    }
}

// A birthday answers as a holiday does: it repeats yearly, and its next occurrence is the next
// year's announcement.
std::optional<TDataModule1::AnsweredRow> TDataModule1::ReadAnsweredBirthday(const TaskAnswer& answer)
{
    const std::optional<ContactBirthday> contact = ReadBirthday(connVO, ContactOfKey(answer.TDID));
    if (!contact)
        return std::nullopt;
    const QDate next = NextAnnouncementDay(contact->birthday, NoticeDays(), DateTime::toDate(answer.baseTime));
    return AnsweredRow{DateTime::fromDate(next), mtHoliday, true};
}

void TDataModule1::PostponeBirthday(qint32 abid, double day, double postponed)
{
    WriteAnnounced(connVO, abid, {day, postponed});
    nextBirthday_ = std::min(nextBirthday_, postponed);
    NextShowDT = std::min(NextShowDT, postponed);
}
