#include "schedule/PlanStore.h"

#include "database/Query.h"

namespace {

void setPlan(Query& query, const QString& title, double showDT, int slotCount)
{
    // The statement must hold :Title, :ShowDT and :ElapseInt. ElapseInt stores the slot count as
    // given.
    query.param(QStringLiteral("Title")).setType(ParamType::Text).setValue(title);
    query.param(QStringLiteral("ShowDT")).setType(ParamType::DateTime).setValue(showDT);
    query.param(QStringLiteral("ElapseInt")).setType(ParamType::Integer).setValue(slotCount);
}

}  // namespace

void InsertPlan(Database& connection, const QString& title, double showDT, int slotCount)
{
    Query query(connection);
    query.add(QStringLiteral("INSERT INTO ToDo (MesType, Title, ShowDT, ElapseInt)"));
    query.add(QStringLiteral("VALUES (1, :Title, :ShowDT, :ElapseInt)"));
    setPlan(query, title, showDT, slotCount);
    query.execSQL();
}

void RewritePlan(Database& connection, double oldShowDT, const QString& title, double showDT, int slotCount)
{
    Query query(connection);
    query.add(QStringLiteral("UPDATE ToDo"));
    query.add(QStringLiteral("SET Title = :Title, ShowDT = :ShowDT, ElapseInt = :ElapseInt"));
    // Matches by the old start, so every plan row at oldShowDT gets the new title, start and
    // length.
    query.add(QStringLiteral("WHERE (ShowDT = :ShowDTOld) AND (MesType = 1)"));
    setPlan(query, title, showDT, slotCount);
    query.param(QStringLiteral("ShowDTOld")).setType(ParamType::DateTime).setValue(oldShowDT);
    query.execSQL();
}

void DeletePlansAt(Database& connection, double showDT)
{
    Query query(connection);
    query.add(QStringLiteral("DELETE FROM ToDo"));
    // The parameter is named ScheduleDT here, not ShowDT, but it is bound the same way.
    query.add(QStringLiteral("WHERE (ShowDT = :ScheduleDT) AND (MesType = 1)"));
    query.param(QStringLiteral("ScheduleDT")).setType(ParamType::DateTime).setValue(showDT);
    query.execSQL();
}
