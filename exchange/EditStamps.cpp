#include "exchange/EditStamps.h"

#include "exchange/StoredRows.h"

#include "database/Database.h"
#include "store/TaskStore.h"

EditStamps::EditStamps(Database& connection, TaskStore& tasks, std::function<Formats::CalendarContext()> context)
    : connection_(connection), context_(std::move(context)), kept_(connection),
      subscription_(tasks.listen([this](const TableChange& change) { heard(change); }))
{
}

void EditStamps::heard(const TableChange& change)
{
    if (change.origin != ChangeOrigin::User)
        return;
    // The edit is saved whatever happens here: a file another program holds too long leaves
    // the row unstamped, and its export is stamped when it is written instead.
    try {
        for (const RowChange& row : change.rows) {
            if (row.write != RowWrite::Updated)
                continue;
            const std::optional<Formats::Origin> origin = kept_.toDoOrigin(row.key);
            const std::optional<Formats::ToDoRow> saved = origin ? StoredRows::ToDo(connection_, row.key) : std::nullopt;
            if (saved)
                kept_.stampToDo(row.key, Formats::StampedEdit(*origin, *saved, context_()));
        }
    } catch (const DatabaseError&) {
    }
}
