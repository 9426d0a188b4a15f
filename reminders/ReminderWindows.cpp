#include "reminders/ReminderWindows.h"

#include "data/uDataModule.h"
#include "platform/Screen.h"
#include "reminders/uToDo.h"
#include "windowkit/WindowState.h"

#include <QSet>

#include <algorithm>

ReminderWindows::ReminderWindows(TDataModule1& dataModule, QWidget* clock)
    : QObject(clock), dataModule_(dataModule), clock_(clock)
{
    nextTurn_.setSingleShot(true);
    nextTurn_.setInterval(0);
    connect(&nextTurn_, &QTimer::timeout, this, &ReminderWindows::ShowQueued);
    // The window manager raises a reminder the user clicks after the program has heard of it.
    if (clock)
        WindowState::keepAbove(clock, [this] {
            const std::vector<TfrmToDo*> open = windows();
            return std::vector<QWidget*>(open.begin(), open.end());
        });
}

ReminderWindows::~ReminderWindows()
{
    for (const QPointer<TfrmToDo>& form : windows_)
        delete form.data();
}

void ReminderWindows::Announce(const Announcements& announcements)
{
    queue_.insert(queue_.end(), announcements.begin(), announcements.end());
    ShowQueued();
}

void ReminderWindows::ShowQueued()
{
    bool waitingForSlides = false;
    for (size_t shown = 0; shown < WindowsPerTurn && !queue_.empty(); ++shown) {
        const NewWindowPlace place = NextPlace();
        if (place.inView && Sliding() >= SlidingAtOnce) {
            waitingForSlides = true;
            break;
        }
        const Announcement announcement = std::move(queue_.front());
        queue_.pop_front();
        Open(announcement, place);
    }
    if (!queue_.empty() && !waitingForSlides && !nextTurn_.isActive())
        nextTurn_.start();
}

NewWindowPlace ReminderWindows::NextPlace() const
{
    std::vector<QRect> open;
    open.reserve(windows_.size());
    for (const TfrmToDo* shown : windows()) {
        if (shown->isVisible())
            open.push_back(shown->RestingGeometry());
    }
    const bool clockShown = clock_ && clock_->isVisible();
    return PlaceForNewWindow({Screen::availableGeometry(), TfrmToDo::WindowSize(), TfrmToDo::HeadHeight(),
                              clockShown ? clock_->frameGeometry() : QRect()},
                             open);
}

size_t ReminderWindows::Sliding() const
{
    const std::vector<TfrmToDo*> open = windows();
    return static_cast<size_t>(
        std::count_if(open.begin(), open.end(), [](const TfrmToDo* form) { return form->tmrShow->isActive(); }));
}

TfrmToDo& ReminderWindows::ShowReminder(const Announcement& announcement)
{
    return Open(announcement, NextPlace());
}

TfrmToDo& ReminderWindows::Open(const Announcement& announcement, const NewWindowPlace& place)
{
    Forget();
    auto* form = new TfrmToDo(this);
    form->setObjectName(freeFormName());
    form->ReminderId = announcement.reminderId;
    form->setStacking([this, form] { return Answerable(*form); }, [this, form] { return CameForward(*form); });
    connect(form, &TfrmToDo::slidIn, this, [this] {
        if (!queue_.empty() && !nextTurn_.isActive())
            nextTurn_.start();
    });
    windows_.emplace_back(form);
    stacking_.emplace(stacking_.begin(), form);
    form->ShowReminder(announcement.task, announcement.caption, place.place, place.inView);
    if (announcement.missed > 1)
        form->ShowMissed(announcement.missed, announcement.missedSince);
    // Beneath every open window, and so beneath the clock too.
    form->lower();
    return *form;
}

std::vector<TfrmToDo*> ReminderWindows::windows() const
{
    std::vector<TfrmToDo*> open;
    for (const QPointer<TfrmToDo>& form : windows_) {
        if (form)
            open.push_back(form);
    }
    return open;
}

std::vector<TfrmToDo*> ReminderWindows::stacking() const
{
    std::vector<TfrmToDo*> open;
    for (const QPointer<TfrmToDo>& form : stacking_) {
        if (form && form->isVisible())
            open.push_back(form);
    }
    return open;
}

bool ReminderWindows::Answerable(const TfrmToDo& form) const
{
    const QRect head = form.HeadGeometry();
    const QRect answer = form.AnswerGeometry();
    const auto covers = [&](const QRect& window) { return window.intersects(head) || window.intersects(answer); };
    if (clock_ && clock_->isVisible() && covers(clock_->frameGeometry()))
        return false;
    const std::vector<TfrmToDo*> pile = stacking();
    const auto self = std::find(pile.begin(), pile.end(), &form);
    return std::none_of(self == pile.end() ? pile.end() : self + 1, pile.end(),
                        [&](const TfrmToDo* above) { return covers(above->geometry()); });
}

bool ReminderWindows::CameForward(TfrmToDo& form)
{
    const bool covered = !Answerable(form);
    Forget();
    std::erase(stacking_, QPointer<TfrmToDo>(&form));
    stacking_.emplace_back(&form);
    if (clock_ && clock_->isVisible())
        clock_->raise();
    return covered;
}

void ReminderWindows::RaiseAll()
{
    for (TfrmToDo* form : stacking())
        form->raise();
    if (clock_ && clock_->isVisible())
        clock_->raise();
}

void ReminderWindows::Forget()
{
    const auto gone = [](const QPointer<TfrmToDo>& form) { return form.isNull(); };
    std::erase_if(windows_, gone);
    std::erase_if(stacking_, gone);
}

QString ReminderWindows::freeFormName() const
{
    QSet<QString> taken;
    for (const TfrmToDo* form : windows())
        taken.insert(form->objectName());
    const QString base = QStringLiteral("frmToDo");
    QString name = base;
    for (int number = 1; taken.contains(name); ++number)
        name = base + QLatin1Char('_') + QString::number(number);
    return name;
}

// A failing answer leaves the window open, so the answer can be given again.
bool ReminderWindows::event(QEvent* event)
{
    if (event->type() != WM_TASKANSWER)
        return QObject::event(event);
    const auto* answer = static_cast<TaskAnswerEvent*>(event);
    TfrmToDo* form = answer->Form;
    if (!form)
        return true;
    dataModule_.AnswerReminder(answer->Answer);
    form->hide();
    form->deleteLater();
    return true;
}
