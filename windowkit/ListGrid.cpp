/*
 * Helpers shared by the list windows. One sets the look and behaviour of a QTableView, the other
 * two read and move its current row. MoveToGridRow clamps the row, so a caller can pass a
 * remembered row after the row count has changed.
 */
#include "windowkit/ListGrid.h"

#include "draw/SelectedRowDelegate.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

void ApplyListGridLook(QTableView* grid)
{
    // The delegate is parented to the grid and is deleted with it.
    grid->setItemDelegate(new SelectedRowDelegate(grid));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setShowGrid(true);
    grid->setWordWrap(false);
    // The column widths are those of a small list font.
    QFont gridFont = grid->font();
    gridFont.setPointSize(8);
    grid->setFont(gridFont);
    // Row numbers are hidden, and every row is 20 pixels high whatever the font.
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->horizontalHeader()->setHighlightSections(false);
    QFont titleFont = grid->horizontalHeader()->font();
    titleFont.setBold(true);
    grid->horizontalHeader()->setFont(titleFont);
    // The style sheet is scoped by object name, so only this grid and its header get these
    // colours.
    const QString name = grid->objectName();
    grid->setStyleSheet(QStringLiteral("QTableView#%1 { background-color: rgb(238, 238, 238); color: rgb(0, 83, 0); }"
                                       "QTableView#%1 QHeaderView::section { background-color: rgb(219, 219, 219); "
                                       "color: rgb(0, 83, 0); font-weight: bold; font-size: 8pt; padding: 1px 2px; }")
                            .arg(name));
}

int CurrentGridRow(const QTableView* grid)
{
    const QModelIndex current = grid->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void MoveToGridRow(QTableView* grid, int row)
{
    // A grid with no model counts as empty.
    const int rows = grid->model() ? grid->model()->rowCount() : 0;
    if (rows == 0)
        return;
    // With 4 rows, 7 becomes 3 and -1 becomes 0.
    row = std::clamp(row, 0, rows - 1);
    // The current index is what CurrentGridRow reads; selectRow highlights the whole row.
    grid->setCurrentIndex(grid->model()->index(row, 0));
    grid->selectRow(row);
}
