#pragma once

#include <QByteArray>

#include <optional>

// When a row kept from a calendar item rings next after `after` (day numbers of the user's
// zone): from libical's expansion of the item as read, every display or audio alarm of every
// occurrence. What the engine is given for such rows.
std::optional<double> NextKeptRing(const QByteArray& original, double after);
