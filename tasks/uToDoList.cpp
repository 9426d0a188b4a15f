#include "tasks/uToDoList.h"

#include "app/Codes.h"
#include "app/Forms.h"
#include "data/uDataModule.h"
#include "draw/FormToolbar.h"
#include "draw/ListGrid.h"
#include "draw/ToolbarImages.h"
#include "platform/Components.h"
#include "tasks/TaskListModel.h"

#include <QHeaderView>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int CycleWidthSingle = 87;
constexpr int CycleWidthSeveral = 71;

}  // namespace

TfrmToDoList::TfrmToDoList(Forms& forms) : Form("frmToDoList"), forms_(forms), model_(new TaskListModel(this))
{
    setWindowTitle(QStringLiteral("To do list"));
    setFixedSize(519, 308);
    move(80, 80);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 7);
    layout->setSpacing(0);

    ToolBar1 = CreateFormToolbar(this);
    tbEdit = AddToolButton(ToolBar1, "tbEdit", ToolbarImage::Edit, QStringLiteral("Edit"));
    tbNew = AddToolButton(ToolBar1, "tbNew", ToolbarImage::Add, QStringLiteral("New task"));
    tbDelete = AddToolButton(ToolBar1, "tbDelete", ToolbarImage::Delete, QStringLiteral("Delete task"));
    layout->addWidget(ToolBar1);

    grToDoList = Named<QTableView>("grToDoList", this);
    grToDoList->setModel(model_);
    ApplyListGridLook(grToDoList);
    grToDoList->setColumnWidth(TaskListModel::ShowDT, 128);
    grToDoList->setColumnWidth(TaskListModel::Title, 221);
    grToDoList->setColumnWidth(TaskListModel::ActiveTime, 73);
    grToDoList->setColumnWidth(TaskListModel::Cycle, 73);
    layout->addWidget(grToDoList);

    connect(tbEdit, &QToolButton::clicked, this, &TfrmToDoList::tbEditClick);
    connect(tbNew, &QToolButton::clicked, this, &TfrmToDoList::tbNewClick);
    connect(tbDelete, &QToolButton::clicked, this, &TfrmToDoList::tbDeleteClick);
    connect(grToDoList, &QTableView::doubleClicked, this, &TfrmToDoList::tbEditClick);
    connect(grToDoList->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, &TfrmToDoList::tbEditClick);
    connect(model_, &QAbstractItemModel::modelReset, this, &TfrmToDoList::dsToDoListDataChange);
    dsToDoListDataChange();
    setHelpContext(hcTasks);
}

void TfrmToDoList::FormShow()
{
    model_->load(forms_.dataModule().connVO);
    MoveToGridRow(grToDoList, 0);
}

void TfrmToDoList::FormClose()
{
    model_->clear();
}

void TfrmToDoList::dsToDoListDataChange()
{
    const int rows = model_->rowCount();
    grToDoList->setColumnWidth(TaskListModel::Cycle, rows <= 1 ? CycleWidthSingle : CycleWidthSeveral);
    tbEdit->setEnabled(rows > 0);
    tbDelete->setEnabled(rows > 0);
}

int TfrmToDoList::currentRow() const
{
    return CurrentGridRow(grToDoList);
}

void TfrmToDoList::RefreshList()
{
    if (!isVisible())
        return;
    const int remembered = currentRow();
    model_->load(forms_.dataModule().connVO);
    MoveToGridRow(grToDoList, remembered);
}

void TfrmToDoList::tbEditClick()
{
    const qint32 tdid = model_->tdidAt(currentRow());
    if (tdid != 0)
        forms_.OpenTask(tdid);
}

void TfrmToDoList::tbNewClick()
{
    forms_.OpenNewTask();
}

void TfrmToDoList::tbDeleteClick()
{
    const qint32 tdid = model_->tdidAt(currentRow());
    if (tdid == 0)
        return;
    forms_.dataModule().DeleteTask(tdid);
    RefreshList();
}

