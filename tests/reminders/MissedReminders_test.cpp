#include "tests/support/ReminderFixture.h"

#include "lang/uLanguages.h"
#include "reminders/MissedGrid.h"
#include "reminders/MissedRemindersModel.h"
#include "reminders/uMissedReminders.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QTest>

#include <map>

namespace {

// The reminder engine on a program folder with the shipped language, a set clock, the reminder
// windows and the missed reminders' list its announcements opened.
class MissedReminders : public ReminderFixture {
protected:
    void SetUp() override
    {
        folder.copyShipped(QStringLiteral("Languages"));
        CurrentLanguage = QStringLiteral("English");
        SetNow(At(2025, 3, 14, 9, 2));
    }
    void TearDown() override { CurrentLanguage.clear(); }

    // count one-time tasks due at 09:00, their keys.
    std::vector<qint32> Due(int count, const QString& title = QStringLiteral("Task"))
    {
        std::vector<qint32> ids;
        for (int i = 0; i < count; ++i)
            ids.push_back(Insert({0, At(2025, 3, 14, 9, 0), At(2025, 3, 14, 9, 0), 0, 0, 1, ptHours,
                                  title + QString::number(i)}));
        return ids;
    }
    void Tick(double now)
    {
        SetNow(now);
        dataModule.UpdateNextShowDT();
        dataModule.RunTimerScan({});
    }
    // Every window the burst queued is open, each slid in.
    void OpenQueued()
    {
        for (int turn = 0; turn < 1000; ++turn) {
            QCoreApplication::processEvents();
            for (TfrmToDo* form : reminders.windows()) {
                while (form->tmrShow->isActive())
                    form->tmrShowTimer();
            }
        }
    }
    // The rows answered through the list's own posting.
    void Handle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(&reminders, WM_TASKANSWER);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::multiset<qint32> Everywhere() const
    {
        std::multiset<qint32> shown;
        for (const TfrmToDo* form : Windows())
            shown.insert(form->Tag);
        for (const Announcement& row : Listed())
            shown.insert(row.task.TDID);
        return shown;
    }
    qint64 OpenRecords()
    {
        Query count(dataModule.connVO);
        count.add(QStringLiteral("SELECT Count(*) AS N FROM OpenReminders"));
        count.open();
        return count.field(QStringLiteral("N")).asInteger();
    }
    TfrmMissedReminders& List() const { return *reminders.missedList(); }
};

// A scan with more than the cascade holds: windows for its free places, the rest as rows of one
// list, every announcement in exactly one of them; the list grows when more come while it is
// open, and stays where it is.
TEST_F(MissedReminders, ABurstBeyondTheCascadeGoesIntoOneListThatGrows)
{
    const std::vector<qint32> first = Due(100);
    Tick(At(2025, 3, 14, 9, 2));
    OpenQueued();
    const size_t own = Windows().size();
    EXPECT_GT(own, 20u);
    ASSERT_NE(reminders.missedList(), nullptr);
    EXPECT_EQ(Listed().size(), first.size() - own);
    EXPECT_EQ(Everywhere(), std::multiset<qint32>(first.begin(), first.end()));
    EXPECT_EQ(OpenRecords(), 100);
    EXPECT_EQ(List().windowTitle(), QStringLiteral("Missed reminders (%1)").arg(Listed().size()));
    // The rows in the order announced, after those that got windows.
    EXPECT_EQ(Listed().front().task.TDID, first[own]);
    EXPECT_EQ(List().model().index(0, MissedRemindersModel::Title).data().toString(),
              QStringLiteral("Task%1").arg(own));

    const TfrmMissedReminders* list = reminders.missedList();
    const QPoint place = list->pos();
    const std::vector<qint32> later = Due(5, QStringLiteral("Later"));
    Tick(At(2025, 3, 14, 9, 3));
    OpenQueued();
    EXPECT_EQ(reminders.missedList(), list) << "the same list, grown";
    EXPECT_EQ(list->pos(), place);
    EXPECT_EQ(Windows().size(), own) << "the cascade is full";
    std::multiset<qint32> all(first.begin(), first.end());
    all.insert(later.begin(), later.end());
    EXPECT_EQ(Everywhere(), all);
    EXPECT_EQ(Listed().back().task.TDID, later.back());
}

// After a time the program was not running, more than a few due: every one a row of the list; a
// few alone get windows only.
TEST_F(MissedReminders, AtStartUpMoreThanAFewGoIntoTheList)
{
    for (const auto& [due, windows] : std::map<int, size_t>{{3, 3}, {4, 0}, {10, 0}}) {
        SCOPED_TRACE(due);
        CloseWindows();
        for (const char* table : {"ToDo", "OpenReminders"}) {
            Query clear(dataModule.connVO);
            clear.add(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
            clear.execSQL();
        }
        const std::vector<qint32> ids = Due(due);
        dataModule.PrepareAfterLoadTasks();
        OpenQueued();
        EXPECT_EQ(Windows().size(), windows);
        EXPECT_EQ(Listed().size(), static_cast<size_t>(due) - windows);
        EXPECT_EQ(Everywhere(), std::multiset<qint32>(ids.begin(), ids.end()));
    }
}

// A row's Done and Postpone write what a window's do, through the same path: the same rows, the
// record ended; a postponement past the next occurrence is refused and the row stays; Done for
// all answers the rest in one go and the list goes.
TEST_F(MissedReminders, RowsAnswerAsWindowsDo)
{
    const std::vector<qint32> ids = Due(10);
    const qint32 hourly = Insert({0, At(2025, 3, 14, 9, 0), At(2025, 3, 14, 9, 0), 1, ptHours, 1, ptHours,
                                  QStringLiteral("hourly")});
    dataModule.PrepareAfterLoadTasks();
    // One more due, come while the program runs: a window of its own beside the list.
    Insert({0, At(2025, 3, 14, 9, 0), At(2025, 3, 14, 9, 0), 0, 0, 1, ptHours, QStringLiteral("window")});
    Tick(At(2025, 3, 14, 9, 2));
    OpenQueued();
    ASSERT_EQ(Windows().size(), 1u);
    ASSERT_EQ(Listed().size(), 11u);

    // A window postponed by two hours, and a row by the same.
    TfrmToDo& window = *Windows().front();
    window.rbPostpone->click();
    window.sePostpone->setValue(2);
    window.cbPostpone->setCurrentIndex(ptHours - 1);
    // A window lower in the pile comes forward at the first click and answers at the second.
    if (!reminders.Answerable(window))
        window.btnOK->click();
    window.btnOK->click();
    Handle();
    const qint32 byWindow = window.Tag;
    const qint32 byRow = Listed().front().task.TDID;
    List().sePostpone->setValue(2);
    List().cbPostpone->setCurrentIndex(ptHours - 1);
    List().sgMissed->setCurrentIndex(List().model().index(0, MissedRemindersModel::Postpone));
    QTest::keyClick(List().sgMissed, Qt::Key_Return);
    Handle();
    EXPECT_EQ(Read(byRow).showDT, At(2025, 3, 14, 11, 0));
    EXPECT_EQ(Read(byRow).showDT, Read(byWindow).showDT);
    EXPECT_EQ(Read(byRow).mesType, Read(byWindow).mesType);
    EXPECT_EQ(Listed().size(), 10u);
    EXPECT_EQ(OpenRecords(), 10);

    // Done on a row: the row goes, the task stays come due, as a window's Done leaves it.
    const qint32 done = Listed().front().task.TDID;
    List().sgMissed->setCurrentIndex(List().model().index(0, MissedRemindersModel::Done));
    QTest::keyClick(List().sgMissed, Qt::Key_Return);
    Handle();
    EXPECT_EQ(Read(done).mesType, 10);
    EXPECT_EQ(Listed().size(), 9u);

    // The hourly task's row by a day: refused, said below the list, the row stays.
    int row = 0;
    while (Listed()[static_cast<size_t>(row)].task.TDID != hourly)
        ++row;
    List().sePostpone->setValue(1);
    List().cbPostpone->setCurrentIndex(ptDays - 1);
    List().sgMissed->setCurrentIndex(List().model().index(row, MissedRemindersModel::Postpone));
    QTest::keyClick(List().sgMissed, Qt::Key_Space);
    Handle();
    EXPECT_EQ(Listed().size(), 9u);
    EXPECT_TRUE(List().lbNote->text().contains(QStringLiteral("hourly"))) << List().lbNote->text().toStdString();
    EXPECT_EQ(Read(hourly).showDT, At(2025, 3, 14, 10, 0));

    List().btnDoneAll->click();
    Handle();
    EXPECT_EQ(reminders.missedList(), nullptr);
    EXPECT_EQ(OpenRecords(), 0);
    for (const qint32 id : ids) {
        if (id != byWindow && id != byRow) {
            EXPECT_EQ(Read(id).mesType, 10) << id;
        }
    }
}

// The buttons of a notification answer a listed reminder as its row's Done and a window's
// "10 min" do.
TEST_F(MissedReminders, ANotificationAnswersAListedReminder)
{
    Due(5);
    dataModule.PrepareAfterLoadTasks();
    ASSERT_EQ(Listed().size(), 5u);
    const Announcement postponed = Listed()[0];
    const Announcement done = Listed()[1];
    reminders.AnswerFromNotification(postponed.reminderId, true);
    reminders.AnswerFromNotification(done.reminderId, false);
    Handle();
    EXPECT_EQ(Listed().size(), 3u) << "both answered";
    EXPECT_EQ(Read(postponed.task.TDID).showDT, At(2025, 3, 14, 9, 10));
    EXPECT_EQ(Read(postponed.task.TDID).mesType, 0);
    EXPECT_EQ(Read(done.task.TDID).mesType, 10);
    EXPECT_EQ(OpenRecords(), 3);
}

// The keyboard: the arrows move through the cells, Return on Done answers that row, Tab leaves
// the list; Escape dismisses nothing. The list shows without taking the focus (which only a real
// window manager shows: the smoke test), on top.
TEST_F(MissedReminders, TheKeyboardWalksTheListAndEscapeDismissesNothing)
{
    Due(10);
    dataModule.PrepareAfterLoadTasks();
    OpenQueued();
    TfrmMissedReminders& list = List();
    EXPECT_TRUE(list.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(list.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    QApplication::setActiveWindow(&list);
    list.sgMissed->setFocus();
    EXPECT_EQ(list.sgMissed->currentIndex(), list.model().index(0, MissedRemindersModel::Done));
    QTest::keyClick(list.sgMissed, Qt::Key_Down);
    QTest::keyClick(list.sgMissed, Qt::Key_Right);
    QTest::keyClick(list.sgMissed, Qt::Key_Left);
    const qint32 second = Listed()[1].task.TDID;
    const size_t before = Listed().size();
    QTest::keyClick(list.sgMissed, Qt::Key_Return);
    Handle();
    ASSERT_EQ(Listed().size(), before - 1);
    EXPECT_EQ(Read(second).mesType, 10);
    EXPECT_EQ(list.sgMissed->currentIndex().row(), 1) << "on the row that moved up";

    QTest::keyClick(&list, Qt::Key_Escape);
    Handle();
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(Listed().size(), before - 1);

    QTest::keyClick(list.sgMissed, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), list.sgMissed);
}

}  // namespace
