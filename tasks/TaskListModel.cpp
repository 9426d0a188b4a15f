#include "tasks/TaskListModel.h"

#include "platform/LocaleFormats.h"
#include "platform/Query.h"

namespace {

const char* const TaskListStatement[] = {
    "SELECT TDID, ShowDT, Title, Str(ElapseInt) || ' ' || TimePeriods.Descript AS ActiveTime, "
    "Str(PeriodInt) || ' ' || TimePeriods1.Descript AS Cycle",
    "FROM (ToDo LEFT JOIN TimePeriods ON ToDo.ElapseType = TimePeriods.TPID) "
    "LEFT JOIN TimePeriods AS TimePeriods1 ON ToDo.PeriodType = TimePeriods1.TPID",
    "WHERE (MesType IN (0, 3, 10, 13)) AND (PeriodInt > 0)",
    "  UNION",
    "SELECT TDID, ShowDT, Title, Str(ElapseInt) || ' ' || TimePeriods.Descript, ' --- '",
    "FROM (ToDo LEFT JOIN TimePeriods ON ToDo.ElapseType = TimePeriods.TPID) "
    "LEFT JOIN TimePeriods AS TimePeriods1 ON ToDo.PeriodType = TimePeriods1.TPID",
    "WHERE (MesType IN (0, 3, 10, 13)) AND (PeriodInt = 0)",
    "ORDER BY ShowDT",
};

TaskListRow TaskListRowOf(const Query& q)
{
    return {static_cast<qint32>(q.field(QStringLiteral("TDID")).asInteger()),
            q.field(QStringLiteral("ShowDT")).asDateTime(), q.field(QStringLiteral("Title")).asString(),
            q.field(QStringLiteral("ActiveTime")).asString(), q.field(QStringLiteral("Cycle")).asString()};
}

}  // namespace

TaskListModel::TaskListModel(QObject* parent)
    : ListGridModel({QStringLiteral("Date - Time"), QStringLiteral("Title"), QStringLiteral("Active time"),
                     QStringLiteral("Cycle")},
                    parent)
{
}

void TaskListModel::load(Database& db)
{
    loadRows(db, TaskListStatement, TaskListRowOf);
}

QVariant TaskListModel::cell(const TaskListRow& row, int column) const
{
    switch (column) {
    case ShowDT: return LocaleFormats::shortDateLongTime(row.showDT);
    case Title: return row.title;
    case ActiveTime: return row.activeTime;
    case Cycle: return row.cycle;
    default: return {};
    }
}
