#pragma once

#include "app/Forms.h"
#include "data/uDataModule.h"
#include "holidays/uHolidaysList.h"
#include "holidays/uNewHoliday.h"
#include "data/Announcement.h"
#include "tests/support/ProgramFolderFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QDate>

#include <vector>

// The holiday windows on a fresh program folder; holidays saved through the editor at a set
// moment, the clock's ticks run by hand and what they announce recorded.
class HolidayFixture : public ::testing::Test {
protected:
    HolidayFixture();

    struct Stored {
        qint64 mesType;
        double firstDT;
        double showDT;
        QString title;
        QString comment;
        bool commentIsNull;
        qint64 periodInt, periodType, elapseInt, elapseType;
    };

    static double At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static void SetNow(double moment);

    // A new holiday typed into the editor and saved with OK at that moment; 0 days of notice
    // clear "Remind befor". The key of its row.
    qint32 SaveNew(double now, const QString& title, const QDate& date, int noticeDays,
                   const QString& description = {});
    Stored Read(qint32 tdid);
    qint32 LastKey();
    // One tick of the clock at that moment.
    void TickAt(double moment);

    ProgramFolderFixture folder;
    ScriptedDialogs dialogs;
    TDataModule1 dm;
    Forms forms{dm};
    TfrmNewHoliday& editor = forms.window<TfrmNewHoliday>();
    TfrmHolidayList& list = forms.window<TfrmHolidayList>();
    // Everything the ticks announced, in order.
    Announcements announced;
};
