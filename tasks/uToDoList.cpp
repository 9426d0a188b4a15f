/*
 * Shows the task list in a ListForm over a TaskListModel and opens the shared task editor for Edit
 * and New. The Cycle column's width follows the row count on every model reset. A change of
 * language retitles the columns, then reloads so that the row texts are reworded.
 */
#include "tasks/uToDoList.h"

#include "core/Codes.h"
#include "tasks/uNewToDo.h"
#include "windowkit/FormOwner.h"

#include <QTableView>

namespace {

// Cycle column widths for at most one row and for several rows.
constexpr int CycleWidthSingle = 87;
constexpr int CycleWidthSeveral = 71;

}  // namespace

TfrmToDoList::TfrmToDoList(FormOwner& forms)
    : ListForm("frmToDoList", forms.dataModule(), new TaskListModel,
               {QStringLiteral("Edit"), QStringLiteral("New task"), QStringLiteral("Delete task")}, 7),
      forms_(forms)
{
    setWindowTitle(QStringLiteral("To do list"));
    setFixedSize(519, 308);
    move(80, 80);

    grToDoList->setColumnWidth(TaskListModel::ShowDT, 128);
    grToDoList->setColumnWidth(TaskListModel::Title, 221);
    grToDoList->setColumnWidth(TaskListModel::ActiveTime, 73);
    connect(&model(), &QAbstractItemModel::modelReset, this, &TfrmToDoList::dsToDoListDataChange);
    // Sets the width once for the rows of the constructed model, before any reset.
    dsToDoListDataChange();
    setHelpContext(hcTasks);
}

void TfrmToDoList::dsToDoListDataChange()
{
    grToDoList->setColumnWidth(TaskListModel::Cycle, model().rowCount() <= 1 ? CycleWidthSingle : CycleWidthSeveral);
}

void TfrmToDoList::LanguageChanged()
{
    model().retranslate();
    RefreshList();
}

void TfrmToDoList::tbEditClick()
{
    const qint32 tdid = model().tdidAt(currentRow());
    // A tdid of 0 from the current row opens nothing.
    if (tdid != 0)
        forms_.window<TfrmCreateToDo>().OpenTask(tdid);
}

void TfrmToDoList::tbNewClick()
{
    forms_.window<TfrmCreateToDo>().OpenNewTask();
}
