#pragma once

#include "data/uDataModule.h"
#include "reminders/ReminderWindows.h"
#include "reminders/uToDo.h"
#include "tests/support/ProgramFolderFixture.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <vector>

// A fresh program folder with a data module on it, rows written straight into ToDo, and the
// reminder windows its announcements opened. Windows left open are destroyed afterwards.
class ReminderFixture : public ::testing::Test {
protected:
    ReminderFixture();

    struct Row {
        qint64 mesType = 0;
        double firstDT = 0.0;
        double showDT = 0.0;
        qint32 periodInt = 0;
        qint32 periodType = 0;
        qint32 elapseInt = 0;
        qint32 elapseType = 0;
        QString title = QStringLiteral("Task");
    };
    struct Stored {
        double showDT;
        qint64 mesType;
    };

public:
    static double At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static void SetNow(double dayNumber);

protected:
    qint32 Insert(const Row& row);
    Stored Read(qint32 tdid);
    bool Exists(qint32 tdid);

    // The open reminder windows in the order they were announced (lowest offset first).
    std::vector<TfrmToDo*> Windows() const;
    std::vector<double> WindowTimes() const;
    // The rows of the missed reminders' list, in order; none while it is not open.
    Announcements Listed() const;
    // The program ends: its reminder windows and the list go unanswered.
    void CloseWindows();

    ProgramFolderFixture folder;
    TDataModule1 dataModule;
    // Set by the constructor to the language's lookup, as the start-up sets it.
    ReminderWindows reminders{dataModule};
    // What the engine reported.
    std::vector<QString> reported;
};
