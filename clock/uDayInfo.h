#pragma once

#include "clock/DayInfoPlacement.h"
#include "clock/DayOverviewHover.h"
#include "clock/DaySection.h"
#include "schedule/PlanSlots.h"
#include "windowkit/Form.h"

#include <QDate>
#include <QList>
#include <QTime>

#include <array>
#include <functional>
#include <optional>

class DayGrid;
class FormOwner;
class QCalendarWidget;
class QLabel;
class QTimer;
class QToolButton;

// The day overview beside the clock: the tasks, the plan and the holidays of one day, each
// section foldable to its title bar, and a month calendar to pick another day. Opened by the
// mouse resting on the clock it only informs: it never takes the keyboard focus, and it hides
// itself shortly after the mouse has left it. Opened by a click on the tray icon it is a popup,
// which another click, Escape or a click elsewhere closes.
class TfrmDayInfo : public Form, public DayOverviewWindow {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 195;

    explicit TfrmDayInfo(FormOwner& forms);

    DaySection* plToDo;
    QLabel* lbToDo;
    QToolButton* sbToDo;
    DayGrid* sgToDo;
    DaySection* plSchedule;
    QLabel* lbSchedule;
    QToolButton* sbSchedule;
    DayGrid* sgSchedule;
    DaySection* plHolidays;
    QLabel* lbHolidays;
    QToolButton* sbHolidays;
    DayGrid* sgHolidays;
    QCalendarWidget* MonthCalendar;
    QTimer* tmrHide;

    // The day the sections show.
    QDate shownDay() const { return ShownDay; }
    // How each half-hour of the shown plan belongs to a plan.
    const std::array<SlotMark, SlotsPerDay>& slotMarks() const { return SlotMarks; }
    // The time of the task in that row has come: it is struck through.
    bool TaskTimePassed(int row) const;

    // A click on a day number: another day refills the sections.
    void MonthCalendarNumberClick(const QDate& date);
    // A section's toggle button: it folds or unfolds, and the window sizes itself anew.
    void sbToDoClick(DaySection& section);
    // The mouse is over the window or over a popup of one of its controls.
    bool mouseWithin() const;
    bool isPopup() const { return popup_; }

    // What the clock does with the overview.
    bool isOverviewVisible() const override;
    void showOverview() override;
    void showAsPopup() override;
    void hideOverview() override;
    void startHideTimer(int intervalMs) override;

protected:
    void FormShow() override;
    void FormClose() override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    DaySection* section(const DaySection::Names& names, const QString& caption, int columns, int designHeight);
    // Fills the sections for the calendar's day; an open window keeps that edge in place.
    void RefreshDay(std::optional<KeptEdge> kept);
    void FillToDoDayList(const QDate& day);
    void FillHolidayDayList(const QDate& day);
    void FillDayPlan(const QDate& day);
    void PlaceWindow(std::optional<KeptEdge> kept);
    // The sections' heights within a window that high: what does not fit scrolls.
    void fitSections(int windowHeight);
    void layoutSections();
    void setPopup(bool popup);
    // A double click on a section opens its whole window; a popup gives way to it.
    void openWhole(const std::function<void()>& open);
    void sgToDoDrawCell(QPainter& painter, const QRect& cell, int row, int column);
    void sgScheduleDrawCell(QPainter& painter, const QRect& cell, int row, int column);
    void tmrHideTimer();

    FormOwner& forms_;
    QDate ShownDay;
    std::array<SlotMark, SlotsPerDay> SlotMarks{};
    // The times the task rows show, to the second.
    QList<QTime> taskTimes_;
    bool popup_ = false;
};
