#pragma once

#include "exchange/KeptItems.h"

#include "formats/Calendar.h"
#include "store/TableChange.h"

#include <functional>

class Database;
class TaskStore;

// Re-times the rows that ring from what they keep when the user edits them here: they ring as
// the item an export would write now, so a moved due time or a new repeat moves the next ring.
// An edit that leaves the item's rings alone keeps the ring it had. ringsMoved tells the engine,
// which heard the edit before the ring moved.
class EditedRings {
public:
    EditedRings(Database& connection, TaskStore& tasks, std::function<Formats::CalendarContext()> context,
                std::function<void()> ringsMoved);

private:
    void heard(const TableChange& change);
    bool retime(qint64 tdid, const Formats::CalendarContext& context);

    Database& connection_;
    std::function<Formats::CalendarContext()> context_;
    std::function<void()> ringsMoved_;
    KeptItems kept_;
    TableSubscription subscription_;
};
