#include "exchange/KeptRing.h"

#include "exchange/KeptItems.h"
#include "exchange/ProgramContext.h"
#include "exchange/StoredRows.h"

#include "formats/Calendar.h"

std::optional<double> NextKeptRing(Database& connection, qint64 tdid, double after)
{
    const std::optional<Formats::Origin> origin = KeptItems(connection).toDoOrigin(tdid);
    const std::optional<Formats::ToDoRow> row = origin ? StoredRows::ToDo(connection, tdid) : std::nullopt;
    if (!row)
        return std::nullopt;
    return Formats::NextRingAsEdited(*origin, *row, after, ProgramCalendarContext());
}

bool KeptItemRepeats(Database& connection, qint64 tdid)
{
    return KeptItems(connection).keepsOwnRepeat(tdid, ProgramCalendarContext().zone);
}
