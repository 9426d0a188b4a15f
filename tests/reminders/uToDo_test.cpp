#include "tests/support/ReminderFixture.h"

#include "core/Codes.h"
#include "core/DateTime.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QWindow>

#include <map>

namespace {

class ReminderWindow : public ReminderFixture {
protected:
    TfrmToDo& Show(const TTaskParams& task, int offset = 0)
    {
        return reminders.ShowReminder(task, QStringLiteral("Caption"), offset);
    }
};

TEST_F(ReminderWindow, StartsBelowTheScreenAndSlidesUpToItsRestingPlace)
{
    TfrmToDo& form = Show({7, QStringLiteral("Title"), QString(), At(2025, 3, 14, 9, 0)}, 20);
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
    EXPECT_EQ(form.TargetTop, 1024 - window.height() - 20 - 25);
    EXPECT_TRUE(form.tmrShow->isActive());
    EXPECT_EQ(form.tmrShow->interval(), 40);

    std::vector<int> tops;
    while (form.tmrShow->isActive() && tops.size() < 100) {
        form.tmrShowTimer();
        tops.push_back(form.y());
    }
    ASSERT_EQ(tops.size(), 26u);
    EXPECT_EQ(tops[0], 1024 - 14);
    EXPECT_EQ(tops[24], 1024 - 25 * 14);
    EXPECT_EQ(tops[25], form.TargetTop);
    EXPECT_EQ(form.x(), 1280 - window.width() - 3);
}

// The 40th window of one scan would rest far above the top of the screen, out of reach.
TEST_F(ReminderWindow, AWindowFarUpTheCascadeStillRestsOnTheScreen)
{
    for (const int offset : {39 * 20, 255 * 20}) {
        TfrmToDo& form = Show({offset, {}, {}, 0.0}, offset);
        EXPECT_GE(form.TargetTop, 0) << offset;
        EXPECT_LE(form.TargetTop + form.height(), 1024 - 25) << offset;
    }
}

// Many reminders at once open a few windows at each turn of the event loop, in their order.
TEST_F(ReminderWindow, ABurstOpensItsWindowsAFewAtATime)
{
    Announcements burst;
    for (qint32 id = 1; id <= 20; ++id)
        burst.push_back({{id, QStringLiteral("Task %1").arg(id), {}, 0.0}, QStringLiteral("Task"), (id - 1) * 20});
    reminders.Announce(burst);
    EXPECT_EQ(reminders.windows().size(), ReminderWindows::WindowsPerTurn);
    for (int turn = 0; turn < 10 && reminders.windows().size() < burst.size(); ++turn)
        QCoreApplication::processEvents();
    const std::vector<TfrmToDo*> shown = reminders.windows();
    ASSERT_EQ(shown.size(), burst.size());
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i]->Tag, static_cast<qint32>(i + 1));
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
        EXPECT_EQ(form.memDescript->geometry().bottom(), QRect(8, 122, 223, 88).bottom());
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
