#pragma once

#include "platform/Form.h"

class Forms;
class QTableView;
class QToolBar;
class QToolButton;
class TaskListModel;

// The task list: every task by its next due time, with Edit, New and Delete.
class TfrmToDoList : public Form {
    Q_OBJECT
public:
    explicit TfrmToDoList(Forms& forms);

    // Reads the list afresh and keeps the row number; does nothing while hidden.
    void RefreshList();

    QToolBar* ToolBar1;
    QToolButton* tbEdit;
    QToolButton* tbNew;
    QToolButton* tbDelete;
    QTableView* grToDoList;

    void tbEditClick();
    void tbNewClick();
    void tbDeleteClick();

    TaskListModel& model() const { return *model_; }
    // The current row, -1 on an empty list.
    int currentRow() const;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void dsToDoListDataChange();

    Forms& forms_;
    TaskListModel* model_;
};
