/*
 * Shows a day planner window over a grid of time slots, either one day column or a week of them,
 * read from the database into shown_ by cbScheduleChange. That same read is the refresh that every
 * write and delete ends with. EntryState drives editing: New marks free slots and opens a title
 * editor on the top one, while Edit records the selected plan and waits for a click that marks its
 * new slots, then opens the editor on the old title. Confirming writes through the task store and
 * rereads; abandoning restores the cell. RangeTop and RangeBottom hold the selected plan or the
 * entry's slots, and they steer the highlight and the kept-rule note below the grid.
 */
#include "schedule/uSchedule.h"

#include "windowkit/FormOwner.h"
#include "core/Codes.h"
#include "core/DateTime.h"
#include "core/SystemClock.h"
#include "data/uDataModule.h"
#include "exchange/KeptRing.h"
#include "draw/ToolbarImages.h"
#include "lang/uLanguages.h"
#include "platform/LocaleFormats.h"
#include "schedule/PlanFrame.h"
#include "schedule/ScheduleGrid.h"
#include "windowkit/Components.h"
#include "windowkit/DateTimeFields.h"
#include "windowkit/Dialogs.h"
#include "windowkit/FormToolbar.h"
#include "windowkit/Heading.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The captions of the message boxes: a message key and the program's own text.
struct Caption {
    const char* key;
    const char* designText;
};
constexpr Caption AdditionCaption{"AdditionOfPlan", "Addition of plan"};
constexpr Caption EditionCaption{"EditionPlan", "Edition plan"};
constexpr Caption DeletionCaption{"PlanDeletion", "Plan deletion"};

// The message for the key, with designText as the fallback that GetLangMessageOr is given.
QString captionText(const Caption& caption)
{
    return GetLangMessageOr(QString::fromLatin1(caption.key), QString::fromLatin1(caption.designText));
}
const QColor HeadingColor(0, 64, 0);
// Fill of the selected plan while idle; EntryHighlight replaces it during any entry or the wait
// after Edit.
const QColor IdleHighlight(213, 245, 150);
const QColor EntryHighlight(128, 128, 128);
constexpr int DaysPerWeek = 7;

const KeptRuleNoteTexts::Texts KeptPlanTexts{
    "KeptPlanNote", "Repeats by an imported rule, which stays; moving the plan moves every occurrence.",
    "KeptPlanMoved", "Saving moves every occurrence of the imported rule by as much."};
// Least height of the note panel; showKeptPlan grows the panel beyond this for a longer note.
constexpr int Panel1Height = 20;

// 7 - d, with d the locale's first day of the week counted from 0 Monday to 6 Sunday.
int firstDayShiftOf(const QLocale& locale)
{
    // Qt counts Monday 1 to Sunday 7, hence the - 1. Example: Monday first gives 7 - 0 = 7, and
    // Sunday first gives 7 - 6 = 1.
    return 7 - (static_cast<int>(locale.firstDayOfWeek()) - 1);
}

// The most recent day, the date itself included, that is the first day of the week.
QDate weekStartOf(const QDate& date, int firstDayShift)
{
    const int weekday = date.dayOfWeek() % 7 + 1;  // 1 Sunday to 7 Saturday
    // Steps back 0 to 6 days. Monday first (shift 7), a Wednesday: weekday 4, (4 + 7 + 5) % 7 = 2,
    // back to Monday; a Sunday: (1 + 12) % 7 = 6, back to the Monday before. Sunday first (shift
    // 1), a Wednesday: (4 + 1 + 5) % 7 = 3, back to Sunday.
    return date.addDays(-((weekday + firstDayShift + 5) % 7));
}

// The user's short date with two-digit day and month and the full year, so that far years
// read and type unambiguously.
}  // namespace

// Builds the widgets only; the grid stays unread, with filled_ false, until FormShow.
TfrmSchedule::TfrmSchedule(FormOwner& forms)
    : Form("frmSchedule"), forms_(forms), keptPlan_(nullptr, KeptPlanTexts)
{
    setWindowTitle(QStringLiteral("Schedule"));
    setFixedSize(440, 333);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar1 = CreateFormToolbar(this);
    ToolBar1->setFixedHeight(22);
    tbEdit = AddToolButton(ToolBar1, "tbEdit", ToolbarImage::Edit, QStringLiteral("Edit"));
    tbNew = AddToolButton(ToolBar1, "tbNew", ToolbarImage::Add, QStringLiteral("New"));
    tbDelete = AddToolButton(ToolBar1, "tbDelete", ToolbarImage::Delete, QStringLiteral("Delete"));
    layout->addWidget(ToolBar1);

    Panel2 = Named<QFrame>("Panel2", this);
    Panel2->setFixedHeight(29);
    lbViewMode = CreateHeading(Panel2, "lbViewMode", QStringLiteral("View mode"), {21, 6, 74, 16}, HeadingColor);
    cbSchedule = CreateComponent<QComboBox>(Panel2, "cbSchedule", {96, 3, 121, 23});
    cbSchedule->addItems({QStringLiteral("Day"), QStringLiteral("Week")});
    lbDate = CreateHeading(Panel2, "lbDate", QStringLiteral("Date"), {245, 6, 34, 16}, HeadingColor);
    dtpSchedule = CreateComponent<DateField>(Panel2, "dtpSchedule", {280, 3, 142, 23});
    // Plans are stored by day number plus time of day; before day 0 that form runs backwards.
    dtpSchedule->setMinimumDate(DateTime::toDate(0));
    layout->addWidget(Panel2);

    sgSchedule = Named<ScheduleGrid>("sgSchedule", this);
    layout->addWidget(sgSchedule, 1);
    Panel1 = Named<QFrame>("Panel1", this);
    Panel1->setFixedHeight(Panel1Height);
    layout->addWidget(Panel1);
    lbKeptPlan = CreateComponent<QLabel>(Panel1, "lbKeptPlan", {8, 2, width() - 16, 16});
    lbKeptPlan->setWordWrap(true);
    lbKeptPlan->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // keptPlan_ was built with no label in the initialiser list and is replaced here now that
    // lbKeptPlan exists.
    keptPlan_ = KeptRuleNote<double>(lbKeptPlan, KeptPlanTexts);

    // Taken once from the system locale; weekStartOf uses it for every week read.
    FirstDayShift = firstDayShiftOf(QLocale());
    // Set before the signals are connected, so no dateChanged reaches dtpScheduleChange here.
    dtpSchedule->setDate(SystemClock::now().date());
    cbSchedule->setCurrentIndex(viDay);

    connect(tbEdit, &QToolButton::clicked, this, &TfrmSchedule::tbEditClick);
    connect(tbNew, &QToolButton::clicked, this, &TfrmSchedule::tbNewClick);
    connect(tbDelete, &QToolButton::clicked, this, &TfrmSchedule::tbDeleteClick);
    connect(cbSchedule, &QComboBox::activated, this, &TfrmSchedule::cbScheduleChange);
    connect(dtpSchedule, &QDateEdit::dateChanged, this, &TfrmSchedule::dtpScheduleChange);
    connect(sgSchedule, &ScheduleGrid::gridClicked, this, &TfrmSchedule::sgScheduleClick);
    connect(sgSchedule, &ScheduleGrid::mouseReleased, this, &TfrmSchedule::sgScheduleMouseUp);
    connect(sgSchedule, &ScheduleGrid::mouseMoved, this, &TfrmSchedule::sgScheduleMouseMove);
    connect(sgSchedule, &ScheduleGrid::titleConfirmed, this, &TfrmSchedule::confirmEntry);
    connect(sgSchedule, &ScheduleGrid::titleAbandoned, this, &TfrmSchedule::endEntry);
    // The grid asks the form to paint each cell, so marks and highlight come from shown_ and the
    // range state.
    sgSchedule->drawCell = [this](QPainter& painter, const QRect& cell, int slot, int column) {
        sgScheduleDrawCell(painter, cell, slot, column);
    };

    setHelpContext(hcSchedule);
    centreOnScreen();
}

SlotMark TfrmSchedule::mark(int slot, int column) const
{
    // Column 0 is the time column, and before the first read shown_ is empty, so every cell then
    // reads as free.
    if (column < 1 || column > static_cast<int>(shown_.size()) || slot < 0 || slot >= SlotsPerDay)
        return smFree;
    return shown_[column - 1][slot].mark;
}

bool TfrmSchedule::weekView() const
{
    return cbSchedule->currentIndex() == viWeek;
}

QDate TfrmSchedule::dayOfColumn(int column) const
{
    // Example: with a week from Monday 3rd, column 3 is Wednesday 5th. In the day view every
    // column is the date field's day.
    return weekShown_ ? WeekStart.addDays(column - 1) : dtpSchedule->date();
}

void TfrmSchedule::FormShow()
{
    // Once read, a later show only renames the columns and keeps the plans as last read; only the
    // first show reads the grid.
    if (filled_)
        setColumnTitles();
    else
        cbScheduleChange();
    const int msOfDay = SystemClock::now().time().msecsSinceStartOfDay();
    // The slot of the present time, capped at the day's last slot.
    const int now = std::min(SlotsPerDay - 1, msOfDay / (SecondsPerSlot * 1000));
    // Column 0 is the time column, so this is at least the first day column.
    const int column = std::max(1, sgSchedule->currentColumn());
    // Top first, then down to five slots after now, then back to now: the last move scrolls no
    // further, so now becomes current with up to five later slots in view below it.
    sgSchedule->moveToCell(0, column);
    sgSchedule->moveToCell(std::min(SlotsPerDay - 1, now + 5), column);
    sgSchedule->moveToCell(now, column);
    sgSchedule->viewport()->update();
}

void TfrmSchedule::ShowDay(const QDate& day, int slot)
{
    // Another day (or week) is read now; a hidden window is read when it is first shown.
    dtpSchedule->setDate(day);
    ShowWindow(*this);
    // Nothing is selected when the slot is out of range, when the date field did not take the day
    // as given, or when the grid has not been read.
    if (slot < 0 || slot >= SlotsPerDay || dtpSchedule->date() != day || shown_.empty())
        return;
    // The setDate above rereads whenever the day leaves the shown week, so here the day lies in
    // WeekStart's week.
    const int column = weekShown_ ? static_cast<int>(WeekStart.daysTo(day)) + 1 : 1;
    const DayPlan& plan = shown_[column - 1];
    // A slot inside a plan selects the whole plan, from its first slot to its last.
    const bool onPlan = plan[slot].mark != smFree;
    const int first = onPlan ? PlanFirstSlot(plan, slot) : slot;
    const int last = onPlan ? PlanLastSlot(plan, slot) : slot;
    // Each move scrolls only as far as needed: the plan's end, then its start, are in view.
    sgSchedule->moveToCell(last, column);
    sgSchedule->moveToCell(first, column);
    // As a click on it would: the plan becomes the selected plan, a free slot selects none.
    RangeTop = onPlan ? first : -1;
    RangeBottom = onPlan ? last : -1;
    openKeptPlan();
    sgSchedule->viewport()->update();
}

void TfrmSchedule::FormClose()
{
    endEntry();
}

void TfrmSchedule::reject()
{
    // An entry takes the Escape key; only an idle window closes.
    if (EntryState != esIdle)
        endEntry();
    else
        Form::reject();
}

void TfrmSchedule::setColumnTitles()
{
    QStringList titles;
    // Seven day columns titled by the locale's day and month name; the day view has a single
    // column.
    if (weekShown_) {
        for (int day = 0; day < DaysPerWeek; ++day)
            titles.append(QLatin1Char(' ') +
                          QLocale().toString(WeekStart.addDays(day), LocaleFormats::dayAndMonthNameFormat()));
    } else {
        titles.append(GetLangMessage(QStringLiteral("Plan")));
    }
    sgSchedule->setDayColumns(GetLangMessage(QStringLiteral("Time")), titles);
}

void TfrmSchedule::cbScheduleChange()
{
    // An entry in progress is dropped unwritten, as its cells are about to be refilled.
    endEntry();
    const bool week = weekView();
    // The day view leaves WeekStart as it was; only the week view uses it.
    const QDate weekStart = week ? weekStartOf(dtpSchedule->date(), FirstDayShift) : WeekStart;
    // Everything is read before the grid changes, so a failing statement leaves it as it was.
    std::vector<DayPlan> plans;
    Database& connection = forms_.dataModule().connVO;
    if (week) {
        for (int day = 0; day < DaysPerWeek; ++day)
            plans.push_back(ReadDayPlan(connection, DateTime::fromDate(weekStart.addDays(day))));
    } else {
        plans.push_back(ReadDayPlan(connection, DateTime::fromDate(dtpSchedule->date())));
    }
    // From here on the new read replaces the shown state, and the selection is cleared because its
    // slots may belong to another day.
    filled_ = true;
    weekShown_ = week;
    WeekStart = weekStart;
    RangeTop = RangeBottom = -1;
    // RangeTop is -1 now, so the note is cleared whatever shown_ still holds.
    openKeptPlan();
    shown_ = std::move(plans);
    setColumnTitles();
    // Each day column's cells get their text from the plans just read, which also replaces any
    // prompt an entry left in a cell.
    for (int column = 1; column <= static_cast<int>(shown_.size()); ++column)
        FillScheduleColumn(column);
    sgSchedule->viewport()->update();
}

void TfrmSchedule::FillScheduleColumn(int column)
{
    // shown_ is indexed by column - 1; callers pass columns 1 to shown_.size().
    const DayPlan& plan = shown_[column - 1];
    for (int slot = 0; slot < SlotsPerDay; ++slot)
        sgSchedule->item(slot, column)->setText(plan[slot].title);
}

void TfrmSchedule::dtpScheduleChange()
{
    // Date changes before the first read, such as ShowDay on a hidden window, read nothing;
    // FormShow reads later.
    if (!filled_)
        return;
    // Within the shown week the plans are already there, so only an entry is ended; a day view, or
    // a day in another week, rereads. Example, Monday first: going from Tuesday to Thursday of the
    // shown week keeps the grid, while going to the next Monday rereads.
    if (!weekShown_ || weekStartOf(dtpSchedule->date(), FirstDayShift) != WeekStart)
        cbScheduleChange();
    else
        endEntry();
}

void TfrmSchedule::sgScheduleClick()
{
    const int column = sgSchedule->currentColumn();
    const int slot = sgSchedule->currentRow();
    // Clicks on the time column or outside the rows do nothing.
    if (column < 1 || slot < 0)
        return;
    switch (EntryState) {
    case esIdle:
        // The date field follows the clicked day; within the shown week this rereads nothing, and
        // Edit takes its day from the field.
        if (weekShown_)
            dtpSchedule->setDate(dayOfColumn(column));
        // The plan holding the clicked slot becomes the selection.
        RangeTop = PlanFirstSlot(shown_[column - 1], slot);
        RangeBottom = PlanLastSlot(shown_[column - 1], slot);
        openKeptPlan();
        sgSchedule->viewport()->update();
        break;
    // A click away from the open editor confirms the title.
    case esTypingNewTitle:
    case esTypingEditedTitle:
        confirmEntry();
        break;
    case esWaitingForSlots:
        takeNewSlots();
        break;
    // New or takeNewSlots is partway through; clicks raised while it moves the cursor are ignored.
    case esPreparing:
        break;
    }
}

void TfrmSchedule::takeNewSlots()
{
    const int column = sgSchedule->currentColumn();
    const QRect block = sgSchedule->selectedBlock();
    // No marked block, so the wait goes on.
    if (block.isEmpty())
        return;
    // The plan may keep or overlap its own slots, never take another plan's.
    for (int slot = block.top(); slot <= block.bottom(); ++slot) {
        // The plan's own old slots count only in its old column. A plan on slots 10 to 12 may move
        // to 11 to 14 in the same column if 13 and 14 are free; in another column all four slots
        // must be free.
        const bool own = column == editedColumn_ && slot >= editedTop_ && slot <= editedBottom_;
        if (mark(slot, column) != smFree && !own) {
            message(captionText(EditionCaption), "SelectedIntervalConsistsExistingPlan", Dialogs::Icon::Information);
            // EntryState stays esWaitingForSlots, so the user can mark other slots.
            return;
        }
    }
    EntryState = esPreparing;
    // The column may differ from editedColumn_: in the week view the plan can move to another day.
    EntryCol = column;
    RangeTop = block.top();
    RangeBottom = block.bottom();
    sgSchedule->moveToCell(RangeTop, EntryCol);
    // The editor opens on the plan's old title, taken from its old first slot.
    sgSchedule->item(RangeTop, EntryCol)->setText(shown_[editedColumn_ - 1][editedTop_].title);
    sgSchedule->viewport()->update();
    sgSchedule->openTitleEditor(RangeTop, EntryCol);
    EntryState = esTypingEditedTitle;
    // The note is shown for the start in EntryCol at the new top slot, while it was opened for the
    // plan's old start.
    showKeptPlan();
}

void TfrmSchedule::sgScheduleMouseUp()
{
    sgSchedule->narrowToLeftColumn();
}

void TfrmSchedule::sgScheduleMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                                       const QPoint& position)
{
    // Only a drag with the left button alone and no modifier key is narrowed while it runs; the
    // release narrows any selection.
    if (buttons == Qt::LeftButton && modifiers == Qt::NoModifier)
        sgSchedule->narrowToLeftColumn();
    const QModelIndex cell = sgSchedule->indexAt(position);
    // The tooltip is reworked only when the pointer enters another cell.
    if (!cell.isValid() || (cell.row() == HoverRow && cell.column() == HoverCol))
        return;
    HoverRow = cell.row();
    HoverCol = cell.column();
    // Cleared first, so a free cell or the time column shows no tooltip.
    sgSchedule->setToolTip(QString());
    if (mark(HoverRow, HoverCol) == smFree)
        return;
    const DayPlan& plan = shown_[HoverCol - 1];
    // The plan's title is read from its first slot.
    sgSchedule->setToolTip(plan[PlanFirstSlot(plan, HoverRow)].title);
}

void TfrmSchedule::sgScheduleDrawCell(QPainter& painter, const QRect& cell, int slot, int column)
{
    const SlotMark slotMark = mark(slot, column);
    // Every cell gets its frame from its mark; only the selected range in the current column is
    // highlighted.
    DrawPlanFrame(painter, cell, slotMark, FrameSides::Both);
    if (RangeTop < 0 || column != sgSchedule->currentColumn() || slot < RangeTop || slot > RangeBottom)
        return;
    const QRect fill = SelectedSlotFill(cell, slotMark);
    painter.fillRect(fill, EntryState == esIdle ? IdleHighlight : EntryHighlight);
    // The title is drawn only on a first or single slot, and it is the text of the range's top
    // cell, so during an entry it shows what the entry put there.
    if (slotMark != smFirst && slotMark != smSingle)
        return;
    painter.save();
    // Clipped to the fill, so a long title does not run past the highlighted part.
    painter.setClipRect(fill);
    painter.setPen(Qt::black);
    painter.drawText(QRect(cell.left() + 5, cell.top() + 3, fill.width(), cell.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, sgSchedule->item(RangeTop, column)->text());
    painter.restore();
}

void TfrmSchedule::tbNewClick()
{
    const QRect block = sgSchedule->selectedBlock();
    const int column = sgSchedule->currentColumn();
    // Nothing marked, or the time column: there is nothing to add.
    if (block.isEmpty() || column < 1)
        return;
    for (int slot = block.top(); slot <= block.bottom(); ++slot) {
        // A single taken slot in the block refuses the whole addition.
        if (mark(slot, column) != smFree) {
            message(captionText(AdditionCaption), "SelectedIntervalConsistsExistingPlan", Dialogs::Icon::Information);
            return;
        }
    }
    // An earlier entry, or the wait after Edit, is dropped before the new entry starts.
    endEntry();
    // esPreparing keeps grid clicks out of sgScheduleClick while the cursor moves and the editor
    // opens.
    EntryState = esPreparing;
    EntryCol = column;
    RangeTop = block.top();
    RangeBottom = block.bottom();
    sgSchedule->moveToCell(RangeTop, EntryCol);
    // A prompt in the top cell; confirmEntry treats it, left unchanged, as no title.
    sgSchedule->item(RangeTop, EntryCol)->setText(GetLangMessage(QStringLiteral("InputTitle")));
    sgSchedule->viewport()->update();
    sgSchedule->openTitleEditor(RangeTop, EntryCol);
    EntryState = esTypingNewTitle;
}

void TfrmSchedule::tbEditClick()
{
    // Edit needs an idle window with a plan selected, so during the wait after Edit the same
    // warning shows.
    if (EntryState != esIdle || RangeTop < 0) {
        message(captionText(EditionCaption), "FirstSelectAnyPlan", Dialogs::Icon::Warning);
        return;
    }
    const QDate day = dtpSchedule->date();
    // The plan's present start, on the date field's day, which a click in the week view has set to
    // the plan's column.
    OldShowDT = SlotStart(DateTime::fromDate(day), RangeTop);
    // Example: a week from Monday 3rd and a date of Wednesday 5th give column 3.
    editedColumn_ = weekShown_ ? static_cast<int>(WeekStart.daysTo(day)) + 1 : 1;
    editedTop_ = RangeTop;
    editedBottom_ = RangeBottom;
    // Nothing is opened yet; the next click in the grid goes to takeNewSlots.
    EntryState = esWaitingForSlots;
    sgSchedule->viewport()->update();
}

void TfrmSchedule::tbDeleteClick()
{
    const int column = sgSchedule->currentColumn();
    const int slot = sgSchedule->currentRow();
    // This also catches the time column and any slot outside the rows.
    if (mark(slot, column) == smFree) {
        message(captionText(DeletionCaption), "SelectAnyPlan", Dialogs::Icon::Information);
        return;
    }
    // The plan under the current cell, on the day of its own column.
    const int first = PlanFirstSlot(shown_[column - 1], slot);
    forms_.dataModule().stores.tasks.DeletePlansAt(SlotStart(DateTime::fromDate(dayOfColumn(column)), first),
                                                   ChangeOrigin::User);
    // The grid is reread, so the deleted slots show as free.
    cbScheduleChange();
}

void TfrmSchedule::confirmEntry()
{
    // Only a typing entry is confirmed; a second confirmation after the first does nothing.
    if (EntryState != esTypingNewTitle && EntryState != esTypingEditedTitle)
        return;
    const bool isNew = EntryState == esTypingNewTitle;
    // The editor is closed before the title is read back from the top cell.
    sgSchedule->closeTitleEditor(true);
    const QString title = sgSchedule->item(RangeTop, EntryCol)->text().trimmed();
    EntryState = esIdle;
    // An empty title, or the unchanged prompt of a new plan, writes nothing; an edited plan whose
    // title was emptied is also left as it was.
    if (title.isEmpty() || (isNew && title == GetLangMessage(QStringLiteral("InputTitle")).trimmed())) {
        restoreCell(RangeTop, EntryCol);
        RangeTop = RangeBottom = -1;
        openKeptPlan();
        sgSchedule->viewport()->update();
        message(captionText(AdditionCaption), "YouHaventInputedTitleOfPlan", Dialogs::Icon::Information);
        return;
    }
    // The write, then a reread that replaces the entry's cell text with the stored plan.
    WritePlan(title, isNew);
    cbScheduleChange();
}

void TfrmSchedule::WritePlan(const QString& title, bool isNew)
{
    // The plan goes to the day of the column its slots were marked in.
    const double showDT = SlotStart(DateTime::fromDate(dayOfColumn(EntryCol)), RangeTop);
    // Inclusive count: slots 4 to 7 give 4.
    const int slotCount = RangeBottom - RangeTop + 1;
    TaskStore& tasks = forms_.dataModule().stores.tasks;
    if (isNew)
        tasks.InsertPlan(title, showDT, slotCount, ChangeOrigin::User);
    else
        tasks.RewritePlan(OldShowDT, title, showDT, slotCount, ChangeOrigin::User);
}

void TfrmSchedule::endEntry()
{
    if (EntryState == esIdle)
        return;
    // Only typing entries changed the top cell's text; the wait after Edit did not.
    const bool typing = EntryState == esTypingNewTitle || EntryState == esTypingEditedTitle;
    sgSchedule->closeTitleEditor(false);
    if (typing)
        restoreCell(RangeTop, EntryCol);
    EntryState = esIdle;
    RangeTop = RangeBottom = -1;
    openKeptPlan();
    sgSchedule->viewport()->update();
}

void TfrmSchedule::restoreCell(int slot, int column)
{
    // Cells outside the day columns and rows are ignored.
    if (column >= 1 && column <= static_cast<int>(shown_.size()) && slot >= 0 && slot < SlotsPerDay)
        sgSchedule->item(slot, column)->setText(shown_[column - 1][slot].title);
}

void TfrmSchedule::message(const QString& caption, const char* key, Dialogs::Icon icon)
{
    Dialogs::instance().message(this, caption, GetLangMessage(QString::fromLatin1(key)), icon, Dialogs::Buttons::Ok);
}

void TfrmSchedule::openKeptPlan()
{
    // Stays empty unless a plan starts at the selected slot's start and KeptRuleOf finds its rule
    // kept as of today's day number.
    std::optional<double> kept;
    const int column = sgSchedule->currentColumn();
    if (RangeTop >= 0 && column >= 1) {
        const double start = SlotStart(DateTime::fromDate(dayOfColumn(column)), RangeTop);
        Database& connection = forms_.dataModule().connVO;
        const std::optional<qint32> plan = PlanAt(connection, start);
        if (plan && KeptRuleOf(connection, *plan, SystemClock::nowDays()))
            kept = start;
    }
    keptPlan_.open(kept);
    showKeptPlan();
}

void TfrmSchedule::showKeptPlan()
{
    const int column = EntryState == esTypingEditedTitle ? EntryCol : sgSchedule->currentColumn();
    // -1.0 stands for no selected start. While an edited title is typed, the start is in EntryCol,
    // the column where the new slots were marked.
    keptPlan_.show(RangeTop >= 0 && column >= 1 ? SlotStart(DateTime::fromDate(dayOfColumn(column)), RangeTop) : -1.0);
    // A note of two lines takes a line of the grid.
    const int noteWidth = width() - 16;
    // An empty note keeps a single line's 16 pixels; a wrapped note takes the height its text
    // needs at that width.
    const int noteHeight = lbKeptPlan->text().isEmpty() ? 16 : lbKeptPlan->heightForWidth(noteWidth);
    lbKeptPlan->setGeometry(8, 2, noteWidth, noteHeight);
    // Example: a note 32 pixels high makes the panel 36, taken from the grid, while a one-line
    // note keeps the panel at 20.
    Panel1->setFixedHeight(std::max(Panel1Height, noteHeight + 4));
}

void TfrmSchedule::LanguageChanged()
{
    // The note's text comes from language messages, so it is redone in the new language.
    showKeptPlan();
}
