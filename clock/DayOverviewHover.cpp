/*
 * Drives the day overview from the clock's events. Entering the clock starts the show timer, whose
 * firing shows the overview unless the left button is held. Leaving the clock or opening its menu
 * stops the timer; leaving hides a visible overview after a delay, and the menu hides it at once.
 * Tray clicks toggle it as a popup. Every call that reaches the overview does nothing while none
 * is set.
 */
#include "clock/DayOverviewHover.h"

#include <QTimer>

DayOverviewHover::DayOverviewHover(QTimer& showTimer) : showTimer_(showTimer)
{
    showTimer_.setInterval(DayOverviewShowDelayMs);
    // Stopped so the timer is not left running from before this object took it over.
    showTimer_.stop();
}

void DayOverviewHover::mouseEntered()
{
    showTimer_.start();
}

void DayOverviewHover::mouseLeft()
{
    showTimer_.stop();
    // The hide timer is started only for an overview that is showing.
    if (overview_ && overview_->isOverviewVisible())
        overview_->startHideTimer(DayOverviewHideAfterClockMs);
}

void DayOverviewHover::showTimerFired(bool leftButtonDown)
{
    // QTimer repeats by default, so stopping it here makes it fire once per entry.
    showTimer_.stop();
    if (!leftButtonDown && overview_)
        overview_->showOverview();
}

void DayOverviewHover::menuOpening()
{
    showTimer_.stop();
    if (overview_ && overview_->isOverviewVisible())
        overview_->hideOverview();
}

void DayOverviewHover::trayIconClicked()
{
    if (!overview_)
        return;
    if (overview_->isOverviewVisible())
        overview_->hideOverview();
    else
        overview_->showAsPopup();
}
