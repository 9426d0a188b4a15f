#pragma once

#include "windowkit/ListGridModel.h"

#include <QString>

struct TaskListRow {
    qint32 tdid;
    double showDT;
    QString title;
    QString activeTime;
    QString cycle;
};

// The rows of the task list: every task, one-time or repeating, waiting or come due, by due time.
class TaskListModel : public ListGridModel<TaskListRow> {
public:
    enum Column { ShowDT, Title, ActiveTime, Cycle };

    explicit TaskListModel(QObject* parent = nullptr);

    // Column titles in the current language; the rows follow at their next load.
    void retranslate();
    void load(Database& db) override;

protected:
    QVariant cell(const TaskListRow& row, int column) const override;
};
