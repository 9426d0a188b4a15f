#include "app/Forms.h"

#include "clock/uMain.h"
#include "schedule/uSchedule.h"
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
    schedule();
}

TfrmCreateToDo& Forms::createToDo()
{
    return made(createToDo_);
}

TfrmToDoList& Forms::toDoList()
{
    return made(toDoList_);
}

TfrmSchedule& Forms::schedule()
{
    return made(schedule_);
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

void Forms::ShowSchedule()
{
    ShowWindow(schedule());
}

void ShowWindow(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
}
