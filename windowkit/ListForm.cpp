/*
 * Builds a list window: a toolbar with Edit, New and Delete over a table view that shows a
 * KeyedRowsModel, with the buttons, double clicks and model resets wired to the window's handlers.
 * The model is read from dataModule_.connVO in FormShow and emptied in FormClose. In between, each
 * change the task store reports reloads it through RefreshList, which keeps the row number. Edit
 * and New belong to subclasses; Delete passes the tdid of the current row to the task store.
 */
#include "windowkit/ListForm.h"

#include "data/uDataModule.h"
#include "draw/ToolbarImages.h"
#include "windowkit/Components.h"
#include "windowkit/ErrorReport.h"
#include "windowkit/FormToolbar.h"
#include "windowkit/ListGrid.h"
#include "windowkit/ListGridModel.h"

#include <QHeaderView>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

ListForm::ListForm(const char* name, TDataModule1& dataModule, KeyedRowsModel* model, const ToolHints& hints,
                   int bottomMargin)
    : Form(name), dataModule_(dataModule), model_(model)
{
    // The window becomes the model's QObject parent, so the model is deleted with the window.
    model_->setParent(this);
    auto* layout = new QVBoxLayout(this);
    // Only the bottom margin is non-zero, which leaves bottomMargin pixels below the grid.
    layout->setContentsMargins(0, 0, 0, bottomMargin);
    layout->setSpacing(0);

    ToolBar1 = CreateFormToolbar(this);
    tbEdit = AddToolButton(ToolBar1, "tbEdit", ToolbarImage::Edit, hints.edit);
    tbNew = AddToolButton(ToolBar1, "tbNew", ToolbarImage::Add, hints.add);
    tbDelete = AddToolButton(ToolBar1, "tbDelete", ToolbarImage::Delete, hints.remove);
    layout->addWidget(ToolBar1);

    grToDoList = Named<QTableView>("grToDoList", this);
    grToDoList->setModel(model_);
    ApplyListGridLook(grToDoList);
    layout->addWidget(grToDoList);

    connect(tbEdit, &QToolButton::clicked, this, &ListForm::tbEditClick);
    connect(tbNew, &QToolButton::clicked, this, &ListForm::tbNewClick);
    connect(tbDelete, &QToolButton::clicked, this, &ListForm::tbDeleteClick);
    // A double click on a row, or on a column title, runs the same handler as the Edit button.
    connect(grToDoList, &QTableView::doubleClicked, this, &ListForm::tbEditClick);
    connect(grToDoList->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, &ListForm::tbEditClick);
    // Every reset of the model checks the row count again, so Edit and Delete follow each reload
    // and each emptying.
    connect(model_, &QAbstractItemModel::modelReset, this, &ListForm::enableRowCommands);
    // Run once now, because no reset has been emitted yet.
    enableRowCommands();
    // The listener only reloads. An exception from the reload is shown to the user instead of
    // propagating out of the listener.
    tasksChanged_ = dataModule_.stores.tasks.listen([this](const TableChange&) {
        // The rows are written already; a list that cannot follow says why.
        try {
            RefreshList();
        } catch (const std::exception& error) {
            ErrorReport::show(error);
        }
    });
}

void ListForm::FormShow()
{
    // Makes the first row current; on an empty result MoveToGridRow does nothing.
    model_->load(dataModule_.connVO);
    MoveToGridRow(grToDoList, 0);
}

void ListForm::FormClose()
{
    model_->clear();
}

void ListForm::enableRowCommands()
{
    const bool any = model_->rowCount() > 0;
    tbEdit->setEnabled(any);
    tbDelete->setEnabled(any);
}

int ListForm::currentRow() const
{
    return CurrentGridRow(grToDoList);
}

void ListForm::RefreshList()
{
    // A hidden window keeps no rows; FormShow reads them afresh when it opens.
    if (!isVisible())
        return;
    // The row number is kept, not the key. After row 2 of 5 is deleted, the list stays on row 2,
    // the next task. After row 4 of 5 is deleted, 4 rows remain and the clamp moves to row 3.
    const int remembered = currentRow();
    model_->load(dataModule_.connVO);
    MoveToGridRow(grToDoList, remembered);
}

void ListForm::tbDeleteClick()
{
    // tdidAt gives 0 for row -1, so with no current row nothing is deleted.
    const qint32 tdid = model_->tdidAt(currentRow());
    if (tdid == 0)
        return;
    // The list is not reloaded here; only the tasks listener set up in the constructor reloads it.
    dataModule_.stores.tasks.DeleteTask(tdid, ChangeOrigin::User);
}
