#include "tests/support/ReminderFixture.h"

#include "core/DateTime.h"
#include "core/SystemClock.h"
#include "lang/uLanguages.h"
#include "reminders/MissedRemindersModel.h"
#include "reminders/uMissedReminders.h"

#include <QCoreApplication>

#include <algorithm>

ReminderFixture::ReminderFixture()
{
    dataModule.MessageLookup = GetLangMessage;
    // The lambdas capture this, so for as long as the data module holds them they call into the
    // fixture's own reminders and reported members.
    dataModule.Announce = [this](const Announcements& announcements) { reminders.Announce(announcements); };
    dataModule.Report = [this](const QString& message) { reported.push_back(message); };
}

double ReminderFixture::At(int year, int month, int day, int hour, int minute, int second)
{
    return DateTime::encode(QDate(year, month, day), QTime(hour, minute, second));
}

void ReminderFixture::SetNow(double dayNumber)
{
    SystemClock::setNow(DateTime::toDateTime(dayNumber));
}

qint32 ReminderFixture::Insert(const Row& row)
{
    Query insert(dataModule.connVO);
    insert.add(QStringLiteral("INSERT INTO ToDo (MesType, FirstDT, ShowDT, Title, Comment, PeriodInt, PeriodType, "
                              "ElapseInt, ElapseType)"));
    insert.add(QStringLiteral("VALUES (:MesType, :FirstDT, :ShowDT, :Title, :Comment, :PeriodInt, :PeriodType, "
                              ":ElapseInt, :ElapseType)"));
    insert.param(QStringLiteral("MesType")).setType(ParamType::Integer).setValue(row.mesType);
    insert.param(QStringLiteral("FirstDT")).setType(ParamType::DateTime).setValue(row.firstDT);
    insert.param(QStringLiteral("ShowDT")).setType(ParamType::DateTime).setValue(row.showDT);
    insert.param(QStringLiteral("Title")).setType(ParamType::Text).setValue(row.title);
    // The comment is derived from the title: for example, the title "Task" is stored with the
    // comment "Task notes".
    insert.param(QStringLiteral("Comment")).setType(ParamType::LongText).setValue(row.title + QStringLiteral(" notes"));
    insert.param(QStringLiteral("PeriodInt")).setType(ParamType::Integer).setValue(row.periodInt);
    insert.param(QStringLiteral("PeriodType")).setType(ParamType::Integer).setValue(row.periodType);
    insert.param(QStringLiteral("ElapseInt")).setType(ParamType::Integer).setValue(row.elapseInt);
    insert.param(QStringLiteral("ElapseType")).setType(ParamType::Integer).setValue(row.elapseType);
    insert.execSQL();

    Query last(dataModule.connVO);
    // The new row's id is taken as the largest TDID. That holds only while ids grow and nothing
    // else inserts a row between the two queries.
    last.add(QStringLiteral("SELECT Max(TDID) AS LastID FROM ToDo"));
    last.open();
    return static_cast<qint32>(last.field(QStringLiteral("LastID")).asInteger());
}

ReminderFixture::Stored ReminderFixture::Read(qint32 tdid)
{
    Query query(dataModule.connVO);
    query.add(QStringLiteral("SELECT ShowDT, MesType FROM ToDo WHERE TDID = :TDID"));
    query.param(QStringLiteral("TDID")).setType(ParamType::Integer).setValue(tdid);
    query.open();
    // A missing row throws instead of returning defaults, so a test that reads a deleted row fails
    // at once.
    if (query.eof())
        throw std::runtime_error("no row " + std::to_string(tdid));
    return {query.field(QStringLiteral("ShowDT")).asDateTime(), query.field(QStringLiteral("MesType")).asInteger()};
}

bool ReminderFixture::Exists(qint32 tdid)
{
    Query query(dataModule.connVO);
    query.add(QStringLiteral("SELECT TDID FROM ToDo WHERE TDID = :TDID"));
    query.param(QStringLiteral("TDID")).setType(ParamType::Integer).setValue(tdid);
    query.open();
    return !query.eof();
}

std::vector<TfrmToDo*> ReminderFixture::Windows() const
{
    // Deferred deletions are delivered first, so windows that closed themselves with deleteLater
    // are no longer in the list.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The windows are sorted by descending TargetTop. Because stable_sort is used, windows with
    // equal tops keep the order that reminders.windows() gave them.
    std::vector<TfrmToDo*> windows = reminders.windows();
    // A later announcement of the same scan rests higher.
    std::stable_sort(windows.begin(), windows.end(),
              [](const TfrmToDo* a, const TfrmToDo* b) { return a->TargetTop > b->TargetTop; });
    return windows;
}

std::vector<double> ReminderFixture::WindowTimes() const
{
    std::vector<double> times;
    for (const TfrmToDo* form : Windows())
        times.push_back(form->TaskTime);
    return times;
}

Announcements ReminderFixture::Listed() const
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const TfrmMissedReminders* list = reminders.missedList();
    // Returns an empty Announcements when no missed-reminders list is open.
    return list ? list->model().announcements() : Announcements();
}

void ReminderFixture::CloseWindows()
{
    // Each window is deleted without being answered, which stands for the program ending. The
    // missed list is deleted after them; deleting a null pointer does nothing when no list is
    // open.
    for (TfrmToDo* form : Windows())
        delete form;
    delete reminders.missedList();
}
