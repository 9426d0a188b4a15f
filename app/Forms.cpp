#include "app/Forms.h"

#include "clock/uMain.h"
#include "tasks/uNewToDo.h"
#include "tasks/uToDoList.h"

Forms::Forms(TDataModule1& dataModule) : dataModule_(dataModule) {}

Forms::~Forms() = default;

template <typename Window>
Window& Forms::made(std::unique_ptr<Window>& window)
{
    if (!window)
        window = std::make_unique<Window>(*this);
    return *window;
}

TfrmClock& Forms::CreateClock()
{
    return made(clock_);
}

void Forms::CreateWindows()
{
    createToDo();
    toDoList();
}

TfrmCreateToDo& Forms::createToDo()
{
    return made(createToDo_);
}

TfrmToDoList& Forms::toDoList()
{
    return made(toDoList_);
}

void Forms::OpenNewTask()
{
    createToDo().OpenNewTask();
}

void Forms::OpenTask(qint32 tdid)
{
    createToDo().OpenTask(tdid);
}

void Forms::ShowToDoList()
{
    ShowWindow(toDoList());
}

void Forms::RefreshToDoList()
{
    if (toDoList_)
        toDoList_->RefreshList();
}

void ShowWindow(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
}
