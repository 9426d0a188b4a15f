/*
 * Turns each batch of announcements into at most one alarm sound and one desktop notification, as
 * the choice read for that batch has it. onDesktop wires the desktop sound, the desktop notifier
 * and the configuration file. announce asks choice_, plays the sound, builds the notification
 * through notificationFor, binds its buttons to answer_ with the batch's first reminder id, and
 * hands it and raiseWindows_ to the sink. Only a single-reminder notification carries buttons, so
 * only it can answer a reminder.
 */
#include "reminders/ReminderAlert.h"

#include "core/ShownText.h"
#include "lang/uLanguages.h"
#include "platform/AlarmSound.h"
#include "platform/DesktopNotifier.h"
#include "reminders/TaskTimeText.h"
#include "core/ConfigFile.h"

namespace {

// A catch-up at start-up may open dozens of windows; the notification names the first few.
constexpr std::size_t ListedReminders = 5;
// A title longer than a notification can show is cut.
constexpr qsizetype NotifiedTitleLength = 200;

// Notification servers read the body as simple markup.
QString Line(const QString& text)
{
    // Each line is escaped on its own so that '<' or '&' in a title shows literally; the newlines
    // joining the lines are added after escaping.
    return text.toHtmlEscaped();
}

}  // namespace

const QString ReminderAlert::DoneAction = QStringLiteral("done");
const QString ReminderAlert::PostponeAction = QStringLiteral("postpone-10-minutes");

ReminderAlert::ReminderAlert(std::unique_ptr<AlarmSound> sound, std::unique_ptr<NotificationSink> notifications,
                             std::function<ReminderAlertChoice()> choice, std::function<void()> raiseWindows,
                             Answer answer)
    : sound_(std::move(sound)),
      notifications_(std::move(notifications)),
      choice_(std::move(choice)),
      raiseWindows_(std::move(raiseWindows)),
      answer_(std::move(answer))
{
}

ReminderAlert::~ReminderAlert() = default;

std::unique_ptr<ReminderAlert> ReminderAlert::onDesktop(std::function<void()> raiseWindows, Answer answer)
{
    return std::make_unique<ReminderAlert>(
        std::make_unique<DesktopAlarmSound>(), std::make_unique<DesktopNotifier>(),
        [] { return ReadReminderAlerts(ConfigFilePath()); }, std::move(raiseWindows), std::move(answer));
}

void ReminderAlert::announce(const Announcements& batch)
{
    if (batch.empty())
        return;
    // The choice is read anew for every batch, so a changed configuration applies from the next
    // batch on.
    const ReminderAlertChoice choice = choice_();
    if (choice.sound)
        sound_->play();
    // With notify off, the sound may still have played; only the notification is skipped.
    if (!choice.notify)
        return;
    DesktopNotification notification = notificationFor(batch);
    // The loop runs only over a single reminder's two buttons, since a multi-reminder notification
    // has no actions.
    for (NotificationAction& action : notification.actions) {
        if (answer_)
            action.invoked = [answer = answer_, id = batch.front().reminderId, postpone = action.key == PostponeAction] {
                answer(id, postpone);
            };
    }
    notifications_->notify(notification, raiseWindows_);
}

DesktopNotification ReminderAlert::notificationFor(const Announcements& batch)
{
    DesktopNotification notification;
    // An empty batch gets a default notification; announce never passes one here.
    if (batch.empty())
        return notification;
    if (batch.size() == 1) {
        const Announcement& announcement = batch.front();
        notification.summary = announcement.caption;
        notification.body = Line(ShownText(announcement.task.Title, NotifiedTitleLength)) + u'\n'
                            + Line(TaskTimeText(announcement.task, true));
        notification.actions = {{DoneAction, GetLangMessage(QStringLiteral("NotificationDone")), {}},
                                {PostponeAction, GetLangMessage(QStringLiteral("NotificationPostpone")), {}}};
    } else {
        // The "%d" in the message becomes the count, e.g. "7" for seven reminders.
        notification.summary = GetLangMessage(QStringLiteral("RemindersDue"))
                                   .replace(QLatin1String("%d"), QString::number(batch.size()));
        QStringList lines;
        // With 7 reminders, 5 lines are listed and an ellipsis line follows; with exactly 5, no
        // ellipsis is added.
        for (std::size_t i = 0; i < batch.size() && i < ListedReminders; ++i)
            lines.append(Line(ShownText(batch[i].task.Title, NotifiedTitleLength) + QStringLiteral(", ")
                              + TaskTimeText(batch[i].task, false)));
        if (batch.size() > ListedReminders)
            lines.append(QStringLiteral("…"));
        notification.body = lines.join(u'\n');
    }
    // Set for both cases, so the notification's default action is labelled with its summary.
    notification.defaultActionLabel = notification.summary;
    return notification;
}
