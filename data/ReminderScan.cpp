#include "data/uDataModule.h"

#include "core/Codes.h"
#include "core/DatePeriods.h"
#include "core/DateTime.h"
#include "core/HolidayOccurrence.h"
#include "core/SystemClock.h"
#include "data/SeriesWalk.h"
#include "windowkit/ErrorReport.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int CascadeStep = 20;

// The rows each scan takes once their ShowDT has come: waiting one-time tasks, and waiting
// repeating tasks and holidays.
const QString OnceScanRows = QStringLiteral("((MesType In (0, 3)) AND (PeriodInt = 0))");
const QString RegularScanRows = QStringLiteral("((MesType In (0, 2, 3)) AND (PeriodInt > 0))");
constexpr double RetryDelay = DateTime::OneMinute;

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
    return {TaskOf(query),
            {query.field(QStringLiteral("MesType")).asInteger(), query.field(QStringLiteral("FirstDT")).asDateTime(),
             query.field(QStringLiteral("ShowDT")).asDateTime(), IntegerOf(query, "PeriodInt"),
             UnitOf(query, "PeriodType"), IntegerOf(query, "ElapseInt"), UnitOf(query, "ElapseType")}};
}

// Writes the new ShowDT, MesType or both of rows; each shape of the statement is prepared
// once and run for every row of a scan.
class RowWriter {
public:
    explicit RowWriter(Database& connection) : connection_(connection) {}

    void Write(qint32 tdid, std::optional<double> showDT, std::optional<qint64> mesType)
    {
        Query& query = statement(showDT.has_value(), mesType.has_value());
        if (showDT)
            query.param(QStringLiteral("ShowDT")).setValue(*showDT);
        if (mesType)
            query.param(QStringLiteral("MesType")).setValue(*mesType);
        query.param(QStringLiteral("TDID")).setValue(tdid);
        query.execSQL();
    }

private:
    Query& statement(bool showDT, bool mesType)
    {
        std::unique_ptr<Query>& query = statements_[(showDT ? 1 : 0) + (mesType ? 2 : 0) - 1];
        if (query)
            return *query;
        query = std::make_unique<Query>(connection_);
        query->add(QStringLiteral("UPDATE ToDo"));
        if (showDT && mesType)
            query->add(QStringLiteral("SET ShowDT = :ShowDT, MesType = :MesType"));
        else if (showDT)
            query->add(QStringLiteral("SET ShowDT = :ShowDT"));
        else
            query->add(QStringLiteral("SET MesType = :MesType"));
        query->add(QStringLiteral("WHERE TDID = :TDID"));
        if (showDT)
            query->param(QStringLiteral("ShowDT")).setType(ParamType::DateTime);
        if (mesType)
            query->param(QStringLiteral("MesType")).setType(ParamType::Integer);
        query->param(QStringLiteral("TDID")).setType(ParamType::Integer);
        return *query;
    }

    Database& connection_;
    std::array<std::unique_ptr<Query>, 3> statements_;
};

}  // namespace

void TDataModule1::PrepareAfterLoadTasks()
{
    ScanInProgress scan(scanning_, {});
    RunScan(true);
}

// One scan: all its row changes in one transaction, its windows only after the commit, so a
// scan that fails or is cut short changes no row and announces nothing; tried again, it
// announces each row once.
void TDataModule1::RunScan(bool atStartup)
{
    pending_.clear();
    {
        Transaction transaction(connVO);
        if (atStartup) {
            // Every after-start task, come due or not, waits again for system start + its offset.
            Query query(connVO);
            query.add(QStringLiteral("UPDATE ToDo"));
            query.add(QStringLiteral("SET ShowDT = FirstDT + :LoadingTime, MesType = 3"));
            query.add(QStringLiteral("WHERE MesType IN (3, 13)"));
            query.param(QStringLiteral("LoadingTime")).setType(ParamType::DateTime).setValue(SystemStartTime());
            query.execSQL();
        }
        quint8 index = 0;
        CheckOnceTasks(index);
        CheckRegularTasks(index, atStartup);
        transaction.commit();
    }
    AnnouncePending();
    UpdateNextShowDT();
}

void TDataModule1::CheckOnceTasks(quint8& index)
{
    Query query(connVO);
    query.add(QStringLiteral("SELECT TDID, MesType, FirstDT, ShowDT, Title, Comment, ElapseInt, ElapseType"));
    query.add(QStringLiteral("FROM ToDo"));
    query.add(QStringLiteral("WHERE (ShowDT <= Now()) AND ") + OnceScanRows);
    const std::vector<OnceRow> rows = ReadRows(query, OnceRowOf);

    const double now = SystemClock::nowDays();
    const QString caption = CaptionLookup(QStringLiteral("OnceTask"));
    RowWriter writer(connVO);
    for (const OnceRow& row : rows) {
        if (now <= IncPeriod(row.elapseType, row.elapseInt, row.task.TaskTime)) {
            pending_.push_back({row.task, caption, index * CascadeStep});
            ++index;
        }
        writer.Write(row.task.TDID, std::nullopt, row.mesType + mtCameDue);
    }
}

// The timer-driven scan announces a repeating row once, for its stored time, as it comes due.
// At start-up, and for a row never timed yet, a row opens at most one window: for the latest of
// the times it missed whose active time still contains now, saying how many passed unseen.
void TDataModule1::CheckRegularTasks(quint8& index, bool atStartup)
{
    Query query(connVO);
    query.add(QStringLiteral("SELECT *"));
    query.add(QStringLiteral("FROM ToDo"));
    query.add(QStringLiteral("WHERE ") + RegularScanRows + QStringLiteral(" AND (ShowDT <= Now())"));
    const std::vector<RegularRow> rows = ReadRows(query, RegularRowOf);

    const double now = SystemClock::nowDays();
    RowWriter writer(connVO);
    for (const RegularRow& row : rows) {
        const RepeatingRow& timing = row.timing;
        const bool neverTimed = NeverTimed(timing);
        const bool catchUp = atStartup || neverTimed;
        const SeriesWalkResult walk = WalkSeries(
            timing, now, !catchUp ? Candidates::None : neverTimed ? Candidates::FromAnchor : Candidates::FromStored);
        std::optional<double> announced = walk.latestActive;
        if (!catchUp && WithinActiveTime(timing, timing.showDT, now))
            announced = timing.showDT;
        if (announced) {
            const bool holiday = timing.mesType == mtHoliday;
            Announcement announcement{row.task,
                                      CaptionLookup(holiday ? QStringLiteral("Holidays") : QStringLiteral("RegularTask")),
                                      index * CascadeStep};
            // A holiday shows the date its notice ends on, not the year it was saved in.
            announcement.task.TaskTime =
                holiday ? NearestOccurrence(timing.firstDT, IncPeriod(timing.elapseType, timing.elapseInt, *announced))
                        : *announced;
            if (atStartup && !neverTimed && walk.passed > 1) {
                announcement.missed = walk.passed;
                announcement.missedSince = timing.showDT;
            }
            pending_.push_back(announcement);
            ++index;
        }
        writer.Write(row.task.TDID, walk.next, std::nullopt);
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
    query.add(QStringLiteral("  (SELECT Min(ShowDT) FROM ToDo WHERE ShowDT > Now())) AS FirstShowDT"));
    query.open();
    const QueryField first = query.field(QStringLiteral("FirstShowDT"));
    NextShowDT = first.isNull() ? NoNextShowDT : first.asDateTime();
    query.close();
}

void TDataModule1::ApplyTaskAnswer(qint32 TDID, quint8 count, quint8 code, double baseTime)
{
    // No unit, no postponement.
    if (code < ptMinutes || code > ptYears)
        return;
    Query query(connVO);
    query.add(QStringLiteral("SELECT ShowDT, MesType, PeriodInt"));
    query.add(QStringLiteral("FROM ToDo"));
    query.add(QStringLiteral("WHERE TDID = :ToDoID"));
    query.param(QStringLiteral("ToDoID")).setType(ParamType::Integer).setValue(TDID);
    query.open();
    if (query.eof())
        return;  // deleted while its window was open
    const double showDT = query.field(QStringLiteral("ShowDT")).asDateTime();
    const qint64 mesType = query.field(QStringLiteral("MesType")).asInteger();
    const bool repeating = query.field(QStringLiteral("PeriodInt")).asInteger() > 0;
    query.close();

    // Counted from the time the window showed; a window answered so late that this time has
    // passed already counts from the answer instead, so it does not pop up again at once.
    const double now = SystemClock::nowDays();
    // A holiday's window shows the holiday's own date, which is no base for a postponement.
    if (mesType == mtHoliday)
        baseTime = now;
    double postponed = IncPeriod(code, count, baseTime);
    if (!(postponed > now))
        postponed = IncPeriod(code, count, now);
    RowWriter writer(connVO);
    if (!repeating) {
        // Saved in the editor while its window was open, the row waits again already.
        const qint64 waiting = mesType >= mtCameDue ? mesType - mtCameDue : mesType;
        writer.Write(TDID, postponed, waiting);
        UpdateNextShowDT();
    } else if (showDT > postponed) {
        writer.Write(TDID, postponed, std::nullopt);
        UpdateNextShowDT();
    }
}

void TDataModule1::DeleteTask(qint32 TDID)
{
    Query query(connVO);
    query.add(QStringLiteral("DELETE"));
    query.add(QStringLiteral("FROM ToDo"));
    query.add(QStringLiteral("WHERE TDID = :TDID"));
    query.param(QStringLiteral("TDID")).setType(ParamType::Integer).setValue(TDID);
    query.execSQL();
}

void TDataModule1::AnnouncePending()
{
    Announcements announcements;
    announcements.swap(pending_);
    if (Announce && !announcements.empty())
        Announce(announcements);
}

void TDataModule1::RunTimerScan(const std::function<void(bool)>& setClockTimerEnabled)
{
    const double now = SystemClock::nowDays();
    if (scanning_ || !(now > NextShowDT) || now < retryAfter_)
        return;
    std::optional<QString> failure;
    {
        ScanInProgress scan(scanning_, setClockTimerEnabled);
        try {
            RunScan(false);
            retryAfter_ = 0.0;
            failureReported_ = false;
        } catch (const std::exception& error) {
            retryAfter_ = SystemClock::nowDays() + RetryDelay;
            if (!failureReported_)
                failure = QString::fromUtf8(error.what());
            failureReported_ = true;
        }
    }
    // Shown with the clock running again and no scan marked as running.
    if (failure)
        ErrorReport::show(*failure);
}
