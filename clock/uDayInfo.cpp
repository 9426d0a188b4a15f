#include "clock/uDayInfo.h"

#include "clock/DayGrid.h"
#include "clock/DayInfoPlacement.h"
#include "clock/DayLists.h"
#include "core/Codes.h"
#include "core/DateTime.h"
#include "core/SystemClock.h"
#include "data/Birthdays.h"
#include "data/uDataModule.h"
#include "holidays/uHolidaysList.h"
#include "lang/uLanguages.h"
#include "platform/LocaleFormats.h"
#include "platform/Screen.h"
#include "schedule/PlanFrame.h"
#include "schedule/uSchedule.h"
#include "tasks/uToDoList.h"
#include "windowkit/CaptionBar.h"
#include "windowkit/Components.h"
#include "windowkit/FormOwner.h"
#include "windowkit/WindowState.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QTextCharFormat>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

// The sections' heights and the calendar's size as designed.
constexpr int ToDoHeight = 61;
constexpr int ScheduleHeight = 177;
constexpr int HolidaysHeight = 60;
const QRect CalendarDesign(2, 0, 190, 136);
// Between the sections and the calendar, and below the calendar.
constexpr int CalendarGap = 6;
constexpr int CalendarBottom = 4;
constexpr int DesignHideMs = 1500;

// Opened by the mouse it informs beside the clock and never takes the focus from the window the
// user types in; its own caption bar carries the day, as a window manager's frame would add
// caption buttons. Opened by a click it is a popup: it takes the mouse and the keys until a
// click elsewhere or Escape, and the click that closes it goes no further.
constexpr Qt::WindowFlags InformingFlags =
    Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;
constexpr Qt::WindowFlags PopupFlags = Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

// A popup window (a menu, a drop-down) of one of the window's controls.
bool popupOf(const QWidget* window, const QWidget* popup)
{
    for (const QWidget* widget = popup ? popup->parentWidget() : nullptr; widget; widget = widget->parentWidget()) {
        if (widget == window)
            return true;
    }
    return false;
}

QTime toTheSecond(const QTime& time)
{
    return QTime(time.hour(), time.minute(), time.second());
}

QString emptyListText()
{
    return GetLangMessage(QStringLiteral("ListIsEpmty"));
}

}  // namespace

TfrmDayInfo::TfrmDayInfo(FormOwner& forms) : Form("frmDayInfo", InformingFlags), forms_(forms)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedWidth(ClientWidth);
    move(644, 26);
    new CaptionBar(this);

    plToDo = section({"plToDo", "lbToDo", "sbToDo", "sgToDo"}, QStringLiteral("To do..."), 2, ToDoHeight);
    plSchedule = section({"plSchedule", "lbSchedule", "sbSchedule", "sgSchedule"}, QStringLiteral("Schedule..."), 2,
                         ScheduleHeight);
    plHolidays = section({"plHolidays", "lbHolidays", "sbHolidays", "sgHolidays"}, QStringLiteral("Holidays..."), 1,
                         HolidaysHeight);
    lbToDo = plToDo->title;
    sbToDo = plToDo->toggle;
    sgToDo = plToDo->grid;
    lbSchedule = plSchedule->title;
    sbSchedule = plSchedule->toggle;
    sgSchedule = plSchedule->grid;
    lbHolidays = plHolidays->title;
    sbHolidays = plHolidays->toggle;
    sgHolidays = plHolidays->grid;

    sgToDo->setDesignWidths({50, 149});
    sgHolidays->setDesignWidths({199});
    // The task and holiday sections grow with their rows, and scroll only where the screen has
    // no room for them; the plan scrolls its 48 slots.
    for (DayGrid* list : {sgToDo, sgHolidays})
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    sgSchedule->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont planFont(QStringLiteral("Arial"), 8);
    planFont.setItalic(true);
    sgSchedule->setFont(planFont);
    sgSchedule->setRows(QList<QStringList>(SlotsPerDay));
    sgSchedule->setDesignWidths({37, 152});
    sgToDo->setRows({{QString(), emptyListText()}});
    sgToDo->drawCell = [this](QPainter& painter, const QRect& cell, int row, int column) {
        sgToDoDrawCell(painter, cell, row, column);
    };
    sgSchedule->drawCell = [this](QPainter& painter, const QRect& cell, int row, int column) {
        sgScheduleDrawCell(painter, cell, row, column);
    };
    connect(sgToDo, &DayGrid::gridDoubleClicked, this, [this] { openWhole([this] { forms_.show<TfrmToDoList>(); }); });
    // The schedule opens on the shown day, with the plan clicked (or the slot) in view.
    connect(sgSchedule, &DayGrid::gridDoubleClicked, this, [this](int row) {
        const QDate day = ShownDay;
        openWhole([this, day, row] { forms_.window<TfrmSchedule>().ShowDay(day, row); });
    });
    connect(sgHolidays, &DayGrid::gridDoubleClicked, this, [this] { openWhole([this] { forms_.show<TfrmHolidayList>(); }); });

    MonthCalendar = CreateComponent<QCalendarWidget>(this, "MonthCalendar", CalendarDesign);
    MonthCalendar->setFirstDayOfWeek(QLocale().firstDayOfWeek());
    MonthCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    MonthCalendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    // The day names share the small calendar's width with nothing to spare.
    QTextCharFormat dayNames = MonthCalendar->headerTextFormat();
    dayNames.setFontPointSize(7);
    MonthCalendar->setHeaderTextFormat(dayNames);
    connect(MonthCalendar, &QCalendarWidget::clicked, this, &TfrmDayInfo::MonthCalendarNumberClick);

    tmrHide = Named<QTimer>("tmrHide", this);
    tmrHide->setInterval(DesignHideMs);
    connect(tmrHide, &QTimer::timeout, this, &TfrmDayInfo::tmrHideTimer);

    setHelpContext(hcDayOverview);
    WindowState::keepOffTaskbarAndPager(this);
    // Whether the mouse has left it is decided by where the window really is.
    WindowState::keepPositionTrue(this);
    PlaceWindow(std::nullopt);
}

DaySection* TfrmDayInfo::section(const DaySection::Names& names, const QString& caption, int columns,
                                 int designHeight)
{
    auto* panel = new DaySection(this, names, caption, columns, designHeight);
    connect(panel->toggle, &QToolButton::clicked, this, [this, panel] { sbToDoClick(*panel); });
    return panel;
}

void TfrmDayInfo::FormShow()
{
    sgToDo->clearSelection();
    sgHolidays->clearSelection();
    sgSchedule->setCurrentCell(0, 0);
    const QDate today = SystemClock::now().date();
    MonthCalendar->setSelectedDate(today);
    MonthCalendar->setCurrentPage(today.year(), today.month());
    ShownDay = today;
    RefreshDay(std::nullopt);
}

void TfrmDayInfo::FormClose()
{
    tmrHide->stop();
}

void TfrmDayInfo::RefreshDay(std::optional<KeptEdge> kept)
{
    const QDate day = MonthCalendar->selectedDate();
    setWindowTitle(QLocale().toString(day, LocaleFormats::longDateFormat()));
    FillToDoDayList(day);
    FillHolidayDayList(day);
    FillDayPlan(day);
    plToDo->fitRows();
    plHolidays->fitRows();
    PlaceWindow(kept);
}

void TfrmDayInfo::FillToDoDayList(const QDate& day)
{
    const QList<DayTask> tasks = ReadDayTasks(forms_.dataModule().connVO, DateTime::fromDate(day));
    QList<QStringList> rows;
    QList<QTime> times;
    for (const DayTask& task : tasks) {
        const QTime time = toTheSecond(DateTime::toTime(task.showDT));
        // The plan's times beside it are in the short format: one format in one window.
        rows.append({QLocale().toString(time, LocaleFormats::shortTimeFormat()), task.title});
        times.append(time);
    }
    if (rows.isEmpty())
        rows.append({QString(), emptyListText()});
    taskTimes_ = times;
    sgToDo->setRows(rows);
}

void TfrmDayInfo::FillHolidayDayList(const QDate& day)
{
    const QStringList titles = ReadDayHolidays(forms_.dataModule().connVO, DateTime::fromDate(day));
    QList<QStringList> rows;
    for (const QString& title : titles)
        rows.append({title});
    for (const QString& birthday : ReadDayBirthdays(forms_.dataModule().connVO, day, GetLangMessage))
        rows.append({birthday});
    if (rows.isEmpty())
        rows.append({emptyListText()});
    sgHolidays->setRows(rows);
}

void TfrmDayInfo::FillDayPlan(const QDate& day)
{
    const DayPlan plan = ReadDayPlan(forms_.dataModule().connVO, DateTime::fromDate(day));
    QList<QStringList> rows;
    for (int slot = 0; slot < SlotsPerDay; ++slot) {
        const PlanSlot& planSlot = plan[slot];
        rows.append({QLocale().toString(planSlot.time, LocaleFormats::shortTimeFormat()), planSlot.title});
        SlotMarks[slot] = planSlot.mark;
    }
    sgSchedule->setRows(rows);
    // The slot of the present time, whatever day is shown, with up to five later slots below.
    if (sgSchedule->selectionModel()->hasSelection()) {
        const int now = std::min(SlotsPerDay - 1,
                                 SystemClock::now().time().msecsSinceStartOfDay() / (SecondsPerSlot * 1000));
        for (const int row : {0, std::min(SlotsPerDay - 1, now + 5), now}) {
            sgSchedule->setCurrentCell(row, 0);
            sgSchedule->scrollTo(sgSchedule->model()->index(row, 0), QAbstractItemView::EnsureVisible);
        }
    }
    sgSchedule->viewport()->update();
}

void TfrmDayInfo::PlaceWindow(std::optional<KeptEdge> kept)
{
    const int fixedParts = CaptionBar::Height + CalendarGap + MonthCalendar->height() + CalendarBottom;
    const int wanted = fixedParts + plToDo->wantedHeight() + plSchedule->wantedHeight() + plHolidays->wantedHeight();
    const DayInfoSurroundings around{forms_.ClockViewMode(), forms_.ClockGeometry(), Screen::geometry(),
                                     Screen::availableGeometry()};
    const QRect frame = kept && isVisible() ? ResizeDayInfo(geometry(), wanted, *kept, around)
                                            : PlaceDayInfo(geometry(), wanted, around);
    fitSections(frame.height());
    setFixedHeight(frame.height());
    move(frame.topLeft());
    layoutSections();
}

void TfrmDayInfo::fitSections(int windowHeight)
{
    int missing = CaptionBar::Height + CalendarGap + MonthCalendar->height() + CalendarBottom - windowHeight;
    for (DaySection* panel : {plToDo, plSchedule, plHolidays})
        missing += panel->wantedHeight();
    // The tasks give way first, then the holidays, then the plan.
    for (DaySection* panel : {plToDo, plHolidays, plSchedule}) {
        const int given = std::clamp(missing, 0, panel->wantedHeight() - panel->smallestHeight());
        panel->resize(width(), panel->wantedHeight() - given);
        missing -= given;
    }
}

void TfrmDayInfo::layoutSections()
{
    int top = CaptionBar::Height;
    for (DaySection* panel : {plToDo, plSchedule, plHolidays}) {
        panel->move(0, top);
        top += panel->height();
    }
    MonthCalendar->move(MonthCalendar->x(), height() - CalendarBottom - MonthCalendar->height());
}

void TfrmDayInfo::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    layoutSections();
}

// The toggle button stays under the mouse: the sections above it do not move.
void TfrmDayInfo::sbToDoClick(DaySection& panel)
{
    panel.toggleCollapsed();
    PlaceWindow(KeptEdge::Top);
}

// The calendar stays under the mouse, whatever the new day's sections need.
void TfrmDayInfo::MonthCalendarNumberClick(const QDate& date)
{
    if (date == ShownDay)
        return;
    ShownDay = date;
    RefreshDay(KeptEdge::Bottom);
}

bool TfrmDayInfo::TaskTimePassed(int row) const
{
    if (row < 0 || row >= taskTimes_.size())
        return false;
    return SystemClock::now() >= QDateTime(MonthCalendar->selectedDate(), taskTimes_[row]);
}

void TfrmDayInfo::sgToDoDrawCell(QPainter& painter, const QRect& cell, int row, int column)
{
    const QTableWidgetItem* time = sgToDo->item(row, column);
    if (column != 0 || !time || time->text().trimmed().isEmpty() || !TaskTimePassed(row))
        return;
    const QFontMetrics metrics = sgToDo->fontMetrics();
    const int bottom = cell.y() + cell.height();
    const int y = bottom - 2 - metrics.height() / 2;
    painter.save();
    painter.setPen(sgToDo->palette().color(QPalette::Text));
    painter.drawLine(cell.x() + 2, y, cell.x() + 4 + metrics.horizontalAdvance(time->text()), y);
    painter.restore();
}

void TfrmDayInfo::sgScheduleDrawCell(QPainter& painter, const QRect& cell, int row, int column)
{
    DrawPlanFrame(painter, cell, SlotMarks[row], column == 0 ? FrameSides::Left : FrameSides::Right);
}

void TfrmDayInfo::enterEvent(QEnterEvent*)
{
    tmrHide->stop();
}

// A leave notice also comes when a tooltip, a popup of a control or another window appears under
// the mouse: only a mouse that is really outside starts the hide.
void TfrmDayInfo::leaveEvent(QEvent*)
{
    if (!mouseWithin())
        startHideTimer(DayOverviewHideAfterOverviewMs);
}

bool TfrmDayInfo::mouseWithin() const
{
    return WindowState::pointerOver(this) || popupOf(this, QApplication::activePopupWidget());
}

// A hide started by the clock, or by a leave notice that came in error, finds the mouse resting
// inside: the window stays, and leaving it later starts the hide anew.
void TfrmDayInfo::tmrHideTimer()
{
    tmrHide->stop();
    if (!mouseWithin())
        hide();
}

bool TfrmDayInfo::isOverviewVisible() const
{
    return isVisible();
}

void TfrmDayInfo::showOverview()
{
    if (isVisible()) {
        raise();
        return;
    }
    setPopup(false);
    show();
}

void TfrmDayInfo::showAsPopup()
{
    if (isVisible())
        hide();
    setPopup(true);
    show();
}

void TfrmDayInfo::hideOverview()
{
    hide();
}

// Changed only while hidden: the window is made anew with the other kind.
void TfrmDayInfo::setPopup(bool popup)
{
    if (popup == popup_)
        return;
    popup_ = popup;
    setWindowFlags(popup ? PopupFlags : InformingFlags);
    setAttribute(Qt::WA_ShowWithoutActivating, !popup);
    setAttribute(Qt::WA_NoMouseReplay, popup);
}

void TfrmDayInfo::openWhole(const std::function<void()>& open)
{
    if (popup_)
        hide();
    open();
}

void TfrmDayInfo::startHideTimer(int intervalMs)
{
    tmrHide->setInterval(intervalMs);
    tmrHide->start();
}
