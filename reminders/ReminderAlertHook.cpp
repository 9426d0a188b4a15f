/*
 * The static pointer Installed makes the most recently constructed hook the target of the static
 * calls. collect appends to that hook's batch, and scanEnded hands the batch to its alert and
 * starts an empty one. With no hook installed, both calls do nothing.
 */
#include "reminders/ReminderAlertHook.h"

#include "reminders/uToDo.h"

#include <QApplication>

namespace {

ReminderAlertHook* Installed = nullptr;

// A click on the notification brings the open reminder windows up, without the focus.
void RaiseReminderWindows()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<TfrmToDo*>(widget) && widget->isVisible())
            widget->raise();
    }
}

}  // namespace

ReminderAlertHook::ReminderAlertHook()
    : alert_(ReminderAlert::onDesktop(RaiseReminderWindows))
{
    Installed = this;
}

ReminderAlertHook::~ReminderAlertHook()
{
    // Clears Installed only while it still points here, so destroying an older hook leaves a newer
    // one installed.
    if (Installed == this)
        Installed = nullptr;
}

void ReminderAlertHook::collect(const ReminderAlert::Item& item)
{
    if (Installed)
        Installed->batch_.push_back(item);
}

void ReminderAlertHook::scanEnded()
{
    if (!Installed)
        return;
    // The batch is moved out, then cleared, because a moved-from vector is valid but unspecified;
    // the next scan starts empty.
    const std::vector<ReminderAlert::Item> batch = std::move(Installed->batch_);
    Installed->batch_.clear();
    Installed->alert_->announce(batch);
}
