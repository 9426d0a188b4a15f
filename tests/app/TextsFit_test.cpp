#include "app/Forms.h"
#include "clock/uAbout.h"
#include "clock/uMain.h"
#include "core/DateTime.h"
#include "data/uDataModule.h"
#include "database/Query.h"
#include "draw/SelectedRowDelegate.h"
#include "lang/uLanguages.h"
#include "reminders/ReminderWindows.h"
#include "reminders/uMissedReminders.h"
#include "reminders/uToDo.h"
#include "settings/uSettings.h"
#include "holidays/HolidayRow.h"
#include "holidays/uNewHoliday.h"
#include "tasks/uNewToDo.h"
#include "tests/support/ProgramFolderFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ShippedLanguage.h"
#include "windowkit/Form.h"
#include "exchange/ItemBridge.h"
#include "exchange/ProgramContext.h"
#include "transfer/uExport.h"
#include "transfer/uImport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QStackedWidget>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QToolButton>

#include <string>
#include <tuple>
#include <vector>

namespace {

// Every window of the program, in every shipped language and a few regional formats, shows
// its texts whole: each label, button, check box, radio button and combo item fits its
// control, each list cell of typical rows fits its column. Windows are found as the program's
// forms among the top-level widgets, their components by kind, so a new window is checked as
// soon as it is made.

// Language file and locale of the regional formats.
using Case = std::tuple<std::string, std::string>;

class TextsFit : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        for (const char* shipped : {"Languages", "Skins", "Images", "Help"})
            folder.copyShipped(QString::fromLatin1(shipped));
        CurrentLanguage = QString::fromStdString(std::get<0>(GetParam()));
        QLocale::setDefault(QLocale(QString::fromStdString(std::get<1>(GetParam()))));
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::system());
        qApp->setStyleSheet(QString());
    }

    void execute(const QString& statement, std::initializer_list<std::pair<const char*, QVariant>> params)
    {
        Query query(dm.connVO);
        query.add(statement);
        for (const auto& [name, value] : params)
            query.param(QString::fromLatin1(name))
                .setType(value.typeId() == QMetaType::Double ? ::ParamType::DateTime
                         : value.typeId() == QMetaType::Int  ? ::ParamType::Integer
                                                             : ::ParamType::Text)
                .setValue(value);
        query.execSQL();
    }

    // Rows with typical long values in every list: two-digit days and hours, long names.
    void insertFixtureRows()
    {
        const QString task = QStringLiteral(
            "INSERT INTO ToDo (MesType, FirstDT, ShowDT, Title, Comment, PeriodInt, PeriodType, ElapseInt, ElapseType) "
            "VALUES (:MesType, :DT, :DT, :Title, '', :PeriodInt, :PeriodType, :ElapseInt, :ElapseType)");
        const double late = DateTime::encode(QDate(2026, 12, 28), QTime(18, 23, 45));
        execute(task, {{"MesType", 0}, {"DT", late}, {"Title", QStringLiteral("Renew the car insurance policy")},
                       {"PeriodInt", 12}, {"PeriodType", 5}, {"ElapseInt", 45}, {"ElapseType", 1}});
        execute(task, {{"MesType", 3}, {"DT", late + 1}, {"Title", QStringLiteral("Back up the photo archive")},
                       {"PeriodInt", 0}, {"PeriodType", 0}, {"ElapseInt", 12}, {"ElapseType", 2}});
        const double holiday = DateTime::fromDate(QDate(2025, 12, 28));
        execute(task, {{"MesType", 2}, {"DT", holiday}, {"Title", QStringLiteral("Grandmother's birthday")},
                       {"PeriodInt", 0}, {"PeriodType", 0}, {"ElapseInt", 14}, {"ElapseType", 3}});
        execute(QStringLiteral("INSERT INTO AddressBook (FirstName, LastName) VALUES (:FirstName, :LastName)"),
                {{"FirstName", QStringLiteral("Alexandra")}, {"LastName", QStringLiteral("Schwarzenberger")}});
    }

    ProgramFolderFixture folder;
    ScriptedDialogs dialogs;
    TDataModule1 dm;
    Forms forms{dm};
};

class Misfits {
public:
    explicit Misfits(const QWidget& window) : window_(window.objectName().toStdString()) {}

    void check(const QWidget& component, const QString& text, int needed, int available, const char* measure)
    {
        if (needed <= available)
            return;
        ADD_FAILURE() << window_ << " " << component.objectName().toStdString() << " \"" << text.toStdString()
                      << "\": needs " << measure << " " << needed << ", has " << available;
    }

private:
    std::string window_;
};

// A component the window shows, not a part of a composite control (a combo's list, a date
// edit's calendar) nor of another window.
bool ShownComponent(const QWidget* widget, const QWidget* window)
{
    if (widget->window() != window || !widget->isVisibleTo(window))
        return false;
    for (const QWidget* part = widget->parentWidget(); part != window; part = part->parentWidget()) {
        if (qobject_cast<const QComboBox*>(part) || qobject_cast<const QAbstractSpinBox*>(part) ||
            qobject_cast<const QCalendarWidget*>(part))
            return false;
    }
    return true;
}

void CheckLabel(Misfits& misfits, const QLabel& label)
{
    if (label.text().isEmpty())
        return;
    // A label that wraps by design may grow only downwards.
    if (label.wordWrap())
        misfits.check(label, label.text(), label.heightForWidth(label.width()), label.height(), "height");
    else
        misfits.check(label, label.text(), label.sizeHint().width(), label.width(), "width");
}

void CheckButton(Misfits& misfits, const QAbstractButton& button)
{
    const auto* tool = qobject_cast<const QToolButton*>(&button);
    if (button.text().isEmpty() || (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly))
        return;
    misfits.check(button, button.text(), button.sizeHint().width(), button.width(), "width");
}

// Each item as the closed combo shows it: its text within the style's frame and arrow.
void CheckComboItems(Misfits& misfits, const QComboBox& combo)
{
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    const QFontMetrics metrics = combo.fontMetrics();
    for (int i = 0; i < combo.count(); ++i) {
        const QString item = combo.itemText(i);
        const QSize text(metrics.horizontalAdvance(item), metrics.height());
        const QSize needed = combo.style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, &combo);
        misfits.check(combo, item, needed.width(), combo.width(), "width");
    }
}

// Every cell of every row in its column, as the delegate paints it; the list grids paint their
// selected row bold. The column titles fit too, and every column lies inside the list.
void CheckListCells(Misfits& misfits, const QAbstractItemView& view)
{
    const QAbstractItemModel* model = view.model();
    if (!model)
        return;
    const auto* table = qobject_cast<const QTableView*>(&view);
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.state |= QStyle::State_Selected;
    option.font = view.font();
    option.font.setBold(qobject_cast<const SelectedRowDelegate*>(view.itemDelegate()) != nullptr);
    option.fontMetrics = QFontMetrics(option.font);
    option.widget = &view;
    for (int column = 0; column < model->columnCount(view.rootIndex()); ++column) {
        if (table && table->isColumnHidden(column))
            continue;
        const int width = table ? table->columnWidth(column) - (table->showGrid() ? 1 : 0) : view.viewport()->width();
        for (int row = 0; row < model->rowCount(view.rootIndex()); ++row) {
            const QModelIndex index = model->index(row, column, view.rootIndex());
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            const int needed = view.itemDelegateForIndex(index)->sizeHint(option, index).width();
            misfits.check(view, text, needed, width, "width");
        }
        if (!table)
            continue;
        const QHeaderView* header = table->horizontalHeader();
        const QString title = model->headerData(column, Qt::Horizontal).toString();
        if (header->isVisible() && !title.isEmpty())
            misfits.check(view, title, header->sectionSizeHint(column), header->sectionSize(column), "width");
        misfits.check(view, QStringLiteral("column %1").arg(column),
                      table->columnViewportPosition(column) + table->columnWidth(column), table->viewport()->width(),
                      "the right edge");
    }
}

// The components the window shows within `within` (the window or one of its pages).
void CheckShownComponents(Misfits& misfits, const QWidget& window, const QWidget& within)
{
    for (const QWidget* widget : within.findChildren<QWidget*>()) {
        if (!ShownComponent(widget, &window))
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            CheckLabel(misfits, *label);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            CheckButton(misfits, *button);
        else if (const auto* combo = qobject_cast<const QComboBox*>(widget))
            CheckComboItems(misfits, *combo);
        else if (const auto* view = qobject_cast<const QAbstractItemView*>(widget);
                 view && !qobject_cast<const QHeaderView*>(view))
            CheckListCells(misfits, *view);
    }
}

// The shown window, and each page of its page containers in turn, laid out as it is shown.
void CheckWindow(QWidget& window)
{
    Misfits misfits(window);
    CheckShownComponents(misfits, window, window);
    for (QStackedWidget* pages : window.findChildren<QStackedWidget*>()) {
        const int shown = pages->currentIndex();
        for (int page = 0; page < pages->count(); ++page) {
            if (page == shown)
                continue;
            pages->setCurrentIndex(page);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            CheckShownComponents(misfits, window, *pages->widget(page));
        }
        pages->setCurrentIndex(shown);
    }
}

TEST_P(TextsFit, EveryWindowShowsItsTextsWhole)
{
    insertFixtureRows();
    TfrmClock& clock = forms.CreateClock();
    ASSERT_FALSE(clock.TerminationRequested());
    TranslateAllForms();
    // The other windows, each made and translated as its first use makes it.
    for (const Forms::Registered& registered : Forms::Registry()) {
        if (registered.make)
            forms.made(registered.type);
    }
    clock.Settings();
    ReminderWindows reminders(dm);
    TfrmToDo& reminder = reminders.ShowReminder(
        {{1, QStringLiteral("Ask the landlord about the heating bill and the repairs of the balcony door"),
          QStringLiteral("Bring the receipts."), DateTime::encode(QDate(2026, 9, 30), QTime(18, 23, 45))},
         GetLangMessage(QStringLiteral("RegularTask"))});
    reminder.ShowMissed(12, DateTime::encode(QDate(2026, 9, 28), QTime(18, 23, 45)));
    TfrmMissedReminders missedList;
    Announcement missed{{2, QStringLiteral("Water the plants on the balcony"), {},
                         DateTime::encode(QDate(2026, 9, 30), QTime(18, 23, 45))},
                        GetLangMessage(QStringLiteral("RegularTask"))};
    missed.missed = 12;
    missedList.Add(std::span(&missed, 1));
    // Made for one showing, so not among the long-lived windows.
    TfrmAbout about;
    ItemBridge bridge(dm.connVO, dm.stores, ProgramCalendarContext);
    TfrmImport importWindow(bridge);
    // The task editor on a task that repeats by an imported rule, with its note.
    const std::optional<qint64> keptRule = bridge.saveCalendarText(
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Other//EN\r\nBEGIN:VTODO\r\nUID:kept@other.example\r\n"
        "DTSTAMP:20260901T080000Z\r\nSUMMARY:Gym\r\nDUE:20261005T170000Z\r\nRRULE:FREQ=WEEKLY;BYDAY=MO,WE\r\n"
        "END:VTODO\r\nEND:VCALENDAR\r\n",
        ChangeOrigin::Import).rowId;
    ASSERT_TRUE(keptRule);
    forms.window<TfrmCreateToDo>().OpenTask(static_cast<qint32>(*keptRule));
    EXPECT_FALSE(forms.window<TfrmCreateToDo>().lbKeptRepeat->text().isEmpty());
    // The holiday editor on a holiday that repeats by an imported rule, its date changed: the
    // longer of its notes.
    const std::optional<qint64> keptHoliday = bridge.saveCalendarText(
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Other//EN\r\nBEGIN:VEVENT\r\nUID:thanks@other.example\r\n"
        "DTSTAMP:20200101T000000Z\r\nSUMMARY:Thanksgiving\r\nDTSTART;VALUE=DATE:20201126\r\n"
        "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=4TH\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
        ChangeOrigin::Import).rowId;
    ASSERT_TRUE(keptHoliday);
    HolidayRow holiday;
    holiday.tdid = static_cast<qint32>(*keptHoliday);
    holiday.firstDT = DateTime::fromDate(QDate(2020, 11, 26));
    holiday.title = QStringLiteral("Thanksgiving");
    TfrmNewHoliday& holidayEditor = forms.window<TfrmNewHoliday>();
    holidayEditor.EditHoliday(holiday);
    holidayEditor.dtpToDoDate->setDate(holidayEditor.dtpToDoDate->date().addDays(1));
    EXPECT_EQ(holidayEditor.lbKeptDate->text(), GetLangMessage(QStringLiteral("KeptDateReplaced")));
    // The reminder of an imported appointment, with the caption of its start.
    TfrmToDo& appointment = reminders.ShowReminder(
        {{3, QStringLiteral("Team"), {}, DateTime::encode(QDate(2026, 9, 30), QTime(13, 50)),
          KeptItemTime{KeptItemTime::Appointment, DateTime::encode(QDate(2026, 9, 30), QTime(14, 0))}},
         GetLangMessage(QStringLiteral("Appointment"))});
    EXPECT_EQ(appointment.lblTaskTime->text(), GetLangMessage(QStringLiteral("ReminderStarts")));
    TfrmExport exportWindow;

    int checked = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!qobject_cast<Form*>(window))
            continue;
        SCOPED_TRACE(window->objectName().toStdString());
        // Shown, so that list windows read their rows and layouts give their sizes.
        window->show();
        CheckWindow(*window);
        ++checked;
    }
    EXPECT_GE(checked, 14);
}

INSTANTIATE_TEST_SUITE_P(Shipped, TextsFit,
                         ::testing::Combine(::testing::ValuesIn(ShippedLanguages()),
                                            ::testing::Values("C", "en_US", "de_DE")),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             return std::get<0>(param.param) + "_" + std::get<1>(param.param);
                         });

}  // namespace
