#pragma once

#include "data/Announcement.h"
#include "reminders/ReminderPlaces.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <span>
#include <utility>
#include <vector>

class TDataModule1;
class TfrmMissedReminders;
class TfrmToDo;

// The open reminder windows. It makes one per announcement, receives their answers
// (WM_TASKANSWER): the answer goes to the data module, then the window is destroyed, after its
// own click has been handled. Windows still open when it goes are destroyed with it.
//
// A new window never covers one that is open: it goes beneath them all, at the first resting
// place whose head (caption and title) stays in view. The clock stays on top of them, and they
// keep clear of it. A window the user brings forward comes on top of the others.
//
// What a scan announces beyond the free places of the cascade goes into one list of missed
// reminders instead, and at start-up, when more than a few are due, all of it does; the list
// grows while it is open: every announcement is in exactly one place, a window of its own or a
// row of the list. Both answer through the same path.
class ReminderWindows : public QObject {
    Q_OBJECT
public:
    // clock, when given, is kept on top of the windows and clear of them.
    explicit ReminderWindows(TDataModule1& dataModule, QWidget* clock = nullptr);
    ~ReminderWindows() override;

    // The data module's announce function: a window for each announcement, in order. A burst
    // opens a few windows at each turn of the event loop, and slides in a few at a time, so the
    // program and the window manager keep answering; a window whose place lies under open ones
    // appears there without a slide nobody would see.
    void Announce(const Announcements& announcements);
    static constexpr size_t WindowsPerTurn = 8;
    static constexpr size_t SlidingAtOnce = 8;
    // How many reminders a start-up scan may show in windows of their own; more go into the list,
    // all of them.
    static constexpr size_t FewAtStartup = 3;
    TfrmToDo& ShowReminder(const Announcement& announcement);
    // The list of missed reminders while it is open; null otherwise.
    TfrmMissedReminders* missedList() const;

    // The open windows, in the order they were shown.
    std::vector<TfrmToDo*> windows() const;
    // The open windows from the bottom of the pile to its top.
    std::vector<TfrmToDo*> stacking() const;
    // No window (nor the clock) lies over the window's head or answer controls.
    bool Answerable(const TfrmToDo& form) const;
    // Brings every window up over other programs' windows, the pile in its order, the clock on
    // top.
    void RaiseAll();
    // An answer chosen on the desktop notification of the announcement's record: the window's
    // own "Done" or "10 min", answered as the window answers them (a row of the list as its Done
    // and the window's "10 min"); a reminder already answered takes nothing.
    void AnswerFromNotification(qint64 reminderId, bool postpone);
    // The one path of every answer, from a window, a row of the list or a notification: a
    // postponement past its row's next occurrence is refused; the others are applied, together.
    // The answers refused, each with that occurrence.
    std::vector<std::pair<TaskAnswer, double>> Answer(const std::vector<TaskAnswer>& answers);

    bool event(QEvent* event) override;

private:
    void ShowQueued();
    // The places of the cascade still free: no open or waiting window covers their heads.
    size_t FreePlaces() const;
    // Rows for the list, opened when it is not.
    void ListMissed(std::span<const Announcement> announcements);
    // Answers of the list's rows; the answered rows go, the list once it is empty.
    void AnswerRows(const std::vector<TaskAnswer>& answers);
    NewWindowPlace NextPlace() const;
    ReminderLayout Layout() const;
    TfrmToDo& Open(const Announcement& announcement, const NewWindowPlace& place);
    size_t Sliding() const;
    // The window came forward: it is on top now, under the clock. Says whether it was covered.
    bool CameForward(TfrmToDo& form);
    void Forget();

    // Later simultaneous windows are named frmToDo_1, frmToDo_2, ... as the component library
    // names a second instance of a form.
    QString freeFormName() const;

    TDataModule1& dataModule_;
    QPointer<QWidget> clock_;
    std::vector<QPointer<TfrmToDo>> windows_;
    std::vector<QPointer<TfrmToDo>> stacking_;
    std::deque<Announcement> queue_;
    QTimer nextTurn_;
    QPointer<TfrmMissedReminders> missed_;
};
