#pragma once

#include <QtGlobal>

#include <optional>

// What the timing of a repeating task or holiday depends on.
struct RepeatingRow {
    qint64 mesType = 0;
    double firstDT = 0.0;
    double showDT = 0.0;
    qint32 periodInt = 0;
    quint8 periodType = 0;
    qint32 elapseInt = 0;
    quint8 elapseType = 0;
};

// Where the row's repeat series starts: the chosen time of a task at an exact time, the
// announcement day of a holiday, the stored time of a task after system start.
double AnchorOf(const RepeatingRow& row);

// now lies within the active time of the element due at dueTime (its end not included).
bool WithinActiveTime(const RepeatingRow& row, double dueTime, double now);

// Which elements a walk looks at besides finding the next one.
enum class Candidates {
    None,
    // The stored time, then the elements after it: what a program that was not running missed.
    FromStored,
    // Every element from the anchor: a row never timed yet (a new or edited holiday).
    FromAnchor,
};

struct SeriesWalkResult {
    // The first element after now; NoNextShowDT when the unit does not move the series on.
    double next = 0.0;
    // The latest candidate whose active time contains now.
    std::optional<double> latestActive;
    // The candidates at or before now.
    int passed = 0;
};

// Walks the series step by step from its anchor, each step taken from the previous element.
SeriesWalkResult WalkSeries(const RepeatingRow& row, double now, Candidates candidates);

// The stored time lies before the anchor: the row was never timed (a holiday's default time,
// or one reset by its editor).
bool NeverTimed(const RepeatingRow& row);
