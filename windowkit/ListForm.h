#pragma once

#include "store/TableChange.h"
#include "windowkit/Form.h"

class KeyedRowsModel;
class QTableView;
class QToolBar;
class QToolButton;
class TDataModule1;

// A window listing rows of ToDo, as the task list and the holidays list are: a toolbar with
// Edit, New and Delete over a list grid, read when the window is shown and emptied when it is
// hidden. Delete removes the current row at once, without a question; after a change the list
// stays on the same row number, or on the last row. Edit and Delete are disabled on an empty list.
// While shown, it follows every change of ToDo the task store tells.
class ListForm : public Form {
    Q_OBJECT
public:
    // Reads the list afresh and keeps the row number; does nothing while hidden.
    void RefreshList();
    // The current row, -1 on an empty list.
    int currentRow() const;

    QToolBar* ToolBar1;
    QToolButton* tbEdit;
    QToolButton* tbNew;
    QToolButton* tbDelete;
    QTableView* grToDoList;

    // Also what a double click on a row, the title row included, does.
    virtual void tbEditClick() = 0;
    virtual void tbNewClick() = 0;
    void tbDeleteClick();

protected:
    struct ToolHints {
        QString edit;
        QString add;
        QString remove;
    };
    // The grid shows the model, which the window takes over; a panel of bottomMargin pixels lies
    // below the grid.
    ListForm(const char* name, TDataModule1& dataModule, KeyedRowsModel* model, const ToolHints& hints,
             int bottomMargin);

    KeyedRowsModel& listModel() const { return *model_; }

    void FormShow() override;
    void FormClose() override;

private:
    void enableRowCommands();

    TDataModule1& dataModule_;
    KeyedRowsModel* model_;
    TableSubscription tasksChanged_;
};
