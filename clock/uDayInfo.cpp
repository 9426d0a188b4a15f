#include "clock/uDayInfo.h"

#include "app/Codes.h"
#include "app/Forms.h"
#include "clock/DayGrid.h"
#include "clock/DayInfoPlacement.h"
#include "clock/DayLists.h"
#include "data/uDataModule.h"
#include "lang/uLanguages.h"
#include "platform/CaptionBar.h"
#include "platform/Components.h"
#include "platform/DateTime.h"
#include "platform/LocaleFormats.h"
#include "platform/Screen.h"
#include "platform/SystemClock.h"
#include "platform/WindowState.h"
#include "schedule/PlanFrame.h"

#include <QCalendarWidget>
#include <QCursor>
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

// The place of the cursor counts as inside the rectangle with its right and bottom edges.
bool within(const QRect& area, const QPoint& point)
{
    return point.x() >= area.x() && point.x() <= area.x() + area.width() && point.y() >= area.y() &&
           point.y() <= area.y() + area.height();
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

TfrmDayInfo::TfrmDayInfo(Forms& forms)
    // It only informs: it never takes the keyboard focus from the application the user types in,
    // and it stays beside the clock, above other windows. Its own caption bar carries the day:
    // a window manager's frame would add caption buttons.
    : Form("frmDayInfo", Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      forms_(forms)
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
    // The task and holiday sections grow with their rows; the plan scrolls its 48 slots.
    for (DayGrid* list : {sgToDo, sgHolidays})
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
    connect(sgToDo, &DayGrid::gridDoubleClicked, this, [this] { forms_.ShowToDoList(); });
    connect(sgSchedule, &DayGrid::gridDoubleClicked, this, [this] { forms_.ShowSchedule(); });
    connect(sgHolidays, &DayGrid::gridDoubleClicked, this, [this] { forms_.ShowHolidayList(); });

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
    PlaceWindow();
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
    RefreshDay();
}

void TfrmDayInfo::FormClose()
{
    tmrHide->stop();
}

void TfrmDayInfo::RefreshDay()
{
    const QDate day = MonthCalendar->selectedDate();
    setWindowTitle(QLocale().toString(day, LocaleFormats::longDateFormat()));
    FillToDoDayList(day);
    FillHolidayDayList(day);
    FillDayPlan(day);
    plToDo->fitRows();
    plHolidays->fitRows();
    PlaceWindow();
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

void TfrmDayInfo::PlaceWindow()
{
    const int sections = plToDo->height() + plSchedule->height() + plHolidays->height();
    setFixedHeight(CaptionBar::Height + sections + CalendarGap + MonthCalendar->height() + CalendarBottom);
    const DayInfoSurroundings around{forms_.ClockViewMode(), forms_.ClockGeometry(), Screen::geometry(),
                                     Screen::availableGeometry()};
    move(PlaceDayInfo(geometry(), around));
}

void TfrmDayInfo::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    int top = CaptionBar::Height;
    for (DaySection* panel : {plToDo, plSchedule, plHolidays}) {
        panel->move(0, top);
        top += panel->height();
    }
    MonthCalendar->move(MonthCalendar->x(), height() - CalendarBottom - MonthCalendar->height());
}

void TfrmDayInfo::sbToDoClick(DaySection& panel)
{
    panel.toggleCollapsed();
    PlaceWindow();
}

void TfrmDayInfo::MonthCalendarNumberClick(const QDate& date)
{
    if (date == ShownDay)
        return;
    ShownDay = date;
    RefreshDay();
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

void TfrmDayInfo::leaveEvent(QEvent*)
{
    MouseLeft(QCursor::pos());
}

void TfrmDayInfo::MouseLeft(const QPoint& cursor)
{
    // The mouse went onto one of the window's own controls, or one of their popups.
    if (within(geometry(), cursor))
        return;
    startHideTimer(DayOverviewHideAfterOverviewMs);
}

void TfrmDayInfo::tmrHideTimer()
{
    tmrHide->stop();
    hide();
}

bool TfrmDayInfo::isOverviewVisible() const
{
    return isVisible();
}

void TfrmDayInfo::showOverview()
{
    if (isVisible())
        raise();
    else
        show();
}

void TfrmDayInfo::hideOverview()
{
    hide();
}

void TfrmDayInfo::startHideTimer(int intervalMs)
{
    tmrHide->setInterval(intervalMs);
    tmrHide->start();
}
