#pragma once

#include <QStyledItemDelegate>
#include <QTableView>

// The missed reminders' list: a row per reminder whose Done and Postpone cells are buttons. A
// click on one, or Return or Space while it is the current cell, answers its row; the arrows move
// between the cells; Tab leaves the list.
class MissedGrid : public QTableView {
    Q_OBJECT
public:
    explicit MissedGrid(QWidget* parent = nullptr);

signals:
    void answerRequested(int row, bool postpone);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The cell is an answer's: request it.
    bool Answer(const QModelIndex& index);
};

// Paints the answer cells as push buttons, the current one with the focus frame.
class AnswerCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
