#include "app/Forms.h"

#include "addressbook/uAddressBook.h"
#include "addressbook/uPerson.h"
#include "addressbook/uViewPerson.h"
#include "clock/uAbout.h"
#include "clock/uDayInfo.h"
#include "clock/uMain.h"
#include "core/Codes.h"
#include "holidays/uHolidaysList.h"
#include "holidays/uNewHoliday.h"
#include "lang/uLanguages.h"
#include "schedule/uSchedule.h"
#include "tasks/uNewToDo.h"
#include "tasks/uToDoList.h"

Forms::Forms(TDataModule1& dataModule) : dataModule_(dataModule) {}

Forms::~Forms()
{
    // The clock outlives the overview by a little; it must not reach it meanwhile.
    if (clock_)
        clock_->SetDayOverview(nullptr);
}

// Loading or changing the language translates the windows that exist at that moment; one made
// later takes the language in force as it is made.
template <typename Window>
Window& Forms::made(std::unique_ptr<Window>& window)
{
    if (!window) {
        window = std::make_unique<Window>(*this);
        TranslateForm(window.get());
    }
    return *window;
}

// Start-up loads the language only once the clock exists, and translates it then.
TfrmClock& Forms::CreateClock()
{
    clock_ = std::make_unique<TfrmClock>(*this);
    return *clock_;
}

TfrmDayInfo& Forms::dayInfo()
{
    if (!dayInfo_) {
        made(dayInfo_);
        // The clock shows the overview when the mouse rests on it.
        if (clock_)
            clock_->SetDayOverview(dayInfo_.get());
    }
    return *dayInfo_;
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

quint8 Forms::ClockViewMode() const
{
    return clock_ ? clock_->ViewMode : quint8{vmSysTrayIcon};
}

QRect Forms::ClockGeometry() const
{
    return clock_ ? clock_->frameGeometry() : QRect();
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

void Forms::ShowScheduleOn(const QDate& day, int slot)
{
    schedule().ShowDay(day, slot);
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
    viewPerson().ViewContact(abid, name, addressBook_.get());
}

void Forms::AllowContactEditorToClose()
{
    if (personEdit_)
        personEdit_->MayClose = true;
}

void Forms::ShowAbout()
{
    TfrmAbout about;
    about.exec();
}

void ShowWindow(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
}
