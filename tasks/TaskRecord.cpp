#include "tasks/TaskRecord.h"

#include "core/Codes.h"
#include "core/DatePeriods.h"
#include "core/DateTime.h"
#include "database/Query.h"

#include <cmath>

AfterStartOffset OffsetFromDuration(double firstDT)
{
    // Stored hours come back a hair off the whole number (2/24*24); read them at a millionth
    // of an hour so they reopen as hours.
    const double hours = std::round(firstDT * 24 * 1e6) / 1e6;
    // Example: 2/24 of a day gives 2.0 hours and returns {2, Hours}; 1.5/24 gives 1.5, whose
    // fraction fails the test, so it returns {90, Minutes}; 0.5/24 is under 0.99 hours and returns
    // {30, Minutes}.
    if (hours >= 0.99 && hours - std::floor(hours) < 0.01)
        return {static_cast<int>(std::lround(hours)), TaskRecord::Hours};
    return {static_cast<int>(std::lround(firstDT * 1440)), TaskRecord::Minutes};
}

double DurationFromOffset(int count, int unit)
{
    // FirstDT counts days, so an hour is 1/24. Example: 30 Minutes gives 30/24/60, about 0.0208
    // days. Any unit other than Minutes is read as hours.
    const double hours = count / 24.0;
    return unit == TaskRecord::Minutes ? hours / 60.0 : hours;
}

TaskProblem ValidateTask(const TaskRecord& task, double now)
{
    // An empty title is reported before the time check, so a task with both problems gets this
    // one.
    if (task.title.trimmed().isEmpty())
        return TaskProblem::EmptyTitle;
    // An existing task, or one that counts from system start, is never checked against now.
    if (task.tdid == 0 && task.start == TaskRecord::Start::AtExactTime &&
        DateTime::encode(task.date, task.time) < now)
        return TaskProblem::TimeInPast;
    return TaskProblem::None;
}

std::optional<TaskRecord> LoadTask(Database& db, qint32 tdid, const TaskRecord& shown)
{
    Query q(db);
    q.add(QStringLiteral("SELECT *"));
    q.add(QStringLiteral("FROM ToDo"));
    q.add(QStringLiteral("WHERE TDID = :TDID"));
    q.param(QStringLiteral("TDID")).setType(ParamType::Integer).setValue(tdid);
    q.open();
    if (q.eof())
        return std::nullopt;
    // Starting from the shown record lets the fields this row leaves unset, such as the repeat
    // count of a non-repeating task, keep the editor's values.
    TaskRecord task = shown;
    task.tdid = static_cast<qint32>(q.field(QStringLiteral("TDID")).asInteger());
    task.title = q.field(QStringLiteral("Title")).asString();
    task.comment = q.field(QStringLiteral("Comment")).asString();
    const int mesType = static_cast<int>(q.field(QStringLiteral("MesType")).asInteger());
    // Both the plain after-start type and its came-due form open as after-start tasks.
    if (mesType == mtAfterStart || mesType == mtAfterStart + mtCameDue) {
        task.start = TaskRecord::Start::AfterSystemStart;
        const AfterStartOffset offset = OffsetFromDuration(q.field(QStringLiteral("FirstDT")).asDateTime());
        task.afterStartCount = offset.count;
        task.afterStartUnit = offset.unit;
    } else {
        // The next due time, not the anchor.
        task.start = TaskRecord::Start::AtExactTime;
        // Undated only when the type, reduced modulo mtCameDue, equals mtTask and FirstDT is null.
        task.undated = mesType % mtCameDue == mtTask && q.field(QStringLiteral("FirstDT")).isNull();
        const QDateTime due = DateTime::toDateTime(q.field(QStringLiteral("ShowDT")).asDateTime());
        task.date = due.date();
        // Milliseconds are dropped, matching the editor's time field, so that KeepsNoDate can
        // later compare times exactly.
        task.time = QTime(due.time().hour(), due.time().minute(), due.time().second());
    }
    const qint64 periodInt = q.field(QStringLiteral("PeriodInt")).asInteger();
    // A PeriodInt of 0 or below means no repeat, and repeatCount and repeatUnitIndex stay as
    // shown.
    task.repeat = periodInt > 0;
    if (task.repeat) {
        task.repeatCount = static_cast<int>(periodInt);
        // Period-type codes start at 1 and list indexes at 0, so code 1 becomes index 0.
        task.repeatUnitIndex = static_cast<int>(q.field(QStringLiteral("PeriodType")).asInteger()) - 1;
    }
    task.activeCount = static_cast<int>(q.field(QStringLiteral("ElapseInt")).asInteger());
    task.activeUnitIndex = static_cast<int>(q.field(QStringLiteral("ElapseType")).asInteger()) - 1;
    return task;
}

TaskRow StoredTask(const TaskRecord& task)
{
    TaskRow row;
    row.tdid = task.tdid;
    // For an exact time, FirstDT and ShowDT are the same moment. For an after-start task, FirstDT
    // stores the offset as days and ShowDT that offset added to this system start.
    if (task.start == TaskRecord::Start::AtExactTime) {
        // Always the base type, never the came-due form, so a saved task waits again.
        row.mesType = mtTask;
        row.firstDT = DateTime::encode(task.date, task.time);
        row.showDT = row.firstDT;
    } else {
        row.mesType = mtAfterStart;
        row.firstDT = DurationFromOffset(task.afterStartCount, task.afterStartUnit);
        row.showDT = row.firstDT + SystemStartTime();
    }
    row.title = task.title;
    row.comment = task.comment;
    row.periodInt = task.repeat ? task.repeatCount : 0;
    // A non-repeating task is saved with 0 in both period columns.
    row.periodType = task.repeat ? task.repeatUnitIndex + 1 : 0;
    row.elapseInt = task.activeCount;
    row.elapseType = task.activeUnitIndex + 1;
    return row;
}

bool KeepsNoDate(const TaskRecord& loaded, const TaskRecord& saved)
{
    // Any changed date or time, a switch to after-start, or a repeat turned on makes the task
    // dated on save.
    return loaded.undated && saved.start == TaskRecord::Start::AtExactTime && saved.date == loaded.date
           && saved.time == loaded.time && !saved.repeat;
}
