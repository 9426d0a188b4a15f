#pragma once

#include "store/TableStore.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>

class Query;

// The columns the task editor writes.
struct TaskRow {
    qint32 tdid = 0;  // 0: a new task
    double firstDT = 0.0;
    double showDT = 0.0;
    qint64 mesType = 0;
    QString title;
    QString comment;
    qint64 periodInt = 0;
    qint64 periodType = 0;
    qint64 elapseInt = 0;
    qint64 elapseType = 0;
};

// One holiday as the list reads it and the editor opens and saves it.
struct HolidayRow {
    qint32 tdid = 0;  // 0: a new holiday
    double firstDT = 0.0;
    QString title;
    qint32 elapseInt = 0;  // days of notice; 0: never announced
    QString comment;
};

// The one writer of ToDo: the editors' tasks and holidays, the schedule's plans, deletions, and
// the reminder engine's re-timing.
class TaskStore final : public TableStore {
public:
    explicit TaskStore(Database& connection);
    ~TaskStore();

    // Inserts a new task or updates the edited one; the row's key.
    qint32 SaveTask(const TaskRow& task, ChangeOrigin origin);
    // Inserts or updates a row of any kind with every column as given, FirstDT null where none
    // is given (a plan): what a calendar file or server brings. The row's key.
    qint32 SaveRow(const TaskRow& row, std::optional<double> firstDT, ChangeOrigin origin);
    // Inserts a new holiday or updates the edited one; the row's key. A new row takes the
    // default ShowDT, which no scan has timed yet; an edited one whose day, month or notice
    // changed is reset to it, so the next scan re-times it from its new date instead of keeping
    // the old date's announcement.
    qint32 SaveHoliday(const HolidayRow& holiday, ChangeOrigin origin);

    // A plan is a row of MesType 1 whose ShowDT is the start of its first half-hour slot and
    // whose ElapseInt is the number of slots it covers.
    void InsertPlan(const QString& title, double showDT, int slotCount, ChangeOrigin origin);
    // Rewrites the plan that starts at oldShowDT.
    void RewritePlan(double oldShowDT, const QString& title, double showDT, int slotCount, ChangeOrigin origin);
    // Deletes every plan that starts at showDT.
    void DeletePlansAt(double showDT, ChangeOrigin origin);

    void DeleteTask(qint32 TDID, ChangeOrigin origin);

    // The user answered "Done" to a one-time task that has come due: it counts as done (see
    // ToDoDone) and its row is told as changed by the user. A row that waits again or is gone is
    // left alone.
    void MarkDone(qint32 TDID);
    // "Done" answered to a one-time task whose row never comes due by itself (it rings from the
    // item it keeps): it comes due now and counts as done, as MarkDone leaves a task that came
    // due. A row of another kind, or one that repeats, is left alone.
    void CompleteWaitingTask(qint32 TDID);

    // The engine's new ShowDT, MesType or both of one row.
    void Retime(qint32 TDID, std::optional<double> showDT, std::optional<qint64> mesType);
    // Every after-start task with an offset waits again for loadingTime + its offset.
    void RearmAfterStartTasks(double loadingTime);

private:
    // Whether the row was not done yet and is now.
    bool markDone(qint32 TDID);
    Query& retimeStatement(bool showDT, bool mesType);
    Query& saveStatement(bool insert);

    // Prepared once for the many rows of a scan: ShowDT, MesType, both.
    std::array<std::unique_ptr<Query>, 3> retime_;
    // Prepared once for the many rows of an import: insert, update.
    std::array<std::unique_ptr<Query>, 2> save_;
};
