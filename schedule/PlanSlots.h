#pragma once

#include <QList>
#include <QString>
#include <QTime>

#include <array>
#include <optional>

class Database;

// How a half-hour slot of a day belongs to a plan. The schedule and the day overview frame
// each plan as one box over its slots from these marks.
enum SlotMark : quint8 {
    smFree = 0,    // no plan starts or runs here
    smFirst = 1,   // first slot of a plan of two or more slots
    smInner = 2,   // inner slot of such a plan
    smLast = 3,    // last slot of such a plan
    smSingle = 4,  // a plan of exactly one slot
};

inline constexpr int SlotsPerDay = 48;
inline constexpr int SecondsPerSlot = 1800;

// One slot of a day's plan grid. The time is left to the caller to format: the schedule
// shows every slot as "hh:mm", the day overview shows free and first slots in the user's
// short time format.
struct PlanSlot {
    QTime time;       // start of the slot
    QString title;    // the plan's title in its first slot, empty in every other slot
    SlotMark mark = smFree;
};
using DayPlan = std::array<PlanSlot, SlotsPerDay>;

// One row of the day's plan statement: a half-hour and the plan starting there, if any.
struct PlanStartRow {
    double time = 0;                // Halfhours.Time, whole seconds over 86400
    QString title;                  // null reads as empty
    std::optional<qint64> elapse;   // ElapseInt; none where no plan starts
};

// Lays the rows out on the 48 slots of the day, each row at the slot of its time, so that odd
// stored rows never shift other plans or reach past the last slot:
// - a second plan starting in a slot already taken stays hidden behind the first one;
// - a plan starting inside an earlier plan is covered by it;
// - a plan running past midnight ends at the day's last slot;
// - ElapseInt 0 or negative shows as a plan of one slot.
DayPlan LayOutDayPlan(const QList<PlanStartRow>& rows);

// Runs the plan statement for the whole day of `day` and lays out its rows.
DayPlan ReadDayPlan(Database& connection, double day);

// The start of a slot as a plan stores it: the whole day number plus whole seconds over
// 86400, the form Halfhours and TimeValue use, so the statement's join and the rewrite by
// start time match on any day. Days before day 0 are not supported.
double SlotStart(double day, int slot);

// The key of a plan that starts at showDT (the first, where several do).
std::optional<qint32> PlanAt(Database& connection, double showDT);

// The first and last slot of the plan that covers the slot; -1 on a free slot.
int PlanFirstSlot(const DayPlan& plan, int slot);
int PlanLastSlot(const DayPlan& plan, int slot);
