#include "data/uDataModule.h"

#include "core/Codes.h"
#include "core/DatePeriods.h"
#include "core/DateTime.h"
#include "core/HolidayOccurrence.h"
#include "core/ShownText.h"
#include "core/SystemClock.h"
#include "data/Birthdays.h"
#include "data/SeriesWalk.h"

#include <QDir>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

// The rows each scan takes once their ShowDT has come: waiting one-time tasks, and waiting
// repeating tasks and holidays; not the rows that ring from what they kept of a calendar item.
const QString NotKeptRinging = QStringLiteral("(TDID NOT IN (SELECT TDID FROM ToDoOrigin WHERE RingsFromKept = 1))");
const QString OnceScanRows = QStringLiteral("((MesType In (0, 3)) AND (PeriodInt = 0) AND ") + NotKeptRinging + u')';
const QString RegularScanRows = QStringLiteral("((MesType In (0, 2, 3)) AND (PeriodInt > 0) AND ") + NotKeptRinging + u')';
constexpr double RetryDelay = DateTime::OneMinute;
// Another program's lock is waited out with quiet tries, and reported once it has lasted this
// long.
constexpr double LockedRetryDelay = DateTime::OneMinute / 4;
constexpr double LockedReportAfter = DateTime::OneMinute;
// Announcements of one row whose times lie closer than this are the same reminder: an
// after-start task re-armed by a restart within the same system start.
constexpr double SameReminder = DateTime::OneMinute / 60;
// How many untimeable rows a report names, and how much of each title.
constexpr int ReportedTitles = 10;
constexpr qsizetype ReportedTitleLength = 60;

// Marks a scan as running and, for a timer-driven one, holds the clock timer off; both are
// put back however the scan ends.
class ScanInProgress {
public:
    ScanInProgress(bool& running, std::function<void(bool)> setClockTimerEnabled)
        : running_(running), setClockTimerEnabled_(std::move(setClockTimerEnabled))
    {
        running_ = true;
        if (setClockTimerEnabled_)
            setClockTimerEnabled_(false);
    }
    ~ScanInProgress()
    {
        running_ = false;
        if (setClockTimerEnabled_)
            setClockTimerEnabled_(true);
    }
    ScanInProgress(const ScanInProgress&) = delete;
    ScanInProgress& operator=(const ScanInProgress&) = delete;

private:
    bool& running_;
    const std::function<void(bool)> setClockTimerEnabled_;
};

struct OnceRow {
    TTaskParams task;
    qint64 mesType;
    qint32 elapseInt;
    quint8 elapseType;
};

struct RegularRow {
    TTaskParams task;
    RepeatingRow timing;
    // As stored, before it is narrowed to the walk's 32 bits.
    qint64 storedPeriodInt;
    bool firstDTMissing;
};

TTaskParams TaskOf(const Query& query)
{
    return {static_cast<qint32>(query.field(QStringLiteral("TDID")).asInteger()),
            query.field(QStringLiteral("Title")).asString(), query.field(QStringLiteral("Comment")).asString(),
            query.field(QStringLiteral("ShowDT")).asDateTime()};
}

qint32 IntegerOf(const Query& query, const char* name)
{
    return static_cast<qint32>(query.field(QString::fromLatin1(name)).asInteger());
}

// Unit codes outside a byte are no unit at all.
quint8 UnitOf(const Query& query, const char* name)
{
    const qint64 code = query.field(QString::fromLatin1(name)).asInteger();
    return code >= 0 && code <= 255 ? static_cast<quint8>(code) : 0;
}

// The rows are read before any is written, so the writes (and the answers processed between
// announcements) never meet an open cursor on the same table.
template <typename Row>
std::vector<Row> ReadRows(Query& query, Row (*rowOf)(const Query&))
{
    std::vector<Row> rows;
    query.open();
    for (; !query.eof(); query.next())
        rows.push_back(rowOf(query));
    query.close();
    return rows;
}

OnceRow OnceRowOf(const Query& query)
{
    return {TaskOf(query), query.field(QStringLiteral("MesType")).asInteger(), IntegerOf(query, "ElapseInt"),
            UnitOf(query, "ElapseType")};
}

RegularRow RegularRowOf(const Query& query)
{
    const qint64 periodInt = query.field(QStringLiteral("PeriodInt")).asInteger();
    return {TaskOf(query),
            {query.field(QStringLiteral("MesType")).asInteger(), query.field(QStringLiteral("FirstDT")).asDateTime(),
             query.field(QStringLiteral("ShowDT")).asDateTime(),
             static_cast<qint32>(std::min<qint64>(periodInt, std::numeric_limits<qint32>::max())),
             UnitOf(query, "PeriodType"), IntegerOf(query, "ElapseInt"), UnitOf(query, "ElapseType")},
            periodInt,
            query.field(QStringLiteral("FirstDT")).isNull()};
}

// A series the walk can step: a known unit, a count it can carry, and an anchor.
bool Timeable(const RegularRow& row)
{
    return row.timing.periodType >= ptMinutes && row.timing.periodType <= ptYears &&
           row.storedPeriodInt <= std::numeric_limits<qint32>::max() &&
           !(row.firstDTMissing && row.timing.mesType != mtAfterStart);
}

// A language text with its place holder filled, or as it stands when it has none.
QString Filled(const QString& pattern, const QString& value)
{
    return pattern.contains(QLatin1String("%1")) ? pattern.arg(value) : pattern;
}

}  // namespace

void TDataModule1::PrepareAfterLoadTasks()
{
    startupPending_ = true;
    std::optional<QString> failure;
    {
        ScanInProgress scan(scanning_, {});
        try {
            RunScan(true);
        } catch (const DatabaseError& error) {
            // Only another program's lock lets the start go on; the tick tries again.
            if (!error.isBusy())
                throw;
            failure = ScanFailed(error);
        }
    }
    stores.watchFile();
    Tell(failure);
}

// One scan: all its row changes and the records of its announcements in one transaction, its
// windows only after the commit, so a scan that fails or is cut short changes no row and
// announces nothing; tried again, it announces each row once. Killed after the commit, the
// program shows the recorded announcements again at its next start.
void TDataModule1::RunScan(bool atStartup)
{
    pending_.clear();
    untimeable_.clear();
    {
        Transaction transaction(connVO);
        open_.clear();
        if (atStartup) {
            ShowOpenRemindersAgain();
            RetimeAfterStartTasks();
        }
        CheckOnceTasks();
        CheckRegularTasks(atStartup);
        CheckKeptRings();
        CheckBirthdays();
        RecordPending();
        transaction.commit();
    }
    startupPending_ = false;
    retryAfter_ = 0.0;
    failingSince_ = 0.0;
    failureReported_ = false;
    AnnouncePending(atStartup);
    UpdateNextShowDT();
}

// At start-up: the reminders recorded as open are shown again, first, and the records of rows
// deleted meanwhile go.
void TDataModule1::ShowOpenRemindersAgain()
{
    ForgetStaleBirthdayReminders();
    Query orphans(connVO);
    orphans.add(QStringLiteral("DELETE FROM OpenReminders"));
    orphans.add(QStringLiteral("WHERE TDID > 0 AND TDID NOT IN (SELECT TDID FROM ToDo)"));
    orphans.execSQL();

    Query query(connVO);
    query.add(QStringLiteral("SELECT o.ORID, o.TDID, o.CaptionKey, o.TaskTime, o.Missed, o.MissedSince, o.ItemKind, "
                             "o.ItemTime, t.Title, t.Comment"));
    query.add(QStringLiteral("FROM OpenReminders o LEFT JOIN ToDo t ON t.TDID = o.TDID"));
    query.add(QStringLiteral("ORDER BY o.ORID"));
    for (query.open(); !query.eof(); query.next()) {
        const qint32 tdid = static_cast<qint32>(query.field(QStringLiteral("TDID")).asInteger());
        const double taskTime = query.field(QStringLiteral("TaskTime")).asDateTime();
        open_.push_back({tdid, taskTime});
        const QString key = query.field(QStringLiteral("CaptionKey")).asString();
        // A birthday's title follows the contact's name as it is now.
        const QString title = IsBirthdayKey(tdid) ? BirthdayTitleOf(ContactOfKey(tdid), taskTime).value_or(QString())
                                                  : query.field(QStringLiteral("Title")).asString();
        Announcement announcement{{tdid, title, query.field(QStringLiteral("Comment")).asString(), taskTime},
                                  MessageLookup(key)};
        announcement.missed = static_cast<int>(query.field(QStringLiteral("Missed")).asInteger());
        announcement.missedSince = query.field(QStringLiteral("MissedSince")).asDateTime();
        announcement.reminderId = query.field(QStringLiteral("ORID")).asInteger();
        const QueryField itemKind = query.field(QStringLiteral("ItemKind"));
        const qint64 kind = itemKind.isNull() ? 0 : itemKind.asInteger();
        if (kind >= KeptItemTime::Appointment && kind <= KeptItemTime::ToDo)
            announcement.task.Item = KeptItemTime{static_cast<KeptItemTime::Kind>(kind),
                                                  query.field(QStringLiteral("ItemTime")).asDateTime()};
        pending_.push_back({announcement, key});
    }
}

// Every after-start task, come due or not, waits again for system start + its offset; one
// without an offset cannot be timed.
void TDataModule1::RetimeAfterStartTasks()
{
    Query missing(connVO);
    missing.add(QStringLiteral("SELECT TDID, Title FROM ToDo"));
    missing.add(QStringLiteral("WHERE MesType IN (3, 13) AND FirstDT IS NULL AND ShowDT <> :NoNext"));
    missing.param(QStringLiteral("NoNext")).setType(ParamType::DateTime).setValue(NoNextShowDT);
    for (missing.open(); !missing.eof(); missing.next())
        untimeable_.emplace_back(static_cast<qint32>(missing.field(QStringLiteral("TDID")).asInteger()),
                                 missing.field(QStringLiteral("Title")).asString());
    missing.close();
    for (const auto& [tdid, title] : untimeable_)
        stores.tasks.Retime(tdid, NoNextShowDT, std::nullopt);
    stores.tasks.RearmAfterStartTasks(SystemStartTime());
}

void TDataModule1::CheckOnceTasks()
{
    Query query(connVO);
    query.add(QStringLiteral("SELECT TDID, MesType, FirstDT, ShowDT, Title, Comment, ElapseInt, ElapseType"));
    query.add(QStringLiteral("FROM ToDo"));
    query.add(QStringLiteral("WHERE (ShowDT <= Now()) AND ") + OnceScanRows);
    const std::vector<OnceRow> rows = ReadRows(query, OnceRowOf);

    const double now = SystemClock::nowDays();
    for (const OnceRow& row : rows) {
        if (now <= IncPeriod(row.elapseType, row.elapseInt, row.task.TaskTime))
            AddPending({row.task, {}}, QStringLiteral("OnceTask"));
        stores.tasks.Retime(row.task.TDID, std::nullopt, row.mesType + mtCameDue);
    }
}

// The timer-driven scan announces a repeating row once, for its stored time, as it comes due;
// when that time passed without being within its active time (a wall-clock hour the change to
// summer time skipped), for the latest later time that is. At start-up, and for a row never
// timed yet, a row opens at most one window: for the latest of the times it missed whose active
// time still contains now, saying how many passed unseen.
void TDataModule1::CheckRegularTasks(bool atStartup)
{
    Query query(connVO);
    query.add(QStringLiteral("SELECT *"));
    query.add(QStringLiteral("FROM ToDo"));
    query.add(QStringLiteral("WHERE ") + RegularScanRows + QStringLiteral(" AND (ShowDT <= Now())"));
    const std::vector<RegularRow> rows = ReadRows(query, RegularRowOf);

    const double now = SystemClock::nowDays();
    for (const RegularRow& row : rows) {
        if (!Timeable(row)) {
            untimeable_.emplace_back(row.task.TDID, row.task.Title);
            stores.tasks.Retime(row.task.TDID, NoNextShowDT, std::nullopt);
            continue;
        }
        const RepeatingRow& timing = row.timing;
        const bool neverTimed = NeverTimed(timing);
        const bool catchUp = atStartup || neverTimed;
        const SeriesWalkResult walk =
            WalkSeries(timing, now, neverTimed ? Candidates::FromAnchor : Candidates::FromStored);
        std::optional<double> announced = walk.latestActive;
        if (!catchUp && WithinActiveTime(timing, timing.showDT, now))
            announced = timing.showDT;
        if (announced) {
            const bool holiday = timing.mesType == mtHoliday;
            Announcement announcement{row.task, {}};
            // A holiday shows the date its notice ends on, not the year it was saved in.
            announcement.task.TaskTime =
                holiday ? NearestOccurrence(timing.firstDT, IncPeriod(timing.elapseType, timing.elapseInt, *announced))
                        : *announced;
            if (atStartup && !neverTimed && walk.passed > 1) {
                announcement.missed = walk.passed;
                announcement.missedSince = timing.showDT;
            }
            AddPending(announcement, holiday ? QStringLiteral("Holidays") : QStringLiteral("RegularTask"));
        }
        stores.tasks.Retime(row.task.TDID, walk.next, std::nullopt);
    }
}

// A reminder shown again at start-up is not announced a second time for the same row and time.
void TDataModule1::AddPending(Announcement announcement, const QString& captionKey)
{
    for (const OpenRecord& open : open_) {
        if (open.tdid == announcement.task.TDID && std::fabs(open.taskTime - announcement.task.TaskTime) < SameReminder)
            return;
    }
    open_.push_back({announcement.task.TDID, announcement.task.TaskTime});
    announcement.caption = MessageLookup(captionKey);
    pending_.push_back({std::move(announcement), captionKey});
}

void TDataModule1::RecordPending()
{
    Query insert(connVO);
    insert.add(QStringLiteral("INSERT INTO OpenReminders (TDID, CaptionKey, TaskTime, Missed, MissedSince, ItemKind, "
                              "ItemTime)"));
    insert.add(QStringLiteral("VALUES (:TDID, :CaptionKey, :TaskTime, :Missed, :MissedSince, :ItemKind, :ItemTime)"));
    insert.param(QStringLiteral("TDID")).setType(ParamType::Integer);
    insert.param(QStringLiteral("CaptionKey")).setType(ParamType::Text);
    insert.param(QStringLiteral("TaskTime")).setType(ParamType::DateTime);
    insert.param(QStringLiteral("Missed")).setType(ParamType::Integer);
    insert.param(QStringLiteral("MissedSince")).setType(ParamType::DateTime);
    insert.param(QStringLiteral("ItemKind")).setType(ParamType::Integer);
    insert.param(QStringLiteral("ItemTime")).setType(ParamType::DateTime);
    for (Pending& pending : pending_) {
        Announcement& announcement = pending.announcement;
        if (announcement.reminderId != 0)
            continue;
        insert.param(QStringLiteral("TDID")).setValue(announcement.task.TDID);
        insert.param(QStringLiteral("CaptionKey")).setValue(pending.captionKey);
        insert.param(QStringLiteral("TaskTime")).setValue(announcement.task.TaskTime);
        insert.param(QStringLiteral("Missed")).setValue(announcement.missed);
        insert.param(QStringLiteral("MissedSince")).setValue(announcement.missedSince);
        const std::optional<KeptItemTime>& item = announcement.task.Item;
        QueryParameter& kind = insert.param(QStringLiteral("ItemKind"));
        QueryParameter& time = insert.param(QStringLiteral("ItemTime"));
        if (item) {
            kind.setValue(static_cast<int>(item->kind));
            time.setValue(item->time);
        } else {
            kind.setNull();
            time.setNull();
        }
        insert.execSQL();
        announcement.reminderId = connVO.lastInsertRowId();
    }
}

void TDataModule1::UpdateNextShowDT()
{
    // The earliest ShowDT after now; but a row a scan would take whose time has passed already
    // (a late postponement, an edited task re-armed in the past, a new holiday) comes first and
    // makes the next tick scan. Rows no scan takes never do, so odd data cannot make every tick
    // scan.
    Query query(connVO);
    query.add(QStringLiteral("SELECT Coalesce("));
    query.add(QStringLiteral("  (SELECT Min(ShowDT) FROM ToDo WHERE (ShowDT <= Now()) AND (") + OnceScanRows +
              QStringLiteral(" OR ") + RegularScanRows + QStringLiteral(")),"));
    query.add(QStringLiteral("  (SELECT Min(ShowDT) FROM ToDo WHERE ShowDT > Now())) AS FirstShowDT,"));
    query.add(QStringLiteral("  (SELECT Min(NextRing) FROM ToDoOrigin WHERE RingsFromKept = 1) AS FirstKeptRing"));
    query.open();
    const QueryField first = query.field(QStringLiteral("FirstShowDT"));
    const QueryField kept = query.field(QStringLiteral("FirstKeptRing"));
    NextShowDT = std::min({first.isNull() ? NoNextShowDT : first.asDateTime(),
                           kept.isNull() ? NoNextShowDT : kept.asDateTime(), nextBirthday_});
    query.close();
}

void TDataModule1::ApplyTaskAnswer(qint32 TDID, quint8 count, quint8 code, double baseTime)
{
    Postpone({TDID, true, count, code, baseTime});
}

void TDataModule1::Postpone(const TaskAnswer& answer)
{
    // No unit, no postponement.
    if (answer.until == 0.0 && (answer.code < ptMinutes || answer.code > ptYears))
        return;
    const std::optional<AnsweredRow> row = ReadAnsweredRow(answer);
    if (!row)
        return;  // deleted while its window was open
    const double postponed = PostponedUntil(answer, *row, SystemClock::nowDays());
    if (PostponeKeptRing(answer.TDID, postponed, answer.baseTime))
        return;
    if (IsBirthdayKey(answer.TDID)) {
        if (row->showDT > postponed)
            PostponeBirthday(ContactOfKey(answer.TDID), answer.baseTime, postponed);
    } else if (!row->repeating) {
        // Saved in the editor while its window was open, the row waits again already.
        const qint64 waiting = row->mesType >= mtCameDue ? row->mesType - mtCameDue : row->mesType;
        stores.tasks.Retime(answer.TDID, postponed, waiting);
    } else if (row->showDT > postponed) {
        stores.tasks.Retime(answer.TDID, postponed, std::nullopt);
    }
}

void TDataModule1::AnswerReminder(const TaskAnswer& answer)
{
    AnswerReminders({answer});
}

void TDataModule1::AnswerReminders(const std::vector<TaskAnswer>& answers)
{
    Transaction transaction(connVO);
    Query done(connVO);
    done.add(QStringLiteral("DELETE FROM OpenReminders"));
    done.add(QStringLiteral("WHERE ORID = :ORID"));
    done.param(QStringLiteral("ORID")).setType(ParamType::Integer);
    for (const TaskAnswer& answer : answers) {
        if (answer.postpone)
            Postpone(answer);
        else if (!CompleteKeptRing(answer))
            stores.tasks.MarkDone(answer.TDID);
        done.param(QStringLiteral("ORID")).setValue(answer.reminderId);
        done.execSQL();
    }
    transaction.commit();
}

void TDataModule1::AnnouncePending(bool atStartup)
{
    Announcements announcements;
    announcements.reserve(pending_.size());
    for (Pending& pending : pending_) {
        announcements.push_back(std::move(pending.announcement));
        announcements.back().atStartup = atStartup;
    }
    // Its room goes back before the windows open: a start-up scan may have gathered thousands.
    pending_ = {};
    if (Announce && !announcements.empty())
        Announce(announcements);
}

std::optional<QString> TDataModule1::UntimeableReport()
{
    if (untimeable_.empty())
        return std::nullopt;
    QStringList titles;
    for (const auto& [tdid, title] : untimeable_) {
        if (titles.size() == ReportedTitles) {
            titles.append(QString(QChar(0x2026)));
            break;
        }
        titles.append(QStringLiteral("\"%1\"").arg(ShownText(title, ReportedTitleLength)));
    }
    untimeable_.clear();
    return Filled(MessageLookup(QStringLiteral("RowsCannotBeTimed")), titles.join(QStringLiteral(", ")));
}

void TDataModule1::RunTimerScan(const std::function<void(bool)>& setClockTimerEnabled)
{
    const double now = SystemClock::nowDays();
    if (scanning_ || (!startupPending_ && !(now > NextShowDT)) || now < retryAfter_)
        return;
    std::optional<QString> failure;
    {
        ScanInProgress scan(scanning_, setClockTimerEnabled);
        try {
            RunScan(startupPending_);
        } catch (const std::exception& error) {
            failure = ScanFailed(error);
        }
    }
    Tell(failure);
}

std::optional<QString> TDataModule1::ScanFailed(const std::exception& error)
{
    const double now = SystemClock::nowDays();
    const auto* databaseError = dynamic_cast<const DatabaseError*>(&error);
    const bool locked = databaseError && databaseError->isBusy();
    if (failingSince_ == 0.0)
        failingSince_ = now;
    retryAfter_ = now + (locked ? LockedRetryDelay : RetryDelay);
    if (failureReported_ || (locked && now - failingSince_ < LockedReportAfter))
        return std::nullopt;
    failureReported_ = true;
    if (locked)
        return Filled(MessageLookup(QStringLiteral("DatabaseLocked")), QDir::toNativeSeparators(connVO.path()));
    return QString::fromUtf8(error.what());
}

// Said with the clock running again and no scan marked as running.
void TDataModule1::Tell(const std::optional<QString>& failure)
{
    for (const std::optional<QString>& message : {failure, UntimeableReport()}) {
        if (message && Report)
            Report(*message);
    }
}

void TDataModule1::TasksChanged()
{
    if (scanning_)
        return;
    try {
        UpdateNextShowDT();
    } catch (const std::exception&) {
        // The next tick scans, and waits out a lock or reports the failure as a scan does.
        NextShowDT = 0.0;
    }
}
