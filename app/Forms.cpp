#include "app/Forms.h"

#include "clock/uMain.h"
#include "holidays/uHolidaysList.h"
#include "holidays/uNewHoliday.h"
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
    newHoliday();
    holidayList();
}

TfrmCreateToDo& Forms::createToDo()
{
    return made(createToDo_);
}

TfrmToDoList& Forms::toDoList()
{
    return made(toDoList_);
}

TfrmNewHoliday& Forms::newHoliday()
{
    return made(newHoliday_);
}

TfrmHolidayList& Forms::holidayList()
{
    return made(holidayList_);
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

void Forms::OpenNewHoliday()
{
    newHoliday().OpenNewHoliday();
}

void Forms::EditHoliday(const HolidayRow& holiday)
{
    newHoliday().EditHoliday(holiday);
}

void Forms::ShowHolidayList()
{
    ShowWindow(holidayList());
}

void Forms::RefreshHolidayList()
{
    if (holidayList_)
        holidayList_->RefreshList();
}

void ShowWindow(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
}
