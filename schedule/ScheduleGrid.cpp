/*
 * A table widget showing a day or a week of half-hour slots: one fixed time column, stretched day
 * columns and 15-pixel rows. The mouse handlers record whether a left press began in a day cell,
 * so that the release can emit gridClicked, and they pass moves and releases on as signals.
 * paintEvent calls the window's drawCell on each visible day cell after the table has painted
 * itself. A persistent editor, tracked by titleEditorIndex_, edits a plan's title, and the
 * closeEditor override reports whether the user confirmed or abandoned it.
 */
#include "schedule/ScheduleGrid.h"

#include "schedule/PlanSlots.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace {

constexpr int TimeColumnWidth = 39;
constexpr int SlotHeight = 15;
const QColor TimeCellColor(233, 237, 224);
const QColor TimeTextColor(42, 51, 24);

}  // namespace

ScheduleGrid::ScheduleGrid(QWidget* parent) : QTableWidget(SlotsPerDay, 1, parent)
{
    // With no edit triggers, a cell is edited only through openTitleEditor.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setMouseTracking(true);
    // The day columns share the width there is, so no day is ever scrolled out of sight.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont gridFont = font();
    gridFont.setPointSize(8);
    setFont(gridFont);

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(SlotHeight);
    verticalHeader()->setDefaultSectionSize(SlotHeight);
    // The week's day titles (" dd MMM") need the whole width of their narrow columns.
    setStyleSheet(QStringLiteral("QHeaderView::section { padding: 1px 0px; }"));
    QHeaderView* titles = horizontalHeader();
    titles->setSectionsClickable(false);
    titles->setHighlightSections(false);
    // Day columns stretch and never get narrower than the time column; column 0 stays fixed at 39
    // pixels.
    titles->setMinimumSectionSize(TimeColumnWidth);
    titles->setSectionResizeMode(QHeaderView::Stretch);
    titles->setSectionResizeMode(0, QHeaderView::Fixed);
    titles->resizeSection(0, TimeColumnWidth);

    for (int slot = 0; slot < SlotsPerDay; ++slot) {
        // slot × 1800 seconds from midnight: slot 15 shows "07:30".
        auto* time = new QTableWidgetItem(QTime(0, 0).addSecs(slot * SecondsPerSlot).toString(QStringLiteral("hh:mm")));
        // Disabled: the times are never current, so neither keys nor clicks reach them.
        time->setFlags(Qt::NoItemFlags);
        time->setBackground(TimeCellColor);
        time->setForeground(TimeTextColor);
        setItem(slot, 0, time);
    }
}

void ScheduleGrid::setDayColumns(const QString& timeTitle, const QStringList& dayTitles)
{
    // The count is column 0 plus one per day. Existing items survive the new count; only missing
    // cells get empty items, so every day cell has an item for openTitleEditor to find.
    const int columns = 1 + static_cast<int>(dayTitles.size());
    setColumnCount(columns);
    setHorizontalHeaderLabels(QStringList(timeTitle) + dayTitles);
    for (int column = 1; column < columns; ++column) {
        for (int slot = 0; slot < SlotsPerDay; ++slot) {
            if (!item(slot, column))
                setItem(slot, column, new QTableWidgetItem);
        }
    }
}

QRect ScheduleGrid::selectedBlock() const
{
    QRect block;
    // Ranges are clipped to day columns, and ranges lying only in column 0 drop out. The union is
    // a bounding rectangle, so gaps between ranges are included. Example: columns 0–2, rows 4–6
    // give x 1, y 4, width 2, height 3.
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        const int left = std::max(1, range.left());
        if (range.right() >= left)
            block |= QRect(QPoint(left, range.top()), QPoint(range.right(), range.bottom()));
    }
    if (block.isEmpty() && currentIndex().isValid() && currentColumn() >= 1)
        block = QRect(currentColumn(), currentRow(), 1, 1);
    return block;
}

void ScheduleGrid::narrowToLeftColumn()
{
    QRect spanned;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        spanned |= QRect(QPoint(range.left(), range.top()), QPoint(range.right(), range.bottom()));
    // Nothing is selected, or the selection is already a single day column.
    if (spanned.isEmpty() || (spanned.width() == 1 && spanned.left() >= 1))
        return;
    const int column = std::max(1, spanned.left());
    // A selection only in column 0 of a grid with no day columns has nothing to narrow to.
    if (column >= columnCount())
        return;
    const QModelIndex top = model()->index(spanned.top(), column);
    const QModelIndex bottom = model()->index(spanned.bottom(), column);
    selectionModel()->select(QItemSelection(top, bottom), QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the current cell without undoing the selection just made.
    selectionModel()->setCurrentIndex(bottom, QItemSelectionModel::NoUpdate);
}

void ScheduleGrid::moveToCell(int slot, int column)
{
    setCurrentCell(slot, column, QItemSelectionModel::ClearAndSelect);
    scrollTo(model()->index(slot, column), QAbstractItemView::EnsureVisible);
}

void ScheduleGrid::openTitleEditor(int slot, int column)
{
    // Any open editor is closed first without writing, so only one editor is ever open.
    closeTitleEditor(false);
    QTableWidgetItem* cell = item(slot, column);
    if (!cell)
        return;
    // The cell is editable only while its editor is open; closeTitleEditor takes the flag away
    // again.
    cell->setFlags(cell->flags() | Qt::ItemIsEditable);
    openPersistentEditor(cell);
    titleEditorIndex_ = model()->index(slot, column);
    // Without a QLineEdit editor the text is not selected and focus does not move.
    if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(titleEditorIndex_))) {
        editor->selectAll();
        editor->setFocus();
    }
}

void ScheduleGrid::closeTitleEditor(bool commit)
{
    if (!titleEditorIndex_.isValid())
        return;
    const QModelIndex index = titleEditorIndex_;
    // Cleared before the editor is closed, so a closeEditor call raised meanwhile finds no title
    // editor and emits neither signal.
    titleEditorIndex_ = QPersistentModelIndex();
    if (QWidget* editor = indexWidget(index); editor && commit)
        commitData(editor);
    QAbstractItemView::closePersistentEditor(index);
    if (QTableWidgetItem* cell = item(index.row(), index.column()))
        cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
}

void ScheduleGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // Recorded before the base handler runs; the release handler reads it and resets it.
    pressedInDayCell_ = event->button() == Qt::LeftButton && index.isValid() && index.column() >= 1;
    QTableWidget::mousePressEvent(event);
}

void ScheduleGrid::mouseMoveEvent(QMouseEvent* event)
{
    QTableWidget::mouseMoveEvent(event);
    emit mouseMoved(event->buttons(), event->modifiers(), event->position().toPoint());
}

void ScheduleGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableWidget::mouseReleaseEvent(event);
    // A release counts as a click even after a drag, as long as the press began in a day cell.
    const bool clicked = pressedInDayCell_ && event->button() == Qt::LeftButton;
    pressedInDayCell_ = false;
    if (clicked)
        emit gridClicked();
    emit mouseReleased();
}

void ScheduleGrid::paintEvent(QPaintEvent* event)
{
    QTableWidget::paintEvent(event);
    if (!drawCell)
        return;
    // Only visible rows are drawn. rowAt gives −1 past the last row, so lastSlot falls back to the
    // final row.
    const int firstSlot = std::max(0, rowAt(0));
    int lastSlot = rowAt(viewport()->height() - 1);
    if (lastSlot < 0)
        lastSlot = rowCount() - 1;
    QPainter painter(viewport());
    for (int column = 1; column < columnCount(); ++column) {
        for (int slot = firstSlot; slot <= lastSlot; ++slot) {
            // One pixel less in width and height leaves out the grid lines on the right and
            // bottom, as drawCell expects.
            const QRect cell(columnViewportPosition(column), rowViewportPosition(slot), columnWidth(column) - 1,
                             rowHeight(slot) - 1);
            drawCell(painter, cell, slot, column);
        }
    }
}

bool ScheduleGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        // The window keeps the tooltip to the plan under the mouse; the cells hold none.
        const auto* help = static_cast<QHelpEvent*>(event);
        if (toolTip().isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), toolTip(), viewport());
        // The event is consumed so that the table never shows tooltips from the cells.
        return true;
    }
    return QTableWidget::viewportEvent(event);
}

void ScheduleGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The base handler runs first. SubmitModelCache (Enter) confirms and RevertModelCache (Escape)
    // abandons; any other hint emits neither signal.
    QTableWidget::closeEditor(editor, hint);
    if (!titleEditorIndex_.isValid())
        return;
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        emit titleConfirmed();
    else if (hint == QAbstractItemDelegate::RevertModelCache)
        emit titleAbandoned();
}
