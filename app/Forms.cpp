#include "app/Forms.h"

#include "addressbook/uAddressBook.h"
#include "addressbook/uPerson.h"
#include "addressbook/uViewPerson.h"
#include "clock/uMain.h"
#include "holidays/uHolidaysList.h"
#include "holidays/uNewHoliday.h"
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
    addressBook();
    personEdit();
    viewPerson();
    createToDo();
    toDoList();
    schedule();
    newHoliday();
    holidayList();
}

TfrmAddressBook& Forms::addressBook()
{
    return made(addressBook_);
}

TfrmPersonEdit& Forms::personEdit()
{
    return made(personEdit_);
}

TfrmViewPerson& Forms::viewPerson()
{
    return made(viewPerson_);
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

void Forms::ShowSchedule()
{
    ShowWindow(schedule());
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

void Forms::ShowAddressBook()
{
    ShowWindow(addressBook());
}

void Forms::EditNewContact()
{
    personEdit().EditNewContact();
}

bool Forms::EditContact(qint32 abid, const QString& name)
{
    return personEdit().EditContact(abid, name);
}

void Forms::ViewContact(qint32 abid, const QString& name)
{
    viewPerson().ViewContact(abid, name);
}

void Forms::AllowContactEditorToClose()
{
    if (personEdit_)
        personEdit_->MayClose = true;
}

void ShowWindow(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
}
