#pragma once

#include "tasks/TaskRecord.h"

// When a task due after system start comes due once saved as the editor shows it, so that an
// offset counted from a start long ago is no surprise.
struct AfterStartDue {
    enum class When {
        At,              // at `moment`, still ahead
        AtOnce,          // its time has passed but its active time has not: the next tick shows it
        AfterNextStart,  // missed for this session: only the next system start brings it
    };
    When when = When::At;
    double moment = 0.0;
    // A later moment at which the answer changes; none (0) when it does not.
    double changesAt = 0.0;
};

// The task's offset, repeat and active time, counted from the given system start.
AfterStartDue NextAfterStartDue(const TaskRecord& task, double systemStart, double now);
