#pragma once

class QTableView;

// The look of the list grids: whole-row selection, read-only, grid lines, a small font, light
// grey cells with dark green text, bold titles on darker grey, and the selected row painted by
// DrawSelectedGridCell.
void ApplyListGridLook(QTableView* grid);

// The current row, -1 when there is none.
int CurrentGridRow(const QTableView* grid);
// Makes the row current and selected, clamped to the rows there are; nothing on an empty grid.
// After a refresh the list stays on the same row number, or on the last row.
void MoveToGridRow(QTableView* grid, int row);
