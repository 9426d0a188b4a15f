#pragma once

#include "data/Announcement.h"

#include <QString>

// The time a reminder shows, in the user's long or short date and long time: the due time, or
// an imported item's own time, a date alone for an all-day item.
QString TaskTimeText(const TTaskParams& task, bool longForm);

// The caption of that time in the reminder window of an imported item (its start, its date, its
// due time); empty for the user's own rows, which keep the window's own caption.
QString TaskTimeCaption(const TTaskParams& task);
