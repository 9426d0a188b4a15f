/*
 * A read-only table of whole rows, one selectable at a time, that always keeps at least one row.
 * It takes its column widths from the design, widens the first column to its texts and stretches
 * the last to the viewport's right edge after every resize. After the table paints, it calls
 * drawCell for each visible cell. It reports double clicks with the row under the cursor and drops
 * its selection when the focus leaves.
 */
#include "clock/DayGrid.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

DayGrid::DayGrid(int columns, QWidget* parent) : QTableWidget(1, columns, parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Fixed sections with both minimum and default at RowHeight make every row exactly 16 pixels.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(RowHeight);
    verticalHeader()->setDefaultSectionSize(RowHeight);
}

void DayGrid::setRows(const QList<QStringList>& rows)
{
    // An empty list still leaves one blank row.
    setRowCount(std::max<int>(1, static_cast<int>(rows.size())));
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            // value() gives an empty string for a missing column, so short rows, and the blank
            // row, get empty cells.
            const QString text = row < rows.size() ? rows[row].value(column) : QString();
            // Existing items are reused, and a new item is made only for a cell that has none.
            if (QTableWidgetItem* cell = item(row, column))
                cell->setText(text);
            else
                setItem(row, column, new QTableWidgetItem(text));
        }
    }
    // New texts can change the first column's size hint, so the widths are fitted again.
    fitFirstColumn();
}

void DayGrid::setDesignWidths(const QList<int>& widths)
{
    designWidths_ = widths;
    // Widths beyond the column count are ignored. Columns without a width keep the one they have.
    for (int column = 0; column < std::min<int>(columnCount(), static_cast<int>(widths.size())); ++column)
        setColumnWidth(column, widths[column]);
    fitFirstColumn();
}

// Times in the user's format (a 12-hour clock's "AM") may be wider than the design allowed.
void DayGrid::fitFirstColumn()
{
    // The column never falls below its designed width. A design of 60 with texts needing 72 gives
    // 72. With a single column there is no first column to fit apart from the last.
    if (columnCount() >= 2 && !designWidths_.isEmpty())
        setColumnWidth(0, std::max(designWidths_.first(), sizeHintForColumn(0)));
    fitLastColumn();
}

// The designed widths add up to more than the grid shows; the last column ends at its edge.
void DayGrid::fitLastColumn()
{
    const int last = columnCount() - 1;
    int left = 0;
    for (int column = 0; column < last; ++column)
        left += columnWidth(column);
    // For example, a 300-pixel viewport after columns of 72 and 100 leaves 128. Anything below 1
    // is held at 1. With one column the loop adds nothing, and it takes the whole viewport.
    setColumnWidth(last, std::max(1, viewport()->width() - left));
}

void DayGrid::resizeEvent(QResizeEvent* event)
{
    // The base class runs first so the viewport already has its new width.
    QTableWidget::resizeEvent(event);
    fitLastColumn();
}

void DayGrid::paintEvent(QPaintEvent* event)
{
    QTableWidget::paintEvent(event);
    if (!drawCell)
        return;
    // rowAt gives -1 where no row is under the point, so the top falls back to row 0.
    const int firstRow = std::max(0, rowAt(0));
    int lastRow = rowAt(viewport()->height() - 1);
    // When the viewport reaches below the rows, drawing goes to the last row. For example, three
    // 16-pixel rows in a 100-pixel viewport give rowAt(99) = -1, so lastRow is 2.
    if (lastRow < 0)
        lastRow = rowCount() - 1;
    QPainter painter(viewport());
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            // One pixel less in width and height keeps the right and bottom grid lines out of the
            // rectangle handed to drawCell.
            const QRect cell(columnViewportPosition(column), rowViewportPosition(row), columnWidth(column) - 1,
                             rowHeight(row) - 1);
            drawCell(painter, cell, row, column);
        }
    }
}

void DayGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableWidget::mouseDoubleClickEvent(event);
    // Double clicks below the last row report -1.
    emit gridDoubleClicked(rowAt(event->position().toPoint().y()));
}

void DayGrid::focusOutEvent(QFocusEvent* event)
{
    QTableWidget::focusOutEvent(event);
    clearSelection();
}
