/*
 * A table view whose Done and Postpone columns are drawn as push buttons by one shared
 * AnswerCellDelegate. A click on such a cell, or Return, Enter or Space with no modifier on the
 * current one, emits answerRequested with the row and whether it was Postpone. Clicks on other
 * cells do nothing, and other keys go to the table.
 */
#include "reminders/MissedGrid.h"

#include "reminders/MissedRemindersModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

namespace {

// Every row as high as the first: the list never measures two thousand rows.
constexpr int RowHeight = 22;
// The button is inset this many pixels on each side of its cell.
constexpr int ButtonMargin = 2;

}  // namespace

MissedGrid::MissedGrid(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list instead of moving between cells.
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    // Fixed sections of RowHeight spare the header from measuring each row.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(RowHeight);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    // One delegate serves both columns. It is a child of the view and is deleted with it.
    auto* buttons = new AnswerCellDelegate(this);
    setItemDelegateForColumn(MissedRemindersModel::Done, buttons);
    setItemDelegateForColumn(MissedRemindersModel::Postpone, buttons);
    connect(this, &QTableView::clicked, this, &MissedGrid::Answer);
}

// Returns true only when the signal was emitted, which tells keyPressEvent whether the key was
// used.
bool MissedGrid::Answer(const QModelIndex& index)
{
    if (!index.isValid())
        return false;
    if (index.column() != MissedRemindersModel::Done && index.column() != MissedRemindersModel::Postpone)
        return false;
    emit answerRequested(index.row(), index.column() == MissedRemindersModel::Postpone);
    return true;
}

void MissedGrid::keyPressEvent(QKeyEvent* event)
{
    const bool press = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    // With a modifier held, or on a cell that is not an answer's, the key goes to the table, so
    // the arrows keep moving between cells.
    if (press && event->modifiers() == Qt::NoModifier && Answer(currentIndex())) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void AnswerCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionButton button;
    button.rect = option.rect.adjusted(ButtonMargin, ButtonMargin, -ButtonMargin, -ButtonMargin);
    // The cell's display text becomes the button's label.
    button.text = index.data().toString();
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    // A selected or focused cell draws the focus frame, so the button that Return would press is
    // the one shown.
    if (option.state.testFlag(QStyle::State_HasFocus) || option.state.testFlag(QStyle::State_Selected))
        button.state |= QStyle::State_HasFocus;
    button.palette = option.palette;
    button.fontMetrics = option.fontMetrics;
    const QWidget* widget = option.widget;
    // option.widget may be null; the application style is used then.
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
}
