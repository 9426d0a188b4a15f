#pragma once

#include <QPersistentModelIndex>
#include <QTableWidget>

#include <functional>

// The schedule's grid: the header row holds the column titles, column 0 the slot times (never
// current, never selected), columns 1 and up one day each; row r is the slot r of the day.
// It reports a click when the left button is released after a press in a day cell (after a
// drag as well), keeps its tooltip to what the window sets, lets the window draw over every
// day cell after the grid lines, and holds the in-place editor of a plan's title.
class ScheduleGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit ScheduleGrid(QWidget* parent = nullptr);

    // Sets the day columns (1 or 7) with their titles; the cells keep their texts where the
    // columns stay.
    void setDayColumns(const QString& timeTitle, const QStringList& dayTitles);

    // Draws over one day cell (without its grid lines), after the grid has drawn itself.
    std::function<void(QPainter& painter, const QRect& cell, int slot, int column)> drawCell;

    // The selected block of day cells: x and width its columns, y and height its rows; the
    // current cell when nothing is selected, an empty rectangle when there is none.
    QRect selectedBlock() const;
    // A selection over several columns keeps only its leftmost day column, with its rows; the
    // current cell goes to the bottom of it.
    void narrowToLeftColumn();
    // Makes the cell current and the only one selected, scrolled into view as far as needed.
    void moveToCell(int slot, int column);

    // The in-place editor on a cell, its text all selected for typing over.
    void openTitleEditor(int slot, int column);
    // Closes the editor if one is open, first writing its text into the cell when asked.
    void closeTitleEditor(bool commit);
    bool titleEditorOpen() const { return titleEditorIndex_.isValid(); }

signals:
    void gridClicked();
    void mouseReleased();
    void mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, const QPoint& position);
    // Enter or Escape in the title editor.
    void titleConfirmed();
    void titleAbandoned();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    QPersistentModelIndex titleEditorIndex_;
    bool pressedInDayCell_ = false;
};
