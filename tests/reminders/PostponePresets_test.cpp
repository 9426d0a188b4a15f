#include "tests/support/ReminderFixture.h"

#include "lang/uLanguages.h"
#include "platform/Profile.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace {

class PostponePresets : public ReminderFixture {
protected:
    PostponePresets() { SetNow(At(2025, 3, 14, 9, 2)); }
    ~PostponePresets() override { CurrentLanguage.clear(); }

    TfrmToDo& Show(qint32 id, double shown)
    {
        TfrmToDo& form = reminders.ShowReminder({{id, QStringLiteral("Task"), QStringLiteral("notes"), shown},
                                                 QStringLiteral("Task")});
        return form;
    }
    // The posted answer is handled, and a window it closed is gone.
    void Handle()
    {
        QCoreApplication::sendPostedEvents(&reminders, WM_TASKANSWER);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void Activate(QWidget& window)
    {
        window.show();
        QApplication::setActiveWindow(&window);
    }
};

// Each preset answers at once, as its count and unit would from the window's time (one-time
// task shown for 09:00, answered at 09:02); "tomorrow" aims at the morning of the settings.
TEST_F(PostponePresets, EachPresetPostponesAtOnce)
{
    struct Case {
        const char* morning;
        QPushButton* TfrmToDo::*button;
        double expected;
    } cases[] = {
        {nullptr, &TfrmToDo::btnPostpone5, At(2025, 3, 14, 9, 5)},
        {nullptr, &TfrmToDo::btnPostpone10, At(2025, 3, 14, 9, 10)},
        {nullptr, &TfrmToDo::btnPostpone30, At(2025, 3, 14, 9, 30)},
        {nullptr, &TfrmToDo::btnPostpone60, At(2025, 3, 14, 10, 0)},
        {nullptr, &TfrmToDo::btnPostponeTomorrow, At(2025, 3, 15, 9, 0)},
        {"06:45", &TfrmToDo::btnPostponeTomorrow, At(2025, 3, 15, 6, 45)},
    };
    const double shown = At(2025, 3, 14, 9, 0);
    for (const Case& c : cases) {
        if (c.morning)
            Profile::writeString(folder.filePath(QStringLiteral("L_Organizer.ini")), QStringLiteral("General"),
                                 QStringLiteral("PostponeMorning"), QString::fromLatin1(c.morning));
        const qint32 id = Insert({10, shown, shown, 0, 0, 1, ptDays});
        TfrmToDo& form = Show(id, shown);
        SCOPED_TRACE((form.*c.button)->objectName().toStdString());
        (form.*c.button)->click();
        Handle();
        EXPECT_TRUE(Windows().empty());
        EXPECT_EQ(Read(id).showDT, c.expected);
        EXPECT_EQ(Read(id).mesType, 0);
    }
}

// Tab reaches the presets after the count and unit, and Return there takes the one focused;
// the language file's mnemonics take them with Alt as well.
TEST_F(PostponePresets, PresetsAreReachedByTheKeyboard)
{
    folder.copyShipped(QStringLiteral("Languages"));
    CurrentLanguage = QStringLiteral("English");
    const double shown = At(2025, 3, 14, 9, 0);

    const qint32 tabbed = Insert({10, shown, shown, 0, 0, 1, ptDays});
    TfrmToDo& form = Show(tabbed, shown);
    Activate(form);
    form.rbDone->setFocus();
    QStringList order;
    for (int step = 0; step < 6; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.append(QApplication::focusWidget()->objectName());
    }
    EXPECT_EQ(order, QStringList({"btnPostpone5", "btnPostpone10", "btnPostpone30", "btnPostpone60",
                                  "btnPostponeTomorrow", "btnOK"}));
    form.btnPostpone10->setFocus();
    QTest::keyClick(form.btnPostpone10, Qt::Key_Return);
    Handle();
    EXPECT_EQ(Read(tabbed).showDT, At(2025, 3, 14, 9, 10));

    const qint32 mnemonic = Insert({10, shown, shown, 0, 0, 1, ptDays});
    TfrmToDo& second = Show(mnemonic, shown);
    Activate(second);
    EXPECT_EQ(second.btnPostpone30->text(), QStringLiteral("&30 min"));
    QTest::keyClick(&second, Qt::Key_3, Qt::AltModifier);
    // A mnemonic presses its button as a click would show it, a moment later.
    EXPECT_TRUE(QTest::qWaitFor([this] {
        Handle();
        return Windows().empty();
    }));
    EXPECT_EQ(Read(mnemonic).showDT, At(2025, 3, 14, 9, 30));
}

// An hourly task shown for 09:00 is next due at 10:00. A postponement that would not come
// before 10:00 is refused: the window says so and offers 10:00, which leaves the row as it is;
// a shorter one is taken. Changing the choice brings back the description and the presets.
TEST_F(PostponePresets, ARepeatingTaskIsNeverPostponedPastItsNextOccurrence)
{
    folder.copyShipped(QStringLiteral("Languages"));
    CurrentLanguage = QStringLiteral("English");
    const double shown = At(2025, 3, 14, 9, 0);
    const double next = At(2025, 3, 14, 10, 0);
    const qint32 id = Insert({0, shown, next, 1, ptHours, 1, ptHours});

    for (QPushButton* TfrmToDo::*refused : {&TfrmToDo::btnPostpone60, &TfrmToDo::btnPostponeTomorrow}) {
        TfrmToDo& form = Show(id, shown);
        (form.*refused)->click();
        Handle();
        ASSERT_EQ(Windows().size(), 1u) << "refused, the window stays";
        EXPECT_EQ(Read(id).showDT, next);
        EXPECT_TRUE(form.lbNextOccurrence->isVisible());
        EXPECT_TRUE(form.lbNextOccurrence->text().contains(QStringLiteral("10:00:00"))) << form.lbNextOccurrence->text().toStdString();
        EXPECT_FALSE(form.memDescript->isVisible());
        EXPECT_TRUE(form.btnNextOccurrence->isVisible());
        EXPECT_FALSE(form.btnPostpone5->isVisible());

        // Asked by count and unit, the same.
        form.rbPostpone->click();
        EXPECT_FALSE(form.lbNextOccurrence->isVisible()) << "a new choice";
        EXPECT_TRUE(form.memDescript->isVisible());
        EXPECT_TRUE(form.btnPostpone5->isVisible());
        form.sePostpone->setValue(2);
        form.cbPostpone->setCurrentIndex(ptHours - 1);
        form.btnOK->click();
        Handle();
        ASSERT_EQ(Windows().size(), 1u);
        EXPECT_TRUE(form.btnNextOccurrence->isVisible());

        form.btnNextOccurrence->click();
        Handle();
        EXPECT_TRUE(Windows().empty());
        EXPECT_EQ(Read(id).showDT, next);
    }

    TfrmToDo& form = Show(id, shown);
    form.btnPostpone30->click();
    Handle();
    EXPECT_TRUE(Windows().empty());
    EXPECT_EQ(Read(id).showDT, At(2025, 3, 14, 9, 30));
}

// The engine's own check, which every answer passes: none for a one-time task, for a row gone,
// or for a postponement that comes first; otherwise the stored next occurrence.
TEST_F(PostponePresets, TheNextOccurrenceComesFirstOnlyWhereAPostponementWouldReachIt)
{
    const double shown = At(2025, 3, 14, 9, 0);
    const double next = At(2025, 3, 14, 10, 0);
    const qint32 hourly = Insert({0, shown, next, 1, ptHours, 1, ptHours});
    const qint32 once = Insert({10, shown, shown, 0, 0, 1, ptDays});
    const qint32 daily = Insert({0, shown, At(2025, 3, 15, 9, 0), 1, ptDays, 1, ptHours});
    const auto first = [this](qint32 id, quint8 count, quint8 code, double until = 0.0) {
        TaskAnswer answer{id, true, count, code, At(2025, 3, 14, 9, 0), 0};
        answer.until = until;
        return dataModule.NextOccurrenceFirst(answer);
    };
    EXPECT_EQ(first(hourly, 59, ptMinutes), std::nullopt);
    EXPECT_EQ(first(hourly, 60, ptMinutes), next) << "at the occurrence itself";
    EXPECT_EQ(first(hourly, 1, ptDays), next);
    EXPECT_EQ(first(hourly, 0, 0, At(2025, 3, 15, 9, 0)), next);
    EXPECT_EQ(first(once, 1, ptYears), std::nullopt);
    EXPECT_EQ(first(daily, 0, 0, At(2025, 3, 15, 8, 59)), std::nullopt);
    EXPECT_EQ(first(daily, 0, 0, At(2025, 3, 15, 9, 0)), At(2025, 3, 15, 9, 0));
    EXPECT_EQ(first(12345, 1, ptYears), std::nullopt) << "a row gone";
    TaskAnswer done{hourly, false, 0, 0, shown, 0};
    EXPECT_EQ(dataModule.NextOccurrenceFirst(done), std::nullopt);
}

}  // namespace
