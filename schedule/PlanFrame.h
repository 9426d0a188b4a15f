#pragma once

#include "schedule/PlanSlots.h"

#include <QColor>
#include <QRect>

class QPainter;

// The frame colour of plans in the schedule and the day overview.
inline const QColor PlanFrameColor(74, 87, 2);

// Which of a cell's vertical frame lines a grid draws: the schedule frames every cell on both
// sides, the day overview frames a plan across its two columns.
enum class FrameSides { Both, Left, Right };

// Draws the part of a plan's frame that falls in one cell, after the cell's text. `cell` is the
// cell without its grid lines; the frame may cover the grid line next to it.
void DrawPlanFrame(QPainter& painter, const QRect& cell, SlotMark mark, FrameSides sides);

// The area a selected plan's highlight fills in one of its cells: inside the frame, and over
// the grid line to the slot above where the plan goes on from there.
QRect SelectedSlotFill(const QRect& cell, SlotMark mark);
