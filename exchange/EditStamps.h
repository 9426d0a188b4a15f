#pragma once

#include "exchange/KeptItems.h"

#include "formats/Calendar.h"
#include "store/TableChange.h"

#include <functional>

class Database;
class TaskStore;

// Stamps the rows the user edits here that are known outside (imported, synchronised or written
// out with their UID): modified now, a higher version when their timing changed, so that the next
// export or synchronisation reads as a change elsewhere and a file of the old version does not
// undo the edit.
class EditStamps {
public:
    EditStamps(Database& connection, TaskStore& tasks, std::function<Formats::CalendarContext()> context);

private:
    void heard(const TableChange& change);

    Database& connection_;
    std::function<Formats::CalendarContext()> context_;
    KeptItems kept_;
    TableSubscription subscription_;
};
