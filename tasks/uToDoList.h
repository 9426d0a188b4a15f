#pragma once

#include "tasks/TaskListModel.h"
#include "windowkit/ListForm.h"

class FormOwner;

// The task list: every task by its next due time, with Edit, New and Delete.
class TfrmToDoList : public ListForm {
    Q_OBJECT
public:
    explicit TfrmToDoList(FormOwner& forms);

    void tbEditClick() override;
    void tbNewClick() override;

    TaskListModel& model() const { return static_cast<TaskListModel&>(listModel()); }

protected:
    void LanguageChanged() override;

private:
    void dsToDoListDataChange();

    FormOwner& forms_;
};
