/*
 * Owns the reminder windows and the list of missed reminders. Announce splits each batch by free
 * places between a queue of windows and the list. ShowQueued then opens queued windows a few per
 * event-loop turn, each at a place chosen by PlaceForNewWindow and lowered beneath the open ones.
 * windows_ keeps the order windows were shown and stacking_ the pile order, both as QPointers that
 * Forget prunes. Every answer passes through Answer, which applies the accepted ones in the data
 * module and returns the refused ones with their next occurrence.
 */
#include "reminders/ReminderWindows.h"

#include "core/ConfigFile.h"
#include "data/uDataModule.h"
#include "platform/Screen.h"
#include "reminders/uMissedReminders.h"
#include "reminders/uToDo.h"
#include "settings/ReminderTimingSettings.h"
#include "windowkit/WindowState.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>
#include <optional>

namespace {

// The list stands at the top left of the screen, away from the cascade at the right, and below
// the clock where the clock is there.
constexpr int ListMargin = 20;

QPoint ListPlace(const QRect& area, const QSize& size, const QRect& clock)
{
    QRect place(area.topLeft() + QPoint(ListMargin, ListMargin), size);
    // When the clock overlaps the default place, only the top moves, to below the clock.
    if (!clock.isNull() && place.intersects(clock))
        place.moveTop(clock.bottom() + 1 + ListMargin);
    return place.topLeft();
}

}  // namespace

ReminderWindows::ReminderWindows(TDataModule1& dataModule, QWidget* clock)
    : QObject(clock), dataModule_(dataModule), clock_(clock)
{
    nextTurn_.setSingleShot(true);
    nextTurn_.setInterval(0);
    // The single-shot, zero-interval timer makes ShowQueued run again on the next pass of the
    // event loop.
    connect(&nextTurn_, &QTimer::timeout, this, &ReminderWindows::ShowQueued);
    // The window manager raises a reminder the user clicks after the program has heard of it.
    if (clock)
        WindowState::keepAbove(clock, [this] {
            // The list is gathered at every call, so windows opened later and the missed list are
            // included.
            const std::vector<TfrmToDo*> open = windows();
            std::vector<QWidget*> kept(open.begin(), open.end());
            if (missed_)
                kept.push_back(missed_);
            return kept;
        });
}

ReminderWindows::~ReminderWindows()
{
    // QPointer yields null for windows already destroyed, and delete on null does nothing.
    for (const QPointer<TfrmToDo>& form : windows_)
        delete form.data();
    delete missed_.data();
}

void ReminderWindows::Announce(const Announcements& announcements)
{
    // Example: 6 announcements and 4 free places put 4 in the queue and 2 in the list. At
    // start-up, 5 announcements (more than FewAtStartup) all go to the list; only the first
    // announcement's atStartup decides.
    size_t own = std::min(announcements.size(), FreePlaces());
    // After a time away the list alone says it all, and costs a fraction of a window beside it.
    if (!announcements.empty() && announcements.front().atStartup && announcements.size() > FewAtStartup)
        own = 0;
    const auto first = announcements.begin() + static_cast<std::ptrdiff_t>(own);
    queue_.insert(queue_.end(), announcements.begin(), first);
    if (first != announcements.end())
        ListMissed(std::span(first, announcements.end()));
    // The first turn runs at once; the timer carries any remainder.
    ShowQueued();
}

size_t ReminderWindows::FreePlaces() const
{
    const ReminderLayout layout = Layout();
    std::vector<QRect> open;
    for (const TfrmToDo* shown : windows()) {
        if (shown->isVisible())
            open.push_back(shown->RestingGeometry());
    }
    size_t free = 0;
    for (const QPoint& place : RestingPlaces(layout)) {
        const QRect head = HeadAt(layout, place);
        if (std::none_of(open.begin(), open.end(), [&head](const QRect& window) { return window.intersects(head); }))
            ++free;
    }
    // Queued windows not yet opened count as taking places: 5 free heads with 2 queued leave 3.
    return free > queue_.size() ? free - queue_.size() : 0;
}

void ReminderWindows::ListMissed(std::span<const Announcement> announcements)
{
    if (!missed_) {
        missed_ = new TfrmMissedReminders;
        connect(missed_, &TfrmMissedReminders::answered, this, [this](const std::vector<TaskAnswer>& answers) {
            // Applied once the click or key that gave them has been handled.
            QMetaObject::invokeMethod(this, [this, answers] { AnswerRows(answers); }, Qt::QueuedConnection);
        });
        const bool clockShown = clock_ && clock_->isVisible();
        // The list is placed only when it is created; rows added later do not move it.
        missed_->move(ListPlace(Screen::availableGeometry(), missed_->size(), clockShown ? WindowState::shownGeometry(clock_) : QRect()));
    }
    missed_->Add(announcements);
    missed_->show();
    missed_->raise();
    // The clock is raised after the list so that it stays on top.
    if (clock_ && clock_->isVisible())
        clock_->raise();
}

TfrmMissedReminders* ReminderWindows::missedList() const
{
    return missed_;
}

void ReminderWindows::AnswerRows(const std::vector<TaskAnswer>& answers)
{
    if (!missed_)
        return;
    // Refused rows stay and show their next occurrence; every other answered row is removed.
    const std::vector<std::pair<TaskAnswer, double>> refused = Answer(answers);
    QSet<qint64> kept;
    for (const auto& [answer, next] : refused) {
        kept.insert(answer.reminderId);
        missed_->ShowNextOccurrenceFirst(answer.reminderId, next);
    }
    std::vector<qint64> answered;
    answered.reserve(answers.size());
    for (const TaskAnswer& answer : answers) {
        if (!kept.contains(answer.reminderId))
            answered.push_back(answer.reminderId);
    }
    missed_->Remove(answered);
    // Once empty, the list is hidden and deleted later; missed_ then reads null, so the next
    // ListMissed creates a new list.
    if (missed_->RowCount() == 0) {
        missed_->hide();
        missed_->deleteLater();
    }
}

std::vector<std::pair<TaskAnswer, double>> ReminderWindows::Answer(const std::vector<TaskAnswer>& answers)
{
    std::vector<std::pair<TaskAnswer, double>> refused;
    std::vector<TaskAnswer> taken;
    taken.reserve(answers.size());
    for (const TaskAnswer& answer : answers) {
        // A value here means the postponement is refused; all accepted answers go to the data
        // module in one call.
        if (const std::optional<double> next = dataModule_.NextOccurrenceFirst(answer))
            refused.emplace_back(answer, *next);
        else
            taken.push_back(answer);
    }
    if (!taken.empty())
        dataModule_.AnswerReminders(taken);
    return refused;
}

void ReminderWindows::ShowQueued()
{
    bool waitingForSlides = false;
    // At most WindowsPerTurn windows per turn. A place in view waits while SlidingAtOnce windows
    // are sliding; a place under open windows opens anyway, since it gets no slide.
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
    // When waiting on slides, the timer is left alone; a window's slidIn signal restarts it.
    if (!queue_.empty() && !waitingForSlides && !nextTurn_.isActive())
        nextTurn_.start();
}

ReminderLayout ReminderWindows::Layout() const
{
    const bool clockShown = clock_ && clock_->isVisible();
    // Rebuilt on every call from the current screen, the window size and the clock.
    return {Screen::availableGeometry(), TfrmToDo::WindowSize(), TfrmToDo::HeadHeight(),
            clockShown ? WindowState::shownGeometry(clock_) : QRect()};
}

NewWindowPlace ReminderWindows::NextPlace() const
{
    std::vector<QRect> open;
    open.reserve(windows_.size());
    for (const TfrmToDo* shown : windows()) {
        if (shown->isVisible())
            open.push_back(shown->RestingGeometry());
    }
    return PlaceForNewWindow(Layout(), open);
}

size_t ReminderWindows::Sliding() const
{
    const std::vector<TfrmToDo*> open = windows();
    // A running tmrShow marks a window still sliding in.
    return static_cast<size_t>(
        std::count_if(open.begin(), open.end(), [](const TfrmToDo* form) { return form->tmrShow->isActive(); }));
}

TfrmToDo& ReminderWindows::ShowReminder(const Announcement& announcement)
{
    return Open(announcement, NextPlace());
}

TfrmToDo& ReminderWindows::Open(const Announcement& announcement, const NewWindowPlace& place)
{
    // Prunes destroyed windows from both lists before the new one joins them.
    Forget();
    auto* form = new TfrmToDo(this);
    form->setObjectName(freeFormName());
    form->ReminderId = announcement.reminderId;
    form->setMorning(ReadReminderTiming(ConfigFilePath()).morning);
    // Lets the window ask whether it is answerable and report coming forward.
    form->setStacking([this, form] { return Answerable(*form); }, [this, form] { return CameForward(*form); });
    connect(form, &TfrmToDo::slidIn, this, [this] {
        if (!queue_.empty() && !nextTurn_.isActive())
            nextTurn_.start();
    });
    windows_.emplace_back(form);
    // Inserted at the front of stacking_, the bottom of the pile, matching lower() below.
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
    if (clock_ && clock_->isVisible() && covers(WindowState::shownGeometry(clock_)))
        return false;
    const std::vector<TfrmToDo*> pile = stacking();
    const auto self = std::find(pile.begin(), pile.end(), &form);
    // Only windows after this one in stacking(), those above it, are checked against its head and
    // answer rectangles; a window absent from the pile is covered only by the clock.
    return std::none_of(self == pile.end() ? pile.end() : self + 1, pile.end(),
                        [&](const TfrmToDo* above) { return covers(above->geometry()); });
}

bool ReminderWindows::CameForward(TfrmToDo& form)
{
    // Whether it was covered is measured before it moves to the top.
    const bool covered = !Answerable(form);
    Forget();
    std::erase(stacking_, QPointer<TfrmToDo>(&form));
    // Erased and appended, so it becomes the top of the pile.
    stacking_.emplace_back(&form);
    if (clock_ && clock_->isVisible())
        clock_->raise();
    return covered;
}

void ReminderWindows::RaiseAll()
{
    if (missed_)
        missed_->raise();
    // Raised bottom to top, so the last raised ends uppermost; the list goes first and thus lies
    // under the windows.
    for (TfrmToDo* form : stacking())
        form->raise();
    if (clock_ && clock_->isVisible())
        clock_->raise();
}

void ReminderWindows::AnswerFromNotification(qint64 reminderId, bool postpone)
{
    for (TfrmToDo* form : windows()) {
        if (form->ReminderId != reminderId)
            continue;
        const TaskAnswer answer = postpone ? form->PresetAnswer(TenMinutesPreset) : form->DoneAnswer();
        // Posted as an event, so the answer is handled like the window's own, after the current
        // event.
        QCoreApplication::postEvent(this, new TaskAnswerEvent(answer, form));
        return;
    }
    const int row = missed_ ? missed_->RowOf(reminderId) : -1;
    if (row < 0)
        return;
    // A row answers as Done; postponing then overwrites it with the ten-minute preset's count and
    // code.
    TaskAnswer answer = missed_->RowAnswer(row, false);
    if (postpone) {
        const PostponePreset& tenMinutes = PostponePresets[TenMinutesPreset];
        answer.postpone = true;
        answer.count = tenMinutes.count;
        answer.code = tenMinutes.code;
    }
    AnswerRows({answer});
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
    // Example: with frmToDo and frmToDo_1 taken, the name is frmToDo_2.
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
    // A null form leaves nothing to answer; the event still counts as handled.
    if (!form)
        return true;
    if (const auto refused = Answer({answer->Answer}); !refused.empty()) {
        // Asked from the notification, the window may lie under others.
        form->raise();
        // A refused window comes to the top of the pile and shows its next occurrence instead of
        // closing.
        CameForward(*form);
        form->ShowNextOccurrenceFirst(refused.front().second);
        return true;
    }
    form->hide();
    // Deleted after the current event has been handled.
    form->deleteLater();
    return true;
}
