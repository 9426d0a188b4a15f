#include "exchange/EditedRings.h"

#include "exchange/StoredRows.h"

#include "core/DateTime.h"
#include "database/Database.h"
#include "store/TaskStore.h"

EditedRings::EditedRings(Database& connection, TaskStore& tasks, std::function<Formats::CalendarContext()> context,
                         std::function<void()> ringsMoved)
    : connection_(connection), context_(std::move(context)), ringsMoved_(std::move(ringsMoved)), kept_(connection),
      subscription_(tasks.listen([this](const TableChange& change) { heard(change); }))
{
}

void EditedRings::heard(const TableChange& change)
{
    if (change.origin != ChangeOrigin::User)
        return;
    // The edit is saved whatever happens here: a file another program holds too long leaves the
    // ring where it was, and the engine takes the next one from the edited item after it rings.
    try {
        const Formats::CalendarContext context = context_();
        bool moved = false;
        for (const RowChange& row : change.rows) {
            if (row.write == RowWrite::Updated)
                moved = retime(row.key, context) || moved;
        }
        if (moved && ringsMoved_)
            ringsMoved_();
    } catch (const DatabaseError&) {
    }
}

bool EditedRings::retime(qint64 tdid, const Formats::CalendarContext& context)
{
    const std::optional<std::optional<double>> ring = kept_.nextRing(tdid);
    const std::optional<Formats::Origin> origin = ring ? kept_.toDoOrigin(tdid) : std::nullopt;
    const std::optional<Formats::ToDoRow> saved = origin ? StoredRows::ToDo(connection_, tdid) : std::nullopt;
    if (!saved)
        return false;
    if (*ring) {
        // A ring that is due now is announced at the next tick; one the edited item still rings
        // at stays, so an edit of the title or the note changes nothing of when it rings.
        const double at = **ring;
        if (at <= context.now)
            return false;
        const std::optional<double> still =
            Formats::NextRingAsEdited(*origin, *saved, at - 1.0 / DateTime::MillisecondsPerDay, context);
        if (still && DateTime::toMilliseconds(*still) == DateTime::toMilliseconds(at))
            return false;
        // A postponement holds while the occurrence it is for stays where it was.
        if (const std::optional<double> postponedFor = kept_.postponedFor(tdid)) {
            const std::optional<Formats::RingFor> item = Formats::RingForAsEdited(*origin, *saved, at, context);
            if (item && DateTime::toMilliseconds(item->time) == DateTime::toMilliseconds(*postponedFor))
                return false;
        }
    }
    const std::optional<double> next = Formats::NextRingAsEdited(*origin, *saved, context.now, context);
    if (next == *ring)
        return false;
    kept_.setNextRing(tdid, next);
    return true;
}
