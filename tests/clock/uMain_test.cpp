/*
 * Tests the clock window TfrmClock from start to end. Each test gets a program folder that holds a
 * skin file and a white 96 x 96 face picture, scripted dialogs that record message boxes and
 * opened files, a data module and the Forms registry. It may change the folder and then builds the
 * clock with create(). The tests drive ticks through tmrTimeTimer, switch views, trigger menu
 * actions and send mouse events, then check geometry, masks, timers, dialogs and the settings
 * file. TearDown destroys the clock first, then resets the application style sheet and the default
 * locale, so no test leaks that global state into the next.
 */
#include "app/Forms.h"
#include "clock/uMain.h"
#include "holidays/uHolidaysList.h"
#include "holidays/uNewHoliday.h"
#include "schedule/uSchedule.h"
#include "settings/uSettings.h"
#include "tasks/uNewToDo.h"
#include "tasks/uToDoList.h"

#include "core/DateTime.h"
#include "core/SystemClock.h"
#include "data/uDataModule.h"
#include "database/Query.h"
#include "platform/Profile.h"
#include "platform/Screen.h"
#include "tests/support/ProgramFolderFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "windowkit/Help.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

class ClockWindowTest : public ::testing::Test {
protected:
    ProgramFolderFixture folder;
    ScriptedDialogs dialogs;
    TDataModule1 dataModule;
    Forms forms{dataModule};
    // Left empty until create(), so a test can remove or write files before the clock reads them.
    std::unique_ptr<TfrmClock> clock;

    void SetUp() override
    {
        // Only the file's presence matters to the start; the test that removes it expects the
        // start to be refused.
        folder.writeFile(QStringLiteral("Skins/Larkspur.skn"), "QMenu { border: 1px solid #406040; }");
        QImage face(96, 96, QImage::Format_RGB32);
        face.fill(Qt::white);
        QDir().mkpath(folder.filePath(QStringLiteral("Images")));
        // The face's 96 x 96 size is the clock size that the analog-view tests expect.
        ASSERT_TRUE(face.save(folder.filePath(QStringLiteral("Images/Analog_clock.jpg")), "JPG"));
    }
    void TearDown() override
    {
        clock.reset();
        qApp->setStyleSheet(QString());
        QLocale::setDefault(QLocale::c());
    }
    void create() { clock = std::make_unique<TfrmClock>(forms); }

    QSize freeClockSizeFor(const QString& text) const
    {
        const QFontMetrics metrics(clock->font());
        // The free-clock size rule the tests expect: text advance + 6 + HorisSpace wide, font
        // height + 1 + VertSpace high. With the starting spaces of 7 and 3, that is advance + 13
        // by height + 4.
        return QSize(metrics.horizontalAdvance(text) + 6 + clock->HorisSpace, metrics.height() + 1 + clock->VertSpace);
    }
    // findChild searches recursively, so this also finds actions inside submenus; it returns null
    // for an unknown name.
    QAction* item(const char* name) const { return clock->pmClockMenu->findChild<QAction*>(QString::fromLatin1(name)); }
};

TEST_F(ClockWindowTest, StartsAsTheRoundAnalogClockInTheTopLeftCorner)
{
    create();
    ASSERT_FALSE(clock->TerminationRequested());
    EXPECT_EQ(clock->objectName(), QStringLiteral("frmClock"));
    EXPECT_EQ(clock->windowTitle(), QStringLiteral("Larkspur Organizer"));
    const Qt::WindowFlags flags = clock->windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));

    EXPECT_EQ(clock->ViewMode, vmAnalogClock);
    EXPECT_EQ(clock->geometry(), QRect(0, 0, 96, 96));
    // The round mask is an ellipse one pixel larger in each direction than the 96 x 96 face.
    EXPECT_EQ(clock->windowHandle()->mask(), QRegion(0, 0, 97, 97, QRegion::Ellipse));
    EXPECT_TRUE(clock->isVisible());
    EXPECT_FALSE(clock->spTrayIcon1->isVisible());
    EXPECT_FALSE(clock->imgAnalogClock->pixmap().isNull());
    EXPECT_EQ(clock->VertSpace, 3);
    EXPECT_EQ(clock->HorisSpace, 7);
    EXPECT_EQ(clock->ClockColor(), RGBColor(186, 252, 191));
    EXPECT_TRUE(clock->tmrTime->isActive());
    EXPECT_EQ(clock->tmrTime->interval(), 1000);
    EXPECT_FALSE(clock->tmrDayInfoShow->isActive());
    EXPECT_EQ(Help::context(clock.get()), TfrmClock::HelpContext);
    // The global frmClock points at the live clock; the Exit test checks that destroying the clock
    // sets it back to null.
    EXPECT_EQ(frmClock, clock.get());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(ClockWindowTest, AMissingSkinIsRefusedBeforeTheClockShows)
{
    QFile::remove(folder.filePath(QStringLiteral("Skins/Larkspur.skn")));
    create();
    // A refused start leaves the window hidden and shows exactly one warning with an OK button.
    EXPECT_TRUE(clock->TerminationRequested());
    EXPECT_FALSE(clock->isVisible());
    ASSERT_EQ(dialogs.shown().size(), 1);
    const ScriptedDialogs::Shown& box = dialogs.shown().first();
    EXPECT_EQ(box.text, QStringLiteral("Erron on load application. Cannot find skin file\r\n"
                                       "Try to run application one time more or reinstall it."));
    EXPECT_EQ(box.icon, Dialogs::Icon::Warning);
    EXPECT_EQ(box.buttons, Dialogs::Buttons::Ok);
}

TEST_F(ClockWindowTest, AMissingFacePictureIsReportedAndTheClockStillStarts)
{
    QFile::remove(folder.filePath(QStringLiteral("Images/Analog_clock.jpg")));
    create();
    EXPECT_FALSE(clock->TerminationRequested());
    ASSERT_EQ(dialogs.shown().size(), 1);
    // Unlike a missing skin, a missing face only produces a message naming the file; size and mask
    // are still set.
    EXPECT_TRUE(dialogs.shown().first().text.contains(QStringLiteral("Analog_clock.jpg")));
    EXPECT_EQ(clock->size(), QSize(96, 96));
    EXPECT_FALSE(clock->windowHandle()->mask().isEmpty());
    EXPECT_TRUE(clock->isVisible());
}

TEST_F(ClockWindowTest, FromAnalogToFreeTheMaskGoesAndTheNextTickSizesToTheText)
{
    // The label must read hh:mm:ss whatever the default locale is, here Finnish.
    QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
    create();
    clock->SwitchToFreeClock();
    EXPECT_EQ(clock->ViewMode, vmFreeClock);
    EXPECT_TRUE(clock->windowHandle()->mask().isEmpty());
    EXPECT_TRUE(clock->imgAnalogClock->pixmap().isNull());

    // 09:05:07 checks the zero padding; 23:59:59 comes last, so the size check below must fit that
    // text.
    for (const QTime time : {QTime(9, 5, 7), QTime(23, 59, 59)}) {
        SystemClock::setNow(QDateTime(QDate(2025, 3, 14), time));
        // The tick is called directly with a fixed now instead of waiting for the one-second
        // timer.
        clock->tmrTimeTimer();
        EXPECT_EQ(clock->lbClock->text(), time.toString(QStringLiteral("hh:mm:ss")));
    }
    EXPECT_EQ(clock->size(), freeClockSizeFor(QStringLiteral("23:59:59")));
    // Growing to fit the text keeps the top-left corner where it was.
    EXPECT_EQ(clock->pos(), QPoint(0, 0));
}

TEST_F(ClockWindowTest, ChoosingTheViewInForceReloadsAndResizesNothing)
{
    create();
    // An equal cache key after switching proves that choosing the analog view again did not reload
    // the face.
    const qint64 face = clock->imgAnalogClock->pixmap().cacheKey();
    clock->resize(120, 120);
    clock->SwitchToAnalogClock();
    EXPECT_EQ(clock->imgAnalogClock->pixmap().cacheKey(), face);
    EXPECT_EQ(clock->size(), QSize(120, 120));

    clock->SwitchToFreeClock();
    clock->tmrTimeTimer();
    const QRect sized = clock->geometry();
    // A repeated switch to the free view, with no tick in between, must leave the size from the
    // last tick alone.
    clock->SwitchToFreeClock();
    EXPECT_EQ(clock->geometry(), sized);
}

TEST_F(ClockWindowTest, AFreeClockNearTheRightEdgeStaysAgainstItWhileItGrows)
{
    create();
    clock->SwitchToFreeClock();
    clock->tmrTimeTimer();
    const int screenRight = Screen::geometry().width();
    // A 10-pixel wider spacing makes the next tick grow the window.
    clock->HorisSpace += 10;
    const int grownWidth = freeClockSizeFor(clock->lbClock->text()).width();
    // After growing, the right edge would be 9 pixels short of the screen's edge.
    clock->move(screenRight - grownWidth - 9, 300);
    clock->tmrTimeTimer();
    // right() is inclusive, so right() + 1 is the first pixel past the window; the grow moved it 9
    // pixels right to touch the screen edge.
    EXPECT_EQ(clock->geometry().right() + 1, screenRight);
}

TEST_F(ClockWindowTest, ATickWithNothingDueRunsNoStatementAndADueOneScans)
{
    create();
    const double now = SystemClock::nowDays();
    dataModule.NextShowDT = now + DateTime::OneMinute;
    // statementCount counts the statements run on connVO, so an unchanged count proves a tick did
    // not touch the database.
    const quint64 before = dataModule.connVO.statementCount();
    // In every view mode, a tick with the next reminder a minute away must run no statement.
    for (const quint8 mode : {vmAnalogClock, vmFreeClock, vmSysTrayIcon}) {
        clock->ViewMode = mode;
        clock->tmrTimeTimer();
    }
    EXPECT_EQ(dataModule.connVO.statementCount(), before);

    // A moment already past makes the tick scan the reminders. On the empty table the scan finds
    // nothing due, clears NextShowDT and creates the reminder windows.
    dataModule.NextShowDT = now - DateTime::OneMinute;
    clock->tmrTimeTimer();
    EXPECT_GT(dataModule.connVO.statementCount(), before);
    EXPECT_EQ(dataModule.NextShowDT, NoNextShowDT) << "the empty table has nothing due";
    EXPECT_TRUE(clock->tmrTime->isActive());
    EXPECT_NE(clock->reminderWindows, nullptr);
}

TEST_F(ClockWindowTest, WithoutASystemTrayTheTrayViewKeepsTheClockShownAndSaysSoOnce)
{
    // The fallback under test happens only where no tray exists.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        GTEST_SKIP() << "this desktop has a system tray";
    create();
    clock->SwitchToFreeClock();
    clock->SwitchToTrayIcon();
    clock->SwitchToFreeClock();
    // Two attempts at the tray view yield a single message, and each time the clock falls back to
    // the analog view.
    clock->SwitchToTrayIcon();
    EXPECT_EQ(clock->ViewMode, vmAnalogClock);
    EXPECT_TRUE(clock->isVisible());
    EXPECT_EQ(dialogs.shown().size(), 1);
}

// The user chose the tray view on a desktop that has none: the clock is shown as promised.
TEST_F(ClockWindowTest, AStoredTrayViewWithoutATrayStartsAsTheShownAnalogClock)
{
    if (QSystemTrayIcon::isSystemTrayAvailable())
        GTEST_SKIP() << "this desktop has a system tray";
    // Sets the stored view in the [General] section before the clock reads its settings.
    folder.writeFile(QStringLiteral("L_Organizer.ini"), "[General]\nProgramView=1\n");
    create();
    EXPECT_EQ(clock->ViewMode, vmAnalogClock);
    EXPECT_TRUE(clock->isVisible());
    EXPECT_FALSE(clock->spTrayIcon1->isVisible());
    // The settings form's radio button follows the view actually used, not the stored one.
    EXPECT_TRUE(clock->Settings().rbAnalogClock->isChecked());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown().first().text.contains(QStringLiteral("stays on the screen")));
}

TEST_F(ClockWindowTest, TheMenuHoldsEveryItemInOrder)
{
    create();
    QStringList names;
    for (QAction* action : clock->pmClockMenu->actions())
        names << action->objectName();
    // The order includes the separators N1 and N2, so a moved or dropped separator fails this
    // check.
    EXPECT_EQ(names, QStringList({"miCreate", "miView", "miAddresBook", "N1", "miImport", "miExport", "N2", "miSetting", "miHelp", "miAbout",
                                  "miEmpty", "miExit"}));
    const auto submenuNames = [](QAction* action) {
        QStringList result;
        for (QAction* sub : action->menu()->actions())
            result << sub->objectName();
        return result;
    };
    EXPECT_EQ(submenuNames(item("miCreate")), QStringList({"miToDo", "miHoliday"}));
    EXPECT_EQ(submenuNames(item("miView")), QStringList({"miViewToDoList", "miSchedule", "Holydayslist1"}));
    EXPECT_TRUE(item("N1")->isSeparator());
    EXPECT_EQ(item("miAbout")->text(), QStringLiteral("About..."));
    // The tray icon shares the clock's menu instead of having its own.
    EXPECT_EQ(clock->spTrayIcon1->contextMenu(), clock->pmClockMenu);

    for (const char* enabled : {"miToDo", "miHoliday", "miViewToDoList", "miSchedule", "Holydayslist1", "miAddresBook",
                                "miSetting", "miHelp", "miAbout", "miExit"})
        EXPECT_TRUE(item(enabled)->isEnabled()) << enabled;
}

TEST_F(ClockWindowTest, CreateAndViewItemsOpenTheirWindows)
{
    create();
    // Each case holds a menu item, the window it must open, and that window's expected size and
    // caption.
    const struct {
        const char* item;
        QWidget& window;
        QSize size;
        QString caption;
    } cases[] = {
        {"miToDo", forms.window<TfrmCreateToDo>(), {309, 370}, QStringLiteral("NewToDo...")},
        {"miViewToDoList", forms.window<TfrmToDoList>(), {519, 308}, QStringLiteral("To do list")},
        {"miSchedule", forms.window<TfrmSchedule>(), {440, 333}, QStringLiteral("Schedule")},
        {"miHoliday", forms.window<TfrmNewHoliday>(), {238, 263}, QStringLiteral("NewHoliday...")},
        {"Holydayslist1", forms.window<TfrmHolidayList>(), {263, 438}, QStringLiteral("Holidays list")},
    };
    for (const auto& c : cases) {
        item(c.item)->trigger();
        EXPECT_TRUE(c.window.isVisible()) << c.item;
        EXPECT_EQ(c.window.size(), c.size) << c.item;
        EXPECT_EQ(c.window.windowTitle(), c.caption) << c.item;
    }
    // The editors open for a new row.
    EXPECT_EQ(forms.window<TfrmCreateToDo>().tag(), 0);
    EXPECT_EQ(forms.window<TfrmNewHoliday>().tag(), 0);
}

TEST_F(ClockWindowTest, ExitClosesTheClockAndItsEndAsksForTheShortSave)
{
    create();
    const QString ini = folder.filePath(QStringLiteral("L_Organizer.ini"));
    const auto storedPosition = [&ini] {
        // -1 as the default tells a missing key apart from a stored 0.
        return QPoint(Profile::readInt(ini, QStringLiteral("Clock"), QStringLiteral("Left"), -1),
                      Profile::readInt(ini, QStringLiteral("Clock"), QStringLiteral("Top"), -1));
    };
    // Counts the clock's closed signals, which Exit must emit exactly once.
    QSignalSpy closed(clock.get(), &TfrmClock::closed);
    item("miExit")->trigger();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(clock->isVisible());
    clock->move(210, 120);
    // Ending the session stores the view as vmAnalogClock + 1 and the current position.
    clock->QueryEndSession();
    EXPECT_EQ(Profile::readInt(ini, QStringLiteral("General"), QStringLiteral("ProgramView"), 0), vmAnalogClock + 1);
    EXPECT_EQ(storedPosition(), QPoint(210, 120));
    clock->move(330, 240);
    // Destroying the clock stores the position again, so the later move to 330, 240 replaces 210,
    // 120.
    clock.reset();
    EXPECT_EQ(storedPosition(), QPoint(330, 240));
    EXPECT_EQ(frmClock, nullptr);
}

// A settings file that cannot be written (a link to a file of the kernel's, which not even root
// may write) or that turned into a folder while the program ran is reported once when the
// program ends, which then goes on as usual: in a message box at Exit, on standard error once
// the session ends or SIGTERM came, where a box would hold up the end.
TEST_F(ClockWindowTest, ASettingsFileThatCannotBeWrittenAtTheEndIsReportedOnce)
{
    const QString ini = folder.filePath(QStringLiteral("L_Organizer.ini"));
    // Two ways to make the settings file unwritable: a symbolic link to /proc/version, and a
    // folder with the file's name.
    const std::function<void()> spoilers[] = {
        [&] { ASSERT_TRUE(QFile::link(QStringLiteral("/proc/version"), ini)); },
        [&] { ASSERT_TRUE(QDir().mkdir(ini)); },
    };
    for (const auto& spoil : spoilers) {
        for (const bool sessionEnding : {false, true}) {
            SCOPED_TRACE(sessionEnding);
            create();
            // The file is spoiled only after the clock has started normally, so the failure
            // happens at the end.
            spoil();
            // Drops any message from the start so that only reports from the end are counted.
            dialogs.clear();
            ::testing::internal::CaptureStderr();
            if (sessionEnding)
                clock->QueryEndSession();
            clock.reset();
            const QString said = QString::fromStdString(::testing::internal::GetCapturedStderr());
            EXPECT_EQ(dialogs.shown().size(), sessionEnding ? 0 : 1);
            // Counting the path's occurrences makes sure the report on standard error appears
            // exactly once.
            EXPECT_EQ(said.count(ini), sessionEnding ? 1 : 0) << said.toStdString();
            if (!sessionEnding && !dialogs.shown().isEmpty()) {
                EXPECT_TRUE(dialogs.shown().first().text.contains(ini)) << dialogs.shown().first().text.toStdString();
            }
            // Clears whichever spoiler was used, so the next round starts with a normal folder.
            QFile::remove(ini);
            QDir().rmdir(ini);
        }
    }
}

TEST_F(ClockWindowTest, HelpFromTheMenuOpensTheClocksContext)
{
    // The context help page the clock's Help item is expected to open; ScriptedDialogs records it.
    folder.writeFile(QStringLiteral("Help/context-1.html"), "<html></html>");
    create();
    item("miHelp")->trigger();
    ASSERT_EQ(dialogs.opened().size(), 1);
    EXPECT_EQ(dialogs.opened().first().fileName(), QStringLiteral("context-1.html"));
}

TEST_F(ClockWindowTest, DraggingWithTheLeftButtonMovesTheClockAndSnapsItToAnEdge)
{
    create();
    clock->move(400, 300);
    const auto send = [this](QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons) {
        // The local position is the global one minus the window position, as for a real event on
        // the clock.
        QMouseEvent event(type, QPointF(global - clock->pos()), QPointF(global), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(clock.get(), &event);
    };
    // The press lands 20, 20 inside the window at 400, 300; the move keeps that offset, so the
    // window goes to 200, 100.
    send(QEvent::MouseButtonPress, QPoint(420, 320), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(220, 120), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(clock->pos(), QPoint(200, 100));
    // Dropped 8 pixels from the left edge.
    send(QEvent::MouseButtonRelease, QPoint(28, 120), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(clock->pos(), QPoint(0, 100));

    // A drag with the right button must not move the window.
    send(QEvent::MouseButtonPress, QPoint(30, 120), Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseMove, QPoint(300, 300), Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(clock->pos(), QPoint(0, 100));
}

TEST_F(ClockWindowTest, TheMouseOnTheClockStartsTheOverviewDelayAndTheMenuCancelsIt)
{
    create();
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(clock.get(), &enter);
    EXPECT_TRUE(clock->tmrDayInfoShow->isActive());
    EXPECT_EQ(clock->tmrDayInfoShow->interval(), 1000);
    // Emitting aboutToShow stands in for opening the menu without running its event loop.
    emit clock->pmClockMenu->aboutToShow();
    EXPECT_FALSE(clock->tmrDayInfoShow->isActive());

    QApplication::sendEvent(clock.get(), &enter);
    // Enter starts the delay again, and leaving must stop it.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(clock.get(), &leave);
    EXPECT_FALSE(clock->tmrDayInfoShow->isActive());
}

}  // namespace
