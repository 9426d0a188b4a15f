#pragma once

#include "data/Announcement.h"
#include "formats/Calendar.h"

#include <QtGlobal>

#include <optional>

class Database;

// When a row kept from a calendar item rings next after `after` (day numbers of the user's
// zone): from libical's expansion of the item as an export writes it now (the item as read with
// the user's edits of the row carried in), every display or audio alarm of every occurrence;
// none for a row that keeps no item. What the engine is given for such rows.
std::optional<double> NextKeptRing(Database& connection, qint64 tdid, double after);
// Whether such a row's item repeats by a rule its row cannot show; what the engine is given to
// tell a one-time to-do among them.
bool KeptItemRepeats(Database& connection, qint64 tdid);

// Of a row kept from a calendar item that repeats, as an export writes it now, by a rule its
// editor cannot show: the start of its first occurrence after `after`. None for another row.
std::optional<Formats::KeptRule> KeptRuleOf(Database& connection, qint64 tdid, double after);

// What the ring at `ring` of a row that rings from what it keeps is for (the start of an event,
// the due time of a to-do), for its reminder window; none for another row.
std::optional<KeptItemTime> KeptRingItem(Database& connection, qint64 tdid, double ring);
