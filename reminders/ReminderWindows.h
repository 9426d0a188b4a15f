#pragma once

#include "reminders/Announcement.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <vector>

class TDataModule1;
class TfrmToDo;

// The open reminder windows. It makes one per announcement, receives their answers
// (WM_TASKANSWER): a postponement goes to the data module, then the window is destroyed, after
// its own click has been handled. Windows still open when it goes are destroyed with it.
class ReminderWindows : public QObject {
    Q_OBJECT
public:
    explicit ReminderWindows(TDataModule1& dataModule, QObject* parent = nullptr);
    ~ReminderWindows() override;

    // The data module's announce function: a window for each announcement, in order. A burst
    // opens a few windows at each turn of the event loop, so the program keeps answering.
    void Announce(const Announcements& announcements);
    static constexpr size_t WindowsPerTurn = 8;
    TfrmToDo& ShowReminder(const TTaskParams& params, const QString& caption, int offset);

    // The open windows, in the order they were shown.
    std::vector<TfrmToDo*> windows() const;

    bool event(QEvent* event) override;

private:
    void ShowQueued();

    // Later simultaneous windows are named frmToDo_1, frmToDo_2, ... as the component library
    // names a second instance of a form.
    QString freeFormName() const;

    TDataModule1& dataModule_;
    std::vector<QPointer<TfrmToDo>> windows_;
    std::deque<Announcement> queue_;
    QTimer nextTurn_;
};
