#pragma once

#include <QTableWidget>

#include <functional>

// A grid of the day overview, as a string grid: no titles, whole rows selected, grid lines,
// rows of RowHeight pixels with their grid line, the last column taking the width left. It
// lets its window draw over each cell after the cell's own drawing, reports a double click
// anywhere on it with the row there (-1 below the rows), and clears its selection when it loses
// the focus.
class DayGrid : public QTableWidget {
    Q_OBJECT
public:
    // A cell's height with its grid line.
    static constexpr int RowHeight = 16;

    DayGrid(int columns, QWidget* parent);

    // The rows, each one's texts by column; at least one row stays.
    void setRows(const QList<QStringList>& rows);
    // The column widths as designed; a first column too narrow for its texts grows.
    void setDesignWidths(const QList<int>& widths);

    // Draws over one cell (without its grid lines) after the grid has drawn it.
    std::function<void(QPainter& painter, const QRect& cell, int row, int column)> drawCell;

signals:
    void gridDoubleClicked(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void fitFirstColumn();
    void fitLastColumn();

    QList<int> designWidths_;
};
