/*
 * Answers the ring questions for a to-do row kept from a calendar item by loading its kept origin
 * and its current row together and handing both, with this computer's calendar context, to the
 * Formats functions that work on the item as edited. Each entry point answers none when the row
 * keeps no original or the row itself cannot be read.
 */
#include "exchange/KeptRing.h"

#include "exchange/KeptItems.h"
#include "exchange/ProgramContext.h"
#include "exchange/StoredRows.h"

#include "formats/Calendar.h"

namespace {

// The row and what it keeps of its item, for a row kept from one.
struct KeptRow {
    Formats::Origin origin;
    Formats::ToDoRow row;
};

// Makes a KeptItems of its own for this one lookup; an origin whose original is empty counts as
// keeping nothing.
std::optional<KeptRow> KeptRowOf(Database& connection, qint64 tdid)
{
    std::optional<Formats::Origin> origin = KeptItems(connection).toDoOrigin(tdid);
    if (!origin || origin->original.isEmpty())
        return std::nullopt;
    std::optional<Formats::ToDoRow> row = StoredRows::ToDo(connection, tdid);
    if (!row)
        return std::nullopt;
    return KeptRow{std::move(*origin), std::move(*row)};
}

}  // namespace

std::optional<double> NextKeptRing(Database& connection, qint64 tdid, double after)
{
    const std::optional<KeptRow> kept = KeptRowOf(connection, tdid);
    return kept ? Formats::NextRingAsEdited(kept->origin, kept->row, after, ProgramCalendarContext()) : std::nullopt;
}

std::optional<Formats::KeptRule> KeptRuleOf(Database& connection, qint64 tdid, double after)
{
    const std::optional<KeptRow> kept = KeptRowOf(connection, tdid);
    return kept ? Formats::KeptRuleAsEdited(kept->origin, kept->row, after, ProgramCalendarContext()) : std::nullopt;
}

std::optional<KeptItemTime> KeptRingItem(Database& connection, qint64 tdid, double ring)
{
    const std::optional<KeptRow> kept = KeptRowOf(connection, tdid);
    const std::optional<Formats::RingFor> item =
        kept ? Formats::RingForAsEdited(kept->origin, kept->row, ring, ProgramCalendarContext()) : std::nullopt;
    if (!item)
        return std::nullopt;
    const KeptItemTime::Kind kind = item->toDo     ? KeptItemTime::ToDo
                                    : item->allDay ? KeptItemTime::AllDay
                                                   : KeptItemTime::Appointment;
    return KeptItemTime{kind, item->time};
}

bool KeptItemRepeats(Database& connection, qint64 tdid)
{
    // Whether any rule is found at all, asking from day 0.0 onward.
    return KeptRuleOf(connection, tdid, 0.0).has_value();
}
