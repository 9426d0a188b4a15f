#include "store/TaskStore.h"

#include "core/Codes.h"
#include "database/Database.h"
#include "database/Query.h"

namespace {

// Shared by InsertPlan and RewritePlan: the slot count is stored in ElapseInt and the plan's time
// in ShowDT.
void setPlan(Query& query, const QString& title, double showDT, int slotCount)
{
    query.param(QStringLiteral("Title")).setType(ParamType::Text).setValue(title);
    query.param(QStringLiteral("ShowDT")).setType(ParamType::DateTime).setValue(showDT);
    query.param(QStringLiteral("ElapseInt")).setType(ParamType::Integer).setValue(slotCount);
}

// The key of the row a save wrote: the new one's, or the edited one's.
qint32 SavedKey(const Database& connection, qint32 tdid)
{
    return tdid != 0 ? tdid : static_cast<qint32>(connection.lastInsertRowId());
}

}  // namespace

TaskStore::TaskStore(Database& connection) : TableStore(connection) {}

TaskStore::~TaskStore() = default;

qint32 TaskStore::SaveTask(const TaskRow& task, ChangeOrigin origin)
{
    // SaveRow takes the first time separately from the row, so a caller can store a FirstDT other
    // than the task's own.
    return SaveRow(task, task.firstDT, origin);
}

qint32 TaskStore::SaveRow(const TaskRow& task, std::optional<double> firstDT, ChangeOrigin origin)
{
    qint32 key = 0;
    write(origin, [&] {
        // Key 0 picks the insert statement; any other key picks the update by TDID.
        Query& q = saveStatement(task.tdid == 0);
        if (task.tdid != 0)
            q.param(QStringLiteral("TDID")).setValue(task.tdid);
        QueryParameter& first = q.param(QStringLiteral("FirstDT"));
        if (firstDT)
            first.setValue(*firstDT);
        else
            first.setNull();
        q.param(QStringLiteral("ShowDT")).setValue(task.showDT);
        q.param(QStringLiteral("MesType")).setValue(task.mesType);
        q.param(QStringLiteral("Title")).setValue(task.title);
        q.param(QStringLiteral("Comment")).setValue(task.comment);
        q.param(QStringLiteral("PeriodInt")).setValue(task.periodInt);
        q.param(QStringLiteral("PeriodType")).setValue(task.periodType);
        q.param(QStringLiteral("ElapseInt")).setValue(task.elapseInt);
        q.param(QStringLiteral("ElapseType")).setValue(task.elapseType);
        q.execSQL();
        key = SavedKey(connection_, task.tdid);
        // A task read as completed from outside is done; one saved waiting forgets it by trigger.
        if (task.mesType >= mtCameDue)
            markDone(key);
    });
    return key;
}

void TaskStore::MarkDone(qint32 TDID)
{
    write(ChangeOrigin::User, [&] {
        if (markDone(TDID))
            rowWritten(RowWrite::Updated, TDID);
    });
}

void TaskStore::CompleteWaitingTask(qint32 TDID)
{
    write(ChangeOrigin::User, [&] {
        Query due(connection_);
        // Adding mtCameDue moves a waiting task into the came-due range, with its checks in the
        // same statement. Only a row of type mtTask or mtAfterStart with PeriodInt 0 changes; a
        // repeating task, or one of any other type, keeps its MesType.
        due.add(QStringLiteral("UPDATE ToDo SET MesType = MesType + :CameDue"));
        due.add(QStringLiteral("WHERE TDID = :TDID AND MesType IN (:Task, :AfterStart) AND PeriodInt = 0"));
        due.param(QStringLiteral("CameDue")).setType(ParamType::Integer).setValue(qint64{mtCameDue});
        due.param(QStringLiteral("TDID")).setType(ParamType::Integer).setValue(TDID);
        due.param(QStringLiteral("Task")).setType(ParamType::Integer).setValue(qint64{mtTask});
        due.param(QStringLiteral("AfterStart")).setType(ParamType::Integer).setValue(qint64{mtAfterStart});
        due.execSQL();
        // markDone adds the mark only if the row now reaches mtCameDue and has no mark yet.
        if (markDone(TDID))
            rowWritten(RowWrite::Updated, TDID);
    });
}

bool TaskStore::markDone(qint32 TDID)
{
    Query undone(connection_);
    undone.add(QStringLiteral("SELECT TDID FROM ToDo WHERE TDID = :TDID AND MesType >= :CameDue"));
    undone.add(QStringLiteral("  AND TDID NOT IN (SELECT TDID FROM ToDoDone)"));
    undone.param(QStringLiteral("TDID")).setType(ParamType::Integer).setValue(TDID);
    undone.param(QStringLiteral("CameDue")).setType(ParamType::Integer).setValue(qint64{mtCameDue});
    undone.open();
    if (undone.eof())
        return false;
    // The select is closed before the insert runs on the same connection.
    undone.close();
    Query insert(connection_);
    insert.add(QStringLiteral("INSERT INTO ToDoDone (TDID) VALUES (:TDID)"));
    insert.param(QStringLiteral("TDID")).setType(ParamType::Integer).setValue(TDID);
    insert.execSQL();
    return true;
}

qint32 TaskStore::SaveHoliday(const HolidayRow& holiday, ChangeOrigin origin)
{
    qint32 key = 0;
    write(origin, [&] {
        Query q(connection_);
        if (holiday.tdid == 0) {
            q.add(QStringLiteral("INSERT INTO ToDo (FirstDT, MesType, Title, Comment, PeriodInt, PeriodType, "
                                 "ElapseInt, ElapseType)"));
            // A new holiday's MesType, PeriodInt, PeriodType and ElapseType are fixed in the
            // statement. Only FirstDT, Title, Comment and ElapseInt come from the row, and ShowDT
            // is not set.
            q.add(QStringLiteral("VALUES (:FirstDT, 2, :Title, :Comment, 1, 6, :ElapseInt, 3)"));
        } else {
            // ShowDT 0 lies before any announcement day: the scan takes the row as never timed.
            q.add(QStringLiteral("UPDATE ToDo"));
            q.add(QStringLiteral("SET FirstDT = :FirstDT, Title = :Title, Comment = :Comment, ElapseInt = :ElapseInt,"));
            // The right-hand FirstDT and ElapseInt are the row's old values, so ShowDT is kept
            // only when the day, the month and ElapseInt stay the same. Moving a holiday from 9
            // May to 10 May, or changing its ElapseInt, resets ShowDT to 0. Changing only the
            // year, title or comment keeps it.
            q.add(QStringLiteral("  ShowDT = CASE WHEN (Month(FirstDT) = Month(:FirstDT)) AND (Day(FirstDT) = "
                                 "Day(:FirstDT)) AND (ElapseInt = :ElapseInt) THEN ShowDT ELSE 0 END"));
            q.add(QStringLiteral("WHERE TDID = :TDID"));
            q.param(QStringLiteral("TDID")).setType(ParamType::Integer).setValue(holiday.tdid);
        }
        q.param(QStringLiteral("FirstDT")).setType(ParamType::DateTime).setValue(holiday.firstDT);
        q.param(QStringLiteral("Title")).setType(ParamType::Text).setValue(holiday.title);
        q.param(QStringLiteral("Comment")).setType(ParamType::Text).setValue(holiday.comment);
        q.param(QStringLiteral("ElapseInt")).setType(ParamType::Integer).setValue(holiday.elapseInt);
        q.execSQL();
        key = SavedKey(connection_, holiday.tdid);
    });
    return key;
}

void TaskStore::InsertPlan(const QString& title, double showDT, int slotCount, ChangeOrigin origin)
{
    write(origin, [&] {
        Query query(connection_);
        query.add(QStringLiteral("INSERT INTO ToDo (MesType, Title, ShowDT, ElapseInt)"));
        // A plan row has MesType 1 and keeps its time in ShowDT, which RewritePlan and
        // DeletePlansAt match on.
        query.add(QStringLiteral("VALUES (1, :Title, :ShowDT, :ElapseInt)"));
        setPlan(query, title, showDT, slotCount);
        query.execSQL();
    });
}

void TaskStore::RewritePlan(double oldShowDT, const QString& title, double showDT, int slotCount, ChangeOrigin origin)
{
    write(origin, [&] {
        Query query(connection_);
        query.add(QStringLiteral("UPDATE ToDo"));
        query.add(QStringLiteral("SET Title = :Title, ShowDT = :ShowDT, ElapseInt = :ElapseInt"));
        // Plans are found by their old time, not by key. Every MesType 1 row at exactly oldShowDT
        // is rewritten, and none if no plan has that time.
        query.add(QStringLiteral("WHERE (ShowDT = :ShowDTOld) AND (MesType = 1)"));
        setPlan(query, title, showDT, slotCount);
        query.param(QStringLiteral("ShowDTOld")).setType(ParamType::DateTime).setValue(oldShowDT);
        query.execSQL();
    });
}

void TaskStore::DeletePlansAt(double showDT, ChangeOrigin origin)
{
    write(origin, [&] {
        Query query(connection_);
        query.add(QStringLiteral("DELETE FROM ToDo"));
        // Every MesType 1 row at exactly that time is deleted.
        query.add(QStringLiteral("WHERE (ShowDT = :ScheduleDT) AND (MesType = 1)"));
        query.param(QStringLiteral("ScheduleDT")).setType(ParamType::DateTime).setValue(showDT);
        query.execSQL();
    });
}

void TaskStore::DeleteTask(qint32 TDID, ChangeOrigin origin)
{
    write(origin, [&] {
        Query query(connection_);
        query.add(QStringLiteral("DELETE"));
        query.add(QStringLiteral("FROM ToDo"));
        query.add(QStringLiteral("WHERE TDID = :TDID"));
        query.param(QStringLiteral("TDID")).setType(ParamType::Integer).setValue(TDID);
        query.execSQL();
    });
}

void TaskStore::Retime(qint32 TDID, std::optional<double> showDT, std::optional<qint64> mesType)
{
    write(ChangeOrigin::Retiming, [&] {
        // At least one of showDT and mesType must be given. The one left out keeps its stored
        // value, and each combination uses its own kept statement.
        Query& query = retimeStatement(showDT.has_value(), mesType.has_value());
        if (showDT)
            query.param(QStringLiteral("ShowDT")).setValue(*showDT);
        if (mesType)
            query.param(QStringLiteral("MesType")).setValue(*mesType);
        query.param(QStringLiteral("TDID")).setValue(TDID);
        query.execSQL();
    });
}

void TaskStore::RearmAfterStartTasks(double loadingTime)
{
    write(ChangeOrigin::Retiming, [&] {
        Query query(connection_);
        query.add(QStringLiteral("UPDATE ToDo"));
        // Each row of type 3 or 13 that has a FirstDT is set to type 3 and timed from loadingTime.
        // For example, FirstDT 0.25 with loadingTime 45000.0 gives ShowDT 45000.25. Rows without a
        // FirstDT are left unchanged.
        query.add(QStringLiteral("SET ShowDT = FirstDT + :LoadingTime, MesType = 3"));
        query.add(QStringLiteral("WHERE MesType IN (3, 13) AND FirstDT IS NOT NULL"));
        query.param(QStringLiteral("LoadingTime")).setType(ParamType::DateTime).setValue(loadingTime);
        query.execSQL();
    });
}

Query& TaskStore::saveStatement(bool insert)
{
    // Slot 0 holds the insert and slot 1 the update; each is built once and reused by later saves.
    std::unique_ptr<Query>& q = save_[insert ? 0 : 1];
    if (q)
        return *q;
    q = std::make_unique<Query>(connection_);
    if (insert) {
        q->add(QStringLiteral("INSERT INTO ToDo (FirstDT, ShowDT, MesType, Title, Comment, PeriodInt, PeriodType, "
                              "ElapseInt, ElapseType)"));
        q->add(QStringLiteral("VALUES (:FirstDT, :ShowDT, :MesType, :Title, :Comment, :PeriodInt, :PeriodType, "
                              ":ElapseInt, :ElapseType)"));
    } else {
        q->add(QStringLiteral("UPDATE ToDo"));
        q->add(QStringLiteral("SET FirstDT = :FirstDT, ShowDT = :ShowDT, MesType = :MesType, Title = :Title, "
                              "Comment = :Comment, PeriodInt = :PeriodInt, PeriodType = :PeriodType, "
                              "ElapseInt = :ElapseInt, ElapseType = :ElapseType"));
        q->add(QStringLiteral("WHERE TDID = :TDID"));
        // Only the update picks its row by TDID.
        q->param(QStringLiteral("TDID")).setType(ParamType::Integer);
    }
    for (const char* name : {"FirstDT", "ShowDT"})
        q->param(QString::fromLatin1(name)).setType(ParamType::DateTime);
    for (const char* name : {"Title", "Comment"})
        q->param(QString::fromLatin1(name)).setType(ParamType::Text);
    for (const char* name : {"MesType", "PeriodInt", "PeriodType", "ElapseInt", "ElapseType"})
        q->param(QString::fromLatin1(name)).setType(ParamType::Integer);
    return *q;
}

Query& TaskStore::retimeStatement(bool showDT, bool mesType)
{
    // Each kind of retime maps to one slot: ShowDT only is 1+0-1 = 0, MesType only is 0+2-1 = 1,
    // and both are 1+2-1 = 2.
    std::unique_ptr<Query>& query = retime_[(showDT ? 1 : 0) + (mesType ? 2 : 0) - 1];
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
