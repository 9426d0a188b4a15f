/*
 * Turns a reminder's task into the text and heading of its time. An imported item's own time is
 * used over TaskTime, and an all-day item shows a date alone. The heading is chosen by the item's
 * kind and falls back to a built-in word when the language lacks the message.
 */
#include "reminders/TaskTimeText.h"

#include "core/DateTime.h"
#include "lang/uLanguages.h"
#include "platform/LocaleFormats.h"

#include <QLocale>

QString TaskTimeText(const TTaskParams& task, bool longForm)
{
    if (task.Item && task.Item->kind == KeptItemTime::AllDay)
        return QLocale().toString(DateTime::toDate(task.Item->time),
                                  longForm ? LocaleFormats::longDateFormat() : LocaleFormats::shortDateFormat());
    const double time = task.Item ? task.Item->time : task.TaskTime;
    return longForm ? LocaleFormats::longDateLongTime(time) : LocaleFormats::shortDateLongTime(time);
}

QString TaskTimeCaption(const TTaskParams& task)
{
    if (!task.Item)
        return {};
    switch (task.Item->kind) {
    case KeptItemTime::Appointment: return GetLangMessageOr(QStringLiteral("ReminderStarts"), QStringLiteral("Starts"));
    case KeptItemTime::AllDay: return GetLangMessageOr(QStringLiteral("ReminderDay"), QStringLiteral("Day"));
    case KeptItemTime::ToDo: return GetLangMessageOr(QStringLiteral("ReminderDue"), QStringLiteral("Due"));
    }
    // A kind the switch does not list also gets an empty caption.
    return {};
}
