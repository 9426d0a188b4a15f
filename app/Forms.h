#pragma once

#include <QDate>
#include <QRect>
#include <QString>
#include <QtGlobal>

#include <memory>

class TDataModule1;
class TfrmAddressBook;
class TfrmClock;
class TfrmCreateToDo;
class TfrmDayInfo;
class TfrmPersonEdit;
class TfrmToDoList;
class TfrmSchedule;
class TfrmNewHoliday;
class TfrmHolidayList;
class TfrmViewPerson;
class QWidget;
struct HolidayRow;

// The owner of the long-lived windows. The start-up sequence makes the clock; every other
// window is made, and translated, when it is first asked for, so that the clock shows at once.
// They live until the program ends and go in the reverse order of the members.
// A window opens or refreshes another through this owner, never through the other's class.
//
// Adding a window: a member and its accessor here, and the calls other windows make on it.
class Forms {
public:
    explicit Forms(TDataModule1& dataModule);
    ~Forms();
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    TDataModule1& dataModule() const { return dataModule_; }

    // Its creation loads the settings and may ask the program to end (TerminationRequested).
    TfrmClock& CreateClock();
    // Made, hidden and translated, on first use.
    TfrmDayInfo& dayInfo();
    TfrmAddressBook& addressBook();
    TfrmPersonEdit& personEdit();
    TfrmViewPerson& viewPerson();
    TfrmCreateToDo& createToDo();
    TfrmToDoList& toDoList();
    TfrmSchedule& schedule();
    TfrmNewHoliday& newHoliday();
    TfrmHolidayList& holidayList();

    // The clock's view mode and place, by which the day overview places itself; the tray icon
    // alone while there is no clock.
    quint8 ClockViewMode() const;
    QRect ClockGeometry() const;

    // What one window asks of another.
    void OpenNewTask();
    void OpenTask(qint32 tdid);
    void ShowToDoList();
    // Refreshes the task list if it exists (a hidden one ignores it).
    void RefreshToDoList();
    void ShowSchedule();
    // The schedule on that day, with the plan that takes the slot (or the slot) in view.
    void ShowScheduleOn(const QDate& day, int slot);
    void OpenNewHoliday();
    // The holiday of a row of the holidays list.
    void EditHoliday(const HolidayRow& holiday);
    void ShowHolidayList();
    // Refreshes the holidays list if it exists (a hidden one ignores it).
    void RefreshHolidayList();
    void ShowAddressBook();
    // The contact editor, modal: these return once it has closed. EditContact shows nothing
    // and returns false when the contact cannot be read.
    void EditNewContact();
    bool EditContact(qint32 abid, const QString& name);
    void ViewContact(qint32 abid, const QString& name);
    // The session ends: an open contact editor must not refuse to close.
    void AllowContactEditorToClose();
    // The about box, modal, made for this one showing.
    void ShowAbout();

private:
    template <typename Window>
    Window& made(std::unique_ptr<Window>& window);

    TDataModule1& dataModule_;
    // Members go in the reverse order, the clock last.
    std::unique_ptr<TfrmClock> clock_;
    std::unique_ptr<TfrmDayInfo> dayInfo_;
    std::unique_ptr<TfrmAddressBook> addressBook_;
    std::unique_ptr<TfrmPersonEdit> personEdit_;
    std::unique_ptr<TfrmViewPerson> viewPerson_;
    std::unique_ptr<TfrmCreateToDo> createToDo_;
    std::unique_ptr<TfrmToDoList> toDoList_;
    std::unique_ptr<TfrmSchedule> schedule_;
    std::unique_ptr<TfrmNewHoliday> newHoliday_;
    std::unique_ptr<TfrmHolidayList> holidayList_;
};

// Shows a long-lived window, or brings it to the front when it is shown already.
void ShowWindow(QWidget& window);
