#pragma once

#include "tasks/TaskListModel.h"
#include "windowkit/ListForm.h"

class Forms;

// The task list: every task by its next due time, with Edit, New and Delete.
class TfrmToDoList : public ListForm {
    Q_OBJECT
public:
    explicit TfrmToDoList(Forms& forms);

    void tbEditClick() override;
    void tbNewClick() override;

    TaskListModel& model() const { return static_cast<TaskListModel&>(listModel()); }

protected:
    void LanguageChanged() override;

private:
    void dsToDoListDataChange();

    Forms& forms_;
};
