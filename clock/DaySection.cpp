/*
 * A framed panel with a title bar, a toggle button and a DayGrid, which folds to its title bar and
 * unfolds again. The constructor lays out the children at fixed positions. resizeEvent fits the
 * grid into whatever height the owner gives the panel, and paintEvent draws the bar's gradient and
 * the frame lines. collapsed_ and expandedHeight_ are the shared state: toggleCollapsed flips the
 * flag, fitRows sets the expanded height from the grid's rows, and wantedHeight and smallestHeight
 * read both. Neither toggleCollapsed nor fitRows resizes the panel, so the owner must resize it
 * afterwards.
 */
#include "clock/DaySection.h"

#include "clock/DayGrid.h"
#include "draw/ToolbarImages.h"
#include "windowkit/Components.h"
#include "windowkit/Heading.h"

#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace {

const QColor TitleColor(0, 64, 0);
const QColor FrameColor(182, 190, 166);
const QColor TitleTop(248, 250, 243);
const QColor TitleBottom(223, 228, 211);
const QColor BevelLight(255, 255, 255);
constexpr int TitleBarHeight = 15;
constexpr int BottomStrip = 7;
constexpr int Bevel = 2;
constexpr int ToggleSize = 13;

}  // namespace

DaySection::DaySection(QWidget* form, const Names& names, const QString& caption, int columns, int designHeight)
    : QWidget(form), expandedHeight_(designHeight)
{
    setObjectName(QString::fromLatin1(names.panel));
    resize(form->width(), designHeight);
    title = CreateHeading(this, names.title, caption, {15, 1, 154, TitleBarHeight}, TitleColor);
    toggle = CreateComponent<QToolButton>(this, names.toggle, {171, 2, ToggleSize, ToggleSize});
    toggle->setIconSize({ToggleSize, ToggleSize});
    toggle->setFocusPolicy(Qt::NoFocus);
    grid = Named<DayGrid>(names.grid, columns, this);
    setPicture();
}

int DaySection::smallestHeight() const
{
    // When expanded, the least is one row plus the 25-pixel frame, but never more than the
    // expanded height itself, so smallestHeight never exceeds wantedHeight.
    return collapsed_ ? CollapsedHeight : std::min(expandedHeight_, DayGrid::RowHeight + FrameHeight);
}

void DaySection::fitRows()
{
    // Three rows give 3 × RowHeight + 25; an empty grid gives 25, the frame alone.
    expandedHeight_ = grid->rowCount() * DayGrid::RowHeight + FrameHeight;
}

void DaySection::toggleCollapsed()
{
    collapsed_ = !collapsed_;
    // Only the icon changes here; the owner re-sizes and re-places the panel.
    setPicture();
}

void DaySection::setPicture()
{
    toggle->setIcon(QIcon(ToolbarPixmap(collapsed() ? ToolbarImage::SectionCollapsed : ToolbarImage::SectionExpanded,
                                        ToggleSize)));
}

void DaySection::resizeEvent(QResizeEvent*)
{
    const int gridTop = 1 + TitleBarHeight;
    // The grid fills what is left below the title bar, above the bottom strip and the bevel. For a
    // height of 61 that is 61 − 16 − 7 − 2 = 36. For the collapsed height of 16 it is −9, which
    // the next lines clamp to 0 and hide.
    const int gridHeight = height() - gridTop - BottomStrip - Bevel;
    grid->setGeometry(1, gridTop, width() - 2, std::max(0, gridHeight));
    grid->setVisible(!collapsed_ && gridHeight > 0);
}

void DaySection::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient bar(0, 1, 0, 1 + TitleBarHeight);
    bar.setColorAt(0, TitleTop);
    bar.setColorAt(1, TitleBottom);
    painter.fillRect(1, 1, width() - 2, TitleBarHeight, bar);
    // The last two pixel rows are the bevel: a frame-coloured line, then a white line below it.
    const int bevelTop = height() - Bevel;
    painter.setPen(FrameColor);
    painter.drawLine(0, 0, width() - 1, 0);
    painter.drawLine(0, 0, 0, bevelTop - 1);
    painter.drawLine(width() - 1, 0, width() - 1, bevelTop - 1);
    // A collapsed panel gets no bottom line or bevel, only the top and side lines.
    if (collapsed_)
        return;
    painter.drawLine(0, bevelTop, width() - 1, bevelTop);
    painter.setPen(BevelLight);
    painter.drawLine(0, bevelTop + 1, width() - 1, bevelTop + 1);
}
