#pragma once

#include <QString>

class Database;

// The schedule's writes: a plan is a ToDo row of MesType 1 whose ShowDT is the start of its
// first slot (SlotStart) and whose ElapseInt is the number of slots it covers.

void InsertPlan(Database& connection, const QString& title, double showDT, int slotCount);
// Rewrites the plan that starts at oldShowDT.
void RewritePlan(Database& connection, double oldShowDT, const QString& title, double showDT, int slotCount);
// Deletes every plan that starts at showDT.
void DeletePlansAt(Database& connection, double showDT);
