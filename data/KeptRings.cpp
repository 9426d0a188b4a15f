#include "data/uDataModule.h"

#include "core/Codes.h"
#include "core/SystemClock.h"

namespace {

// The caption of an imported item's window: what the item is.
QString CaptionKeyOf(const std::optional<KeptItemTime>& item, bool repeats)
{
    if (item && item->kind == KeptItemTime::Appointment)
        return QStringLiteral("Appointment");
    if (item && item->kind == KeptItemTime::AllDay)
        return QStringLiteral("Holidays");
    return repeats ? QStringLiteral("RegularTask") : QStringLiteral("OnceTask");
}

}  // namespace

// The rows kept from calendar files that ring by their items rather than by their own timing;
// the scans of tasks and holidays leave them out.
void TDataModule1::CheckKeptRings()
{
    struct Due {
        TTaskParams task;
        bool repeats = false;
    };
    std::vector<Due> due;
    {
        Query query(connVO);
        query.add(QStringLiteral("SELECT o.TDID, o.NextRing, t.Title, t.Comment, t.PeriodInt"));
        query.add(QStringLiteral("FROM ToDoOrigin o JOIN ToDo t ON t.TDID = o.TDID"));
        query.add(QStringLiteral("WHERE o.RingsFromKept = 1 AND o.NextRing <= Now()"));
        for (query.open(); !query.eof(); query.next())
            due.push_back({{static_cast<qint32>(query.field(QStringLiteral("TDID")).asInteger()),
                            query.field(QStringLiteral("Title")).asString(),
                            query.field(QStringLiteral("Comment")).asString(),
                            query.field(QStringLiteral("NextRing")).asDateTime(),
                            {}},
                           query.field(QStringLiteral("PeriodInt")).asInteger() > 0});
    }
    Query next(connVO);
    next.add(QStringLiteral("UPDATE ToDoOrigin SET NextRing = :NextRing, PostponedFor = NULL WHERE TDID = :TDID"));
    next.param(QStringLiteral("NextRing")).setType(ParamType::DateTime);
    next.param(QStringLiteral("TDID")).setType(ParamType::Integer);
    const double now = SystemClock::nowDays();
    for (Due& rung : due) {
        // An imported alarm is a promise to the user: a plan that carries one is announced too,
        // named as what it is, at its own time; the ring, which comes before, stays the base of a
        // postponement. Rings missed while the program was not running are announced once.
        TTaskParams& task = rung.task;
        task.Item = KeptRingItem ? KeptRingItem(task.TDID, task.TaskTime) : std::nullopt;
        AddPending({task, {}}, CaptionKeyOf(task.Item, rung.repeats));
        const std::optional<double> ring = NextKeptRing ? NextKeptRing(task.TDID, now) : std::nullopt;
        QueryParameter& value = next.param(QStringLiteral("NextRing"));
        if (ring)
            value.setValue(*ring);
        else
            value.setNull();
        next.param(QStringLiteral("TDID")).setValue(task.TDID);
        next.execSQL();
    }
}

std::optional<std::optional<double>> TDataModule1::KeptNextRing(qint32 tdid)
{
    Query kept(connVO);
    kept.add(QStringLiteral("SELECT NextRing FROM ToDoOrigin WHERE TDID = :TDID AND RingsFromKept = 1"));
    kept.param(QStringLiteral("TDID")).setType(ParamType::Integer).setValue(tdid);
    kept.open();
    if (kept.eof())
        return std::nullopt;
    const QueryField ring = kept.field(QStringLiteral("NextRing"));
    return ring.isNull() ? std::optional<double>() : std::optional<double>(ring.asDateTime());
}

bool TDataModule1::PostponeKeptRing(qint32 tdid, double postponed, double from)
{
    const std::optional<std::optional<double>> ring = KeptNextRing(tdid);
    if (!ring)
        return false;
    if (!*ring || postponed < **ring) {
        const std::optional<KeptItemTime> item = KeptRingItem ? KeptRingItem(tdid, from) : std::nullopt;
        Query update(connVO);
        update.add(QStringLiteral("UPDATE ToDoOrigin SET NextRing = :NextRing, PostponedFor = :PostponedFor WHERE TDID = :TDID"));
        update.param(QStringLiteral("NextRing")).setType(ParamType::DateTime).setValue(postponed);
        QueryParameter& postponedFor = update.param(QStringLiteral("PostponedFor")).setType(ParamType::DateTime);
        if (item)
            postponedFor.setValue(item->time);
        else
            postponedFor.setNull();
        update.param(QStringLiteral("TDID")).setType(ParamType::Integer).setValue(tdid);
        update.execSQL();
        // Not a write of ToDo, so no listener recomputes the next due time.
        NextShowDT = std::min(NextShowDT, postponed);
    }
    return true;
}

bool TDataModule1::CompleteKeptRing(const TaskAnswer& answer)
{
    if (!KeptNextRing(answer.TDID))
        return false;
    const std::optional<AnsweredRow> row = ReadAnsweredRow(answer);
    // Such a row never comes due in a scan, so the answer itself completes a one-time to-do.
    if (!row || row->repeating || row->mesType >= mtCameDue || (row->mesType != mtTask && row->mesType != mtAfterStart)
        || !KeptItemRepeats || KeptItemRepeats(answer.TDID))
        return false;
    Query silence(connVO);
    silence.add(QStringLiteral("UPDATE ToDoOrigin SET NextRing = NULL WHERE TDID = :TDID"));
    silence.param(QStringLiteral("TDID")).setType(ParamType::Integer).setValue(answer.TDID);
    silence.execSQL();
    stores.tasks.CompleteWaitingTask(answer.TDID);
    return true;
}
