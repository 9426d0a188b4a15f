/*
 * Paints a plan's frame one grid cell at a time and works out the highlight inside it. Both
 * functions read the cell's SlotMark, so a plan over several slots shows as one box: its top edge
 * is drawn only in its first cell, its bottom edge only in its last, and side lines in every cell.
 */
#include "schedule/PlanFrame.h"

#include <QPainter>

namespace {

constexpr int FrameWidth = 3;

}  // namespace

void DrawPlanFrame(QPainter& painter, const QRect& cell, SlotMark mark, FrameSides sides)
{
    // Free slots carry no plan and get no frame.
    if (mark == smFree)
        return;
    // right and bottom lie one past the cell, so a 3-pixel line centred at left + 1 or right − 1
    // reaches over the cell's edge onto the grid line beside it.
    const int left = cell.x(), top = cell.y();
    const int right = left + cell.width(), bottom = top + cell.height();
    painter.save();
    painter.setPen(QPen(PlanFrameColor, FrameWidth, Qt::SolidLine, Qt::FlatCap));
    if (sides != FrameSides::Right)
        painter.drawLine(left + 1, top, left + 1, bottom);
    if (sides != FrameSides::Left)
        painter.drawLine(right - 1, top, right - 1, bottom);
    if (mark == smFirst || mark == smSingle)
        painter.drawLine(left, top + 1, right, top + 1);
    if (mark == smLast || mark == smSingle)
        painter.drawLine(left, bottom - 1, right, bottom - 1);
    painter.restore();
}

QRect SelectedSlotFill(const QRect& cell, SlotMark mark)
{
    const int left = cell.x(), top = cell.y();
    const int right = left + cell.width(), bottom = top + cell.height();
    // A framed top or bottom edge leaves a 3-pixel inset; where the plan goes on upward the fill
    // starts at top − 1, over the grid line, so the fills of neighbouring cells join. Example:
    // cell (10, 20, 50×14), smInner, gives (13, 19) to (57, 33).
    const int fillTop = (mark == smFirst || mark == smSingle) ? top + 3 : top - 1;
    const int fillBottom = (mark == smLast || mark == smSingle) ? bottom - 2 : bottom;
    return QRect(QPoint(left + 3, fillTop), QPoint(right - 3, fillBottom - 1));
}
