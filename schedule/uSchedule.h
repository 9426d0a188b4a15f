#pragma once

#include "schedule/PlanSlots.h"
#include "tasks/KeptRuleNote.h"
#include "windowkit/Dialogs.h"
#include "windowkit/Form.h"

#include <QDate>

#include <vector>

class FormOwner;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QToolBar;
class QToolButton;
class ScheduleGrid;

// The day planner: the 48 half-hour slots of one day or of a week, in which the user marks
// slots and types a title to make a plan, selects a plan to edit or delete it.
class TfrmSchedule : public Form {
    Q_OBJECT
public:
    enum EntryStateCode : quint8 {
        esIdle = 0,
        esTypingNewTitle = 1,
        esTypingEditedTitle = 2,
        esPreparing = 3,        // only while New or the click ending the wait runs
        esWaitingForSlots = 4,  // after Edit, until the user marks the new slots
    };
    enum ViewIndex : int { viDay = 0, viWeek = 1 };

    explicit TfrmSchedule(FormOwner& forms);

    // Escape during an entry abandons the entry; otherwise it closes the window.
    void reject() override;

    // Shows the window on that day (in its week, in the week view), with the plan that takes the
    // slot selected and wholly in view, or the slot itself where no plan takes it; no slot: -1.
    void ShowDay(const QDate& day, int slot);

    QToolBar* ToolBar1;
    QToolButton* tbEdit;
    QToolButton* tbNew;
    QToolButton* tbDelete;
    QFrame* Panel2;
    QLabel* lbViewMode;
    QComboBox* cbSchedule;
    QLabel* lbDate;
    QDateEdit* dtpSchedule;
    ScheduleGrid* sgSchedule;
    QFrame* Panel1;
    // Of a selected plan that stands for an occurrence of an imported rule: it is kept.
    QLabel* lbKeptPlan;

    void tbNewClick();
    void tbEditClick();
    void tbDeleteClick();
    // The refresh: reads the shown day or week afresh. Ends an entry in progress unwritten.
    void cbScheduleChange();
    void dtpScheduleChange();
    void sgScheduleClick();
    void sgScheduleMouseUp();
    void sgScheduleMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, const QPoint& position);

    EntryStateCode entryState() const { return EntryState; }
    // The selected plan's (or the entry's) first and last slot, -1 when there is none.
    int rangeTop() const { return RangeTop; }
    int rangeBottom() const { return RangeBottom; }
    QDate weekStart() const { return WeekStart; }
    // The mark of a slot in a day column as last read; smFree outside the day columns.
    SlotMark mark(int slot, int column) const;

protected:
    void FormShow() override;
    void LanguageChanged() override;
    // Hiding the window ends an entry in progress unwritten.
    void FormClose() override;

private:
    // The view chosen in the view box.
    bool weekView() const;
    // The day a day column shows.
    QDate dayOfColumn(int column) const;
    void setColumnTitles();
    // Puts the plan read for a day column into its cells.
    void FillScheduleColumn(int column);
    // The click that ends the wait after Edit: the marked slots become the plan's new slots.
    void takeNewSlots();
    void WritePlan(const QString& title, bool isNew);
    void confirmEntry();
    // Ends an entry in progress without writing it; the entry's cell shows what it held.
    void endEntry();
    void restoreCell(int slot, int column);
    void sgScheduleDrawCell(QPainter& painter, const QRect& cell, int slot, int column);
    void message(const QString& caption, const char* key, Dialogs::Icon icon);
    // The selected plan (RangeTop in the current column) becomes the one the note speaks of.
    void openKeptPlan();
    // The note for the plan's slots now: its start where an edit marked new slots.
    void showKeptPlan();

    FormOwner& forms_;
    int HoverRow = -1;
    int HoverCol = -1;
    QDate WeekStart;
    EntryStateCode EntryState = esIdle;
    int FirstDayShift = 0;
    int RangeTop = -1;
    int RangeBottom = -1;
    int EntryCol = 0;
    double OldShowDT = 0;
    // The day column of the plan being edited and its slots before the edit.
    int editedColumn_ = 0;
    int editedTop_ = -1;
    int editedBottom_ = -1;
    // What the day columns show, as last read; index 0 is column 1.
    std::vector<DayPlan> shown_;
    // Whether the grid shows a week; the view box may have been changed by a translation.
    bool weekShown_ = false;
    // The grid is read when the window is first shown, not at start-up.
    bool filled_ = false;
    // The start as selected, of a plan that repeats by an imported rule; moved, every occurrence
    // moves with it.
    KeptRuleNote<double> keptPlan_;
};
