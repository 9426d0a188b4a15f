#pragma once

#include <QStringList>
#include <QtGlobal>

// The codes the system stores, passes between its parts and shows, each named once.

// The program's title: the clock's caption, message boxes, the autostart entry.
inline constexpr char ApplicationTitle[] = "Larkspur Organizer";

// The program's name on the desktop: its desktop entry, its icon in the icon theme and its
// installed command.
inline constexpr char DesktopEntryName[] = "larkspur-organizer";

// "Nothing is due in the future": 4 June 2079 00:00, wherever a next time is held.
inline constexpr double NoNextShowDT = 65535.0;

// ToDo.MesType: the kind of a row and, for a one-time task, whether it has come due.
enum MesTypeCode : qint64 {
    mtTask = 0,        // at an exact time, waiting
    mtPlan = 1,        // a plan of the schedule; never announced
    mtHoliday = 2,     // yearly
    mtAfterStart = 3,  // a given time after system start, waiting
    mtCameDue = 10,    // added to a one-time task's code when it comes due: 10 and 13
};

// Period-type codes of repeats, active times and postponements; a unit list's index + 1.
enum PeriodCode : quint8 {
    ptMinutes = 1,
    ptHours = 2,
    ptDays = 3,
    ptWeeks = 4,
    ptMonths = 5,
    ptYears = 6,
};

// The unit lists' design texts, in code order: the first `count` of them.
inline QStringList PeriodUnitNames(int count = ptYears)
{
    static const char* const Names[] = {"Minutes", "Hours", "Days", "Weeks", "Months", "Years"};
    QStringList names;
    for (int index = 0; index < count; ++index)
        names.append(QString::fromLatin1(Names[index]));
    return names;
}

// AddressBook.Group: the contact's group. Any other stored value reads as not assigned.
enum ContactGroupCode : qint64 {
    cgFamily = 1,
    cgJob = 2,
    cgFriends = 3,
    cgNotAssigned = 4,
};

// AddressBook.Birthday of a birthday without a year (as vCards allow): its day and month in this
// leap year, so that 29 February is kept too.
inline constexpr int BirthdayWithoutYear = 1604;

// The clock's view modes; the configuration stores them plus one.
enum ViewModeCode : quint8 {
    vmSysTrayIcon = 0,   // only the tray icon
    vmSysTrayClock = 1,  // the clock inside the taskbar; dormant, nothing selects it
    vmFreeClock = 2,     // digital text on a coloured plate
    vmAnalogClock = 3,   // face picture with painted hands
};

// Help contexts: the page of the help that F1 opens in a window.
enum HelpContextCode : int {
    hcContents = 0,
    hcClock = 1,
    hcDayOverview = 3,
    hcTasks = 4,
    hcSchedule = 5,
    hcHolidays = 6,
    hcAddressBook = 7,
    hcSettings = 8,
    hcFiles = 9,  // calendar and contact files in and out
};
