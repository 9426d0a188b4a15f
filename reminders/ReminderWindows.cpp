#include "reminders/ReminderWindows.h"

#include "data/uDataModule.h"
#include "reminders/uToDo.h"

#include <algorithm>

ReminderWindows::ReminderWindows(TDataModule1& dataModule, QObject* parent)
    : QObject(parent), dataModule_(dataModule)
{
    nextTurn_.setSingleShot(true);
    nextTurn_.setInterval(0);
    connect(&nextTurn_, &QTimer::timeout, this, &ReminderWindows::ShowQueued);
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
    for (size_t shown = 0; shown < WindowsPerTurn && !queue_.empty(); ++shown) {
        const Announcement announcement = std::move(queue_.front());
        queue_.pop_front();
        TfrmToDo& form = ShowReminder(announcement.task, announcement.caption, announcement.offset);
        if (announcement.missed > 1)
            form.ShowMissed(announcement.missed, announcement.missedSince);
    }
    if (!queue_.empty() && !nextTurn_.isActive())
        nextTurn_.start();
}

TfrmToDo& ReminderWindows::ShowReminder(const TTaskParams& params, const QString& caption, int offset)
{
    auto* form = new TfrmToDo(this);
    form->setObjectName(freeFormName());
    std::erase_if(windows_, [](const QPointer<TfrmToDo>& open) { return open.isNull(); });
    windows_.emplace_back(form);
    form->ShowReminder(params, caption, offset);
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

QString ReminderWindows::freeFormName() const
{
    QStringList taken;
    for (const TfrmToDo* form : windows())
        taken.append(form->objectName());
    const QString base = QStringLiteral("frmToDo");
    QString name = base;
    for (int number = 1; taken.contains(name); ++number)
        name = base + QLatin1Char('_') + QString::number(number);
    return name;
}

// A failing postponement leaves the window open, so the answer can be given again.
bool ReminderWindows::event(QEvent* event)
{
    if (event->type() != WM_TASKANSWER)
        return QObject::event(event);
    const auto* answer = static_cast<TaskAnswerEvent*>(event);
    TfrmToDo* form = answer->Form;
    if (!form)
        return true;
    if (answer->Answer.postpone)
        dataModule_.ApplyTaskAnswer(answer->Answer.TDID, answer->Answer.count, answer->Answer.code,
                                    answer->Answer.baseTime);
    form->hide();
    form->deleteLater();
    return true;
}
