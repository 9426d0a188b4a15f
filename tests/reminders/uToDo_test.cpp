#include "tests/support/ReminderFixture.h"

#include "core/Codes.h"
#include "core/DateTime.h"
#include "core/ShownText.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <map>

namespace {

class ReminderWindow : public ReminderFixture {
protected:
    TfrmToDo& Show(const TTaskParams& task) { return reminders.ShowReminder({task, QStringLiteral("Caption")}); }
    // Paint events while the event loop turns, with nothing happening.
    static int PaintsWhileIdle(int turns)
    {
        struct PaintCounter : QObject {
            int paints = 0;
            bool eventFilter(QObject*, QEvent* event) override
            {
                paints += event->type() == QEvent::Paint;
                return false;
            }
        } counter;
        qApp->installEventFilter(&counter);
        for (int turn = 0; turn < turns; ++turn)
            QCoreApplication::processEvents();
        qApp->removeEventFilter(&counter);
        return counter.paints;
    }
    // The first showing paints, the description's scroll bar a little later; done once several
    // turns of the event loop have passed without a paint.
    static void FirstPaintDone()
    {
        for (int quiet = 0, turn = 0; quiet < 5 && turn < 200; ++turn)
            quiet = PaintsWhileIdle(1) == 0 ? quiet + 1 : 0;
    }
    size_t SlidingWindows() const
    {
        const std::vector<TfrmToDo*> open = reminders.windows();
        return static_cast<size_t>(std::count_if(open.begin(), open.end(),
                                                 [](const TfrmToDo* form) { return form->tmrShow->isActive(); }));
    }
    // Turns of the event loop, each slide run to its end in between, until count windows are open.
    void OpenAll(size_t count)
    {
        for (int turn = 0; turn < 1000 && reminders.windows().size() < count; ++turn) {
            QCoreApplication::processEvents();
            SlideIn();
        }
    }
    // Runs every window's slide to its end.
    void SlideIn()
    {
        for (TfrmToDo* form : reminders.windows()) {
            while (form->tmrShow->isActive())
                form->tmrShowTimer();
        }
    }
};

TEST_F(ReminderWindow, StartsBelowTheScreenAndSlidesUpToItsRestingPlace)
{
    TfrmToDo& form = Show({7, QStringLiteral("Title"), QString(), At(2025, 3, 14, 9, 0)});
    // The client area, under its own caption bar and inside a one-pixel border.
    EXPECT_EQ(form.client->size(), QSize(239, 299));
    const QSize window(241, 318);
    EXPECT_EQ(form.size(), window);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::Tool));
    // No frame of the window manager's, so no close, minimise or maximise button.
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(form.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(form.pos(), QPoint(1280 - window.width() - 3, 1024));
    EXPECT_EQ(form.TargetTop, 1024 - window.height() - 25);
    EXPECT_TRUE(form.tmrShow->isActive());
    EXPECT_EQ(form.tmrShow->interval(), 40);

    std::vector<int> tops;
    while (form.tmrShow->isActive() && tops.size() < 100) {
        form.tmrShowTimer();
        tops.push_back(form.y());
    }
    ASSERT_EQ(tops.size(), 25u);
    EXPECT_EQ(tops[0], 1024 - 14);
    EXPECT_EQ(tops[23], 1024 - 24 * 14);
    EXPECT_EQ(tops[24], form.TargetTop);
    EXPECT_EQ(form.x(), 1280 - window.width() - 3);
}

// The slide counts its own steps: a window manager that moves the window meanwhile (or reports
// a place late) neither keeps the timer running nor leaves the window off its place.
TEST_F(ReminderWindow, TheSlideEndsOnItsPlaceWhateverTheWindowManagerReports)
{
    TfrmToDo& form = Show({7, QStringLiteral("Title"), QString(), 0.0});
    int ticks = 0;
    while (form.tmrShow->isActive() && ticks < 100) {
        form.tmrShowTimer();
        form.move(form.x(), 1024 + 5 * ticks);
        ++ticks;
    }
    EXPECT_EQ(ticks, 25);
    EXPECT_FALSE(form.tmrShow->isActive());
    form.move(form.x(), form.TargetTop);
    EXPECT_EQ(form.geometry(), form.RestingGeometry());
}

// A burst of hundreds fills the cascade, the rest goes into the missed reminders' list: every
// window rests wholly on the screen; once slid in, no window runs a timer or repaints while
// nothing happens.
TEST_F(ReminderWindow, ABurstRestsOnTheScreenAndCostsNothingOnceSlidIn)
{
    Announcements burst;
    for (qint32 id = 1; id <= 300; ++id)
        burst.push_back({{id, QStringLiteral("Task %1").arg(id), QStringLiteral("Notes"), 0.0}, QStringLiteral("Task")});
    reminders.Announce(burst);
    const size_t own = burst.size() - Listed().size();
    EXPECT_GT(own, 20u);
    OpenAll(own);
    ASSERT_EQ(reminders.windows().size(), own);
    SlideIn();
    const QRect screen(0, 0, 1280, 1024);
    for (TfrmToDo* form : reminders.windows())
        EXPECT_TRUE(screen.contains(form->geometry())) << form->Tag;

    FirstPaintDone();
    EXPECT_EQ(PaintsWhileIdle(20), 0);
    for (TfrmToDo* form : reminders.windows()) {
        for (const QTimer* timer : form->findChildren<QTimer*>())
            EXPECT_FALSE(timer->isActive()) << form->Tag;
    }
}

// Many reminders at once open a few windows at each turn of the event loop, in their order.
TEST_F(ReminderWindow, ABurstOpensItsWindowsAFewAtATime)
{
    Announcements burst;
    for (qint32 id = 1; id <= 20; ++id)
        burst.push_back({{id, QStringLiteral("Task %1").arg(id), {}, 0.0}, QStringLiteral("Task")});
    reminders.Announce(burst);
    EXPECT_EQ(reminders.windows().size(), ReminderWindows::WindowsPerTurn);
    EXPECT_EQ(SlidingWindows(), ReminderWindows::SlidingAtOnce);
    QCoreApplication::processEvents();
    EXPECT_EQ(reminders.windows().size(), ReminderWindows::WindowsPerTurn) << "the next wait for a slide to end";
    OpenAll(burst.size());
    const std::vector<TfrmToDo*> shown = reminders.windows();
    ASSERT_EQ(shown.size(), burst.size());
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i]->Tag, static_cast<qint32>(i + 1));
}

// Four tasks due together: each window rests one head above the last and beneath the ones
// shown before it, so every caption and title stays readable; only the one on top, whose answer
// lies in view, takes an answer.
TEST_F(ReminderWindow, ACascadeKeepsEveryHeadReadable)
{
    for (qint32 id = 1; id <= 4; ++id)
        Show({id, QStringLiteral("Task %1").arg(id), {}, 0.0});
    SlideIn();
    const std::vector<TfrmToDo*> shown = reminders.windows();
    const std::vector<TfrmToDo*> pile = reminders.stacking();
    ASSERT_EQ(pile.size(), 4u);
    EXPECT_EQ(pile.back(), shown[0]) << "the first shown lies on top";
    for (size_t below = 0; below < pile.size(); ++below) {
        for (size_t above = below + 1; above < pile.size(); ++above)
            EXPECT_FALSE(pile[above]->geometry().intersects(pile[below]->HeadGeometry()))
                << pile[below]->Tag << " under " << pile[above]->Tag;
    }
    for (size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GE(shown[i - 1]->y() - shown[i]->y(), TfrmToDo::HeadHeight());
        EXPECT_EQ(shown[i]->x(), shown[0]->x());
        EXPECT_FALSE(reminders.Answerable(*shown[i])) << i;
    }
    EXPECT_TRUE(reminders.Answerable(*shown[0]));
}

// A window covered where it answers takes no answer, by key or by click: the first brings it
// forward, on top of the others, and only then it answers.
TEST_F(ReminderWindow, OnlyTheWindowTheUserSeesTakesTheAnswer)
{
    TfrmToDo& older = Show({1, QStringLiteral("Holiday"), {}, 0.0});
    TfrmToDo& newer = Show({2, QStringLiteral("Task"), {}, 0.0});
    SlideIn();
    const auto answer = [this](TfrmToDo& form, bool byKey) {
        if (byKey)
            QTest::keyClick(&form, Qt::Key_Return);
        else
            QTest::mouseClick(form.btnOK, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(&reminders, WM_TASKANSWER);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "key" : "click");
        TfrmToDo& hidden = reminders.stacking().front() == &older ? older : newer;
        answer(hidden, byKey);
        EXPECT_EQ(reminders.windows().size(), 2u) << "brought forward, not answered";
        EXPECT_EQ(reminders.stacking().back(), &hidden);
        if (byKey)
            continue;
        answer(hidden, byKey);
        EXPECT_EQ(reminders.windows().size(), 1u);
    }
}

// A window of a later scan goes beneath the one still open and does not rest on its place.
TEST_F(ReminderWindow, ALaterWindowNeverCoversAnOpenOne)
{
    TfrmToDo& open = Show({1, QStringLiteral("Holiday"), {}, 0.0});
    SlideIn();
    open.activateWindow();
    TfrmToDo& later = Show({2, QStringLiteral("Task"), {}, 0.0});
    SlideIn();
    EXPECT_EQ(reminders.stacking().front(), &later);
    EXPECT_NE(later.geometry(), open.geometry());
    EXPECT_FALSE(open.geometry().intersects(later.HeadGeometry())) << "its own head stays readable";
    EXPECT_TRUE(reminders.Answerable(open));
}

// The clock at the bottom right of the screen stays in view: no window rests over it.
TEST_F(ReminderWindow, WindowsKeepClearOfTheClock)
{
    QWidget clock(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    clock.setGeometry(1180, 980, 100, 44);
    clock.show();
    ReminderWindows withClock(dataModule, &clock);
    for (qint32 id = 1; id <= 30; ++id) {
        TfrmToDo& form = withClock.ShowReminder({{id, {}, {}, 0.0}, QStringLiteral("Task")});
        EXPECT_FALSE(form.RestingGeometry().intersects(clock.frameGeometry())) << id;
    }
}

TEST_F(ReminderWindow, ShowsTheTaskInTheUsersFormats)
{
    const double holiday = At(2024, 12, 25);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TfrmToDo& form = Show({9, QStringLiteral("Christmas"), QStringLiteral("line one\nline two"), holiday});
    QLocale::setDefault(QLocale::system());
    EXPECT_EQ(form.objectName(), QStringLiteral("frmToDo"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Caption"));
    EXPECT_EQ(form.lblTitle->text(), QStringLiteral("Christmas"));
    // Long date and long time, without the time zone that Qt's long time format adds.
    EXPECT_EQ(form.lbTaskTime->text(), QStringLiteral("Mittwoch, 25. Dezember 2024 00:00:00"));
    EXPECT_EQ(form.memDescript->toPlainText(), QStringLiteral("line one\nline two"));
    EXPECT_TRUE(form.memDescript->isReadOnly());
    EXPECT_EQ(form.Tag, 9);
    EXPECT_EQ(form.TaskTime, holiday);
    for (const char* name : {"lbTitle", "lblTitle", "lblTaskTime", "lbTaskTime", "lbDescript", "memDescript",
                             "rbDone", "rbPostpone", "sePostpone", "cbPostpone", "btnOK", "tmrShow"})
        EXPECT_NE(form.findChild<QObject*>(QString::fromLatin1(name)), nullptr) << name;
}

// A megabyte of title and description: the window shows the first 64 KB of each, cut with "…";
// laid out once, it neither repaints nor runs a timer once it has slid in.
TEST_F(ReminderWindow, AMegabyteTitleIsShownCutAndCostsNothingIdle)
{
    const QString megabyte = QStringLiteral("word ").repeated(200 * 1024);
    TfrmToDo& form = Show({1, megabyte, megabyte, 0.0});
    SlideIn();
    EXPECT_EQ(form.lblTitle->text(), ShownText(megabyte));
    EXPECT_EQ(form.lblTitle->text().size(), ShownTextLimit + 1);
    EXPECT_EQ(form.memDescript->toPlainText(), ShownText(megabyte));
    FirstPaintDone();
    EXPECT_EQ(PaintsWhileIdle(20), 0);
    for (const QTimer* timer : form.findChildren<QTimer*>())
        EXPECT_FALSE(timer->isActive());
}

TEST_F(ReminderWindow, SimultaneousWindowsAreNumberedAfterTheFirst)
{
    Show({1, {}, {}, 0.0});
    Show({2, {}, {}, 0.0});
    Show({3, {}, {}, 0.0});
    std::map<qint32, QString> names;
    for (const TfrmToDo* form : Windows())
        names[form->Tag] = form->objectName();
    EXPECT_EQ(names, (std::map<qint32, QString>{{1, QStringLiteral("frmToDo")},
                                                 {2, QStringLiteral("frmToDo_1")},
                                                 {3, QStringLiteral("frmToDo_2")}}));
    for (TfrmToDo* form : Windows()) {
        if (form->Tag == 1)
            delete form;
    }
    EXPECT_EQ(Show({4, {}, {}, 0.0}).objectName(), QStringLiteral("frmToDo"));
}

TEST_F(ReminderWindow, PostponeControlsFollowTheChoice)
{
    TfrmToDo& form = Show({1, {}, {}, 0.0});
    EXPECT_TRUE(form.rbDone->isChecked());
    EXPECT_FALSE(form.sePostpone->isEnabled());
    EXPECT_FALSE(form.cbPostpone->isEnabled());
    EXPECT_EQ(form.sePostpone->value(), 10);
    EXPECT_EQ(form.sePostpone->minimum(), 0);
    EXPECT_EQ(form.sePostpone->maximum(), 255);
    EXPECT_EQ(form.cbPostpone->count(), 6);
    EXPECT_EQ(form.cbPostpone->currentIndex(), 0);

    form.rbPostpone->click();
    EXPECT_TRUE(form.sePostpone->isEnabled());
    EXPECT_TRUE(form.cbPostpone->isEnabled());
    form.rbDone->click();
    EXPECT_FALSE(form.sePostpone->isEnabled());
    EXPECT_FALSE(form.cbPostpone->isEnabled());
}

// A long title or missed-occurrences note wraps: its label grows downwards, what lies below moves
// down with it and the description gives up the room, down to two lines; a short one changes
// nothing.
TEST_F(ReminderWindow, LongTextsWrapAndPushTheDescriptionDown)
{
    const QString word = QStringLiteral("Ask the landlord about the heating ");
    for (const int repeats : {1, 2, 20}) {
        TfrmToDo& form = Show({repeats, word.repeated(repeats), {}, At(2025, 3, 14, 9, 0)});
        form.ShowMissed(12, At(2025, 3, 1, 9, 0));
        SCOPED_TRACE(repeats);
        const QList<QWidget*> column{form.lblTitle,   form.lblTaskTime, form.lbTaskTime,
                                     form.lbMissed,   form.lbDescript,  form.memDescript};
        for (qsizetype i = 1; i < column.size(); ++i)
            EXPECT_GT(column[i]->y(), column[i - 1]->geometry().bottom()) << column[i]->objectName().toStdString();
        EXPECT_EQ(form.memDescript->geometry().bottom(), QRect(8, 122, 223, 62).bottom());
        EXPECT_GE(form.memDescript->height(), 2 * form.memDescript->fontMetrics().lineSpacing());
        if (repeats == 1) {
            EXPECT_EQ(form.lblTitle->geometry(), QRect(8, 26, 223, 18));
        } else if (repeats == 2) {
            EXPECT_GE(form.lblTitle->height(), form.lblTitle->heightForWidth(form.lblTitle->width()));
        }
    }
}

TEST_F(ReminderWindow, TheWindowManagersCloseIsRefused)
{
    TfrmToDo& form = Show({1, {}, {}, 0.0});
    form.windowHandle()->close();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Windows().size(), 1u);
}

struct AnswerCase {
    const char* name;
    bool postpone;
    int count;
    int unitIndex;
    double expectedShowDT;
    qint64 expectedMesType;
};

class ReminderAnswer : public ReminderWindow, public ::testing::WithParamInterface<AnswerCase> {};

// The answer is posted: nothing changes during the click, the handler applies it and the
// window goes afterwards.
TEST_P(ReminderAnswer, ReachesTheHandlerAfterTheClick)
{
    const AnswerCase& c = GetParam();
    const double shown = At(2025, 3, 14, 9, 0);
    const qint32 id = Insert({10, shown, shown, 0, 0, 1, ptHours});
    TfrmToDo& form = Show({id, {}, {}, shown});
    if (c.postpone) {
        form.rbPostpone->click();
        form.sePostpone->setValue(c.count);
        form.cbPostpone->setCurrentIndex(c.unitIndex);
    }
    form.btnOK->click();
    EXPECT_EQ(Windows().size(), 1u);
    EXPECT_EQ(Read(id).mesType, 10);

    QCoreApplication::sendPostedEvents(&reminders, WM_TASKANSWER);
    EXPECT_TRUE(Windows().empty());
    EXPECT_EQ(Read(id).showDT, c.expectedShowDT);
    EXPECT_EQ(Read(id).mesType, c.expectedMesType);
}

INSTANTIATE_TEST_SUITE_P(
    DoneOrPostpone, ReminderAnswer,
    ::testing::Values(AnswerCase{"done", false, 0, 0, ReminderFixture::At(2025, 3, 14, 9, 0), 10},
                      AnswerCase{"twoHours", true, 2, 1, ReminderFixture::At(2025, 3, 14, 11, 0), 0},
                      AnswerCase{"oneMonth", true, 1, 4, ReminderFixture::At(2025, 4, 14, 9, 0), 0}),
    [](const ::testing::TestParamInfo<AnswerCase>& tested) { return std::string(tested.param.name); });

}  // namespace
