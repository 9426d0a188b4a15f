#include "tests/support/ReminderFixture.h"

#include "core/Codes.h"
#include "data/Birthdays.h"
#include "store/ContactStore.h"
#include "core/DateTime.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <optional>

namespace {

QString Keys(const QString& key)
{
    if (key == QStringLiteral("BirthdayTurns"))
        return QStringLiteral("%1 turns %2");
    if (key == QStringLiteral("BirthdayWithoutAge"))
        return QStringLiteral("%1 has a birthday");
    return QStringLiteral("<%1>").arg(key);
}

TEST(BirthdayDates, AgeLeapDayNoticeAndTheYearsEnd)
{
    const QDate anna(1985, 3, 14);
    const QDate leap(2000, 2, 29);
    const QDate noYear(BirthdayWithoutYear, 2, 29);
    EXPECT_EQ(BirthdayIn(leap, 2025), QDate(2025, 2, 28));
    EXPECT_EQ(BirthdayIn(leap, 2028), QDate(2028, 2, 29));
    EXPECT_EQ(BirthdayIn(noYear, 2027), QDate(2027, 2, 28));
    EXPECT_EQ(AgeIn(anna, 2025), 40);
    EXPECT_EQ(AgeIn(leap, 2025), 25);
    EXPECT_EQ(AgeIn(noYear, 2025), std::nullopt);
    EXPECT_EQ(AgeIn(anna, 1985), std::nullopt) << "not before the first birthday";

    const struct {
        QDate birthday;
        int notice;
        QDate today;
        std::optional<QDate> due;
    } cases[] = {
        {anna, 0, QDate(2025, 3, 13), std::nullopt},
        {anna, 0, QDate(2025, 3, 14), QDate(2025, 3, 14)},
        {anna, 0, QDate(2025, 3, 15), std::nullopt},
        {anna, 3, QDate(2025, 3, 10), std::nullopt},
        {anna, 3, QDate(2025, 3, 11), QDate(2025, 3, 14)},
        {leap, 0, QDate(2025, 2, 28), QDate(2025, 2, 28)},
        {leap, 0, QDate(2025, 3, 1), std::nullopt},
        {QDate(1990, 1, 2), 3, QDate(2025, 12, 30), QDate(2026, 1, 2)},
        {QDate(1990, 1, 2), 3, QDate(2025, 12, 29), std::nullopt},
        {QDate(1990, 12, 31), 365, QDate(2025, 1, 1), QDate(2025, 12, 31)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString() + " notice " + std::to_string(c.notice));
        EXPECT_EQ(BirthdayDue(c.birthday, c.notice, c.today), c.due);
    }
    EXPECT_EQ(NextAnnouncementDay(QDate(1990, 1, 2), 3, QDate(2025, 12, 29)), QDate(2025, 12, 30));
    EXPECT_EQ(NextAnnouncementDay(anna, 0, QDate(2025, 3, 14)), QDate(2026, 3, 14));
}

// The reminder engine on a program folder, with contacts written through the address book's store
// as the contact editor writes them.
class Birthdays : public ReminderFixture {
protected:
    Birthdays()
    {
        dataModule.MessageLookup = Keys;
        dataModule.BirthdayNoticeDays = [this] { return notice; };
    }

    qint32 AddContact(const QString& first, const QString& last, std::optional<QDate> birthday, qint32 abid = 0)
    {
        ContactRecord contact;
        contact.abid = abid;
        contact.firstName = first;
        contact.lastName = last;
        contact.birthday = birthday;
        return dataModule.stores.contacts.SaveContact(contact, ChangeOrigin::User);
    }
    void Execute(const QString& statement)
    {
        Query query(dataModule.connVO);
        query.add(statement);
        query.execSQL();
    }
    // A tick of the clock at that moment: the scan runs when something is due.
    std::vector<QString> TickAt(double now)
    {
        SetNow(now);
        const size_t before = announced.size();
        dataModule.RunTimerScan({});
        return {announced.begin() + static_cast<std::ptrdiff_t>(before), announced.end()};
    }
    void Start(double now)
    {
        SetNow(now);
        dataModule.PrepareAfterLoadTasks();
    }

    int notice = 0;
    std::vector<QString> announced;

    void SetUp() override
    {
        dataModule.Announce = [this](const Announcements& batch) {
            for (const Announcement& announcement : batch) {
                announced.push_back(announcement.caption + QStringLiteral(": ") + announcement.task.Title + QStringLiteral(" ") +
                                    DateTime::toDate(announcement.task.TaskTime).toString(Qt::ISODate));
            }
            reminders.Announce(batch);
        };
    }
};

// Announced on the day from 00:00, once, with name and age; a birthday without a year without
// an age; 29 February on 28 February of a common year; and again the next year.
TEST_F(Birthdays, AnnouncedOnTheirDayOnceAYear)
{
    AddContact(QStringLiteral("Anna"), QStringLiteral("Berg"), QDate(1985, 3, 14));
    AddContact(QStringLiteral("Carl"), QStringLiteral("Ode"), QDate(BirthdayWithoutYear, 3, 14));
    AddContact(QStringLiteral("Dora"), QStringLiteral("Fink"), QDate(2000, 2, 29));
    AddContact(QStringLiteral("Emil"), QStringLiteral(" "), std::nullopt);
    Start(At(2025, 2, 27, 12, 0));
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(dataModule.NextShowDT, At(2025, 2, 28));

    EXPECT_TRUE(TickAt(At(2025, 2, 27, 23, 59, 59)).empty());
    EXPECT_EQ(TickAt(At(2025, 2, 28, 0, 0, 1)), std::vector<QString>({"<BirthdayReminder>: Dora Fink turns 25 2025-02-28"}));
    EXPECT_TRUE(TickAt(At(2025, 2, 28, 18, 0)).empty());
    EXPECT_EQ(dataModule.NextShowDT, At(2025, 3, 14));
    EXPECT_EQ(TickAt(At(2025, 3, 14, 0, 0, 1)),
              std::vector<QString>({"<BirthdayReminder>: Anna Berg turns 40 2025-03-14",
                                    "<BirthdayReminder>: Carl Ode has a birthday 2025-03-14"}));
    EXPECT_TRUE(TickAt(At(2025, 3, 14, 23, 0)).empty());
    EXPECT_TRUE(TickAt(At(2026, 2, 28, 0, 0, 1)).size() == 1);
    EXPECT_EQ(announced.back(), "<BirthdayReminder>: Dora Fink turns 26 2026-02-28");
}

// The days of notice of the settings, across a year's end; a start after the day has passed
// announces nothing.
TEST_F(Birthdays, NoticeDaysAheadAcrossTheYearsEnd)
{
    AddContact(QStringLiteral("Anna"), QStringLiteral("Berg"), QDate(1990, 1, 2));
    notice = 3;
    Start(At(2025, 12, 29, 8, 0));
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(TickAt(At(2025, 12, 30, 0, 0, 1)), std::vector<QString>({"<BirthdayReminder>: Anna Berg turns 36 2026-01-02"}));
    EXPECT_TRUE(TickAt(At(2026, 1, 2, 10, 0)).empty());

    // Answered, and not recorded as announced, but the day has passed: nothing.
    Execute(QStringLiteral("DELETE FROM BirthdayReminders"));
    Execute(QStringLiteral("DELETE FROM OpenReminders"));
    Start(At(2026, 1, 3, 0, 0, 1));
    EXPECT_EQ(announced.size(), 1u) << "the day has passed";
}

// No row to keep in step: a birthday edited or added between two scans is announced when due,
// a deleted contact is not, and a name follows the contact.
TEST_F(Birthdays, FollowTheContactsEditsAndDeletions)
{
    const qint32 anna = AddContact(QStringLiteral("Anna"), QStringLiteral("Berg"), QDate(1985, 3, 20));
    const qint32 bert = AddContact(QStringLiteral("Bert"), QStringLiteral("Lang"), QDate(1970, 3, 14));
    Start(At(2025, 3, 13, 12, 0));
    AddContact(QStringLiteral("Anna"), QStringLiteral("Berg"), QDate(1985, 3, 14), anna);
    dataModule.stores.contacts.DeleteContact(bert, ChangeOrigin::User);
    EXPECT_TRUE(TickAt(At(2025, 3, 13, 12, 0, 1)).empty());
    EXPECT_EQ(TickAt(At(2025, 3, 14, 0, 0, 1)), std::vector<QString>({"<BirthdayReminder>: Anna Berg turns 40 2025-03-14"}));

    // Moved to a later day of the same year, it is that day's birthday, announced anew.
    AddContact(QStringLiteral("Anne"), QStringLiteral("Berg"), QDate(1985, 3, 15), anna);
    EXPECT_TRUE(TickAt(At(2025, 3, 14, 12, 0)).empty());
    EXPECT_EQ(TickAt(At(2025, 3, 15, 0, 0, 1)), std::vector<QString>({"<BirthdayReminder>: Anne Berg turns 40 2025-03-15"}));

    // Saved in the contact editor with a birthday today: announced at the next tick.
    AddContact(QStringLiteral("Cleo"), QStringLiteral("Marx"), QDate(1999, 3, 15));
    EXPECT_EQ(TickAt(At(2025, 3, 15, 12, 0)), std::vector<QString>({"<BirthdayReminder>: Cleo Marx turns 26 2025-03-15"}));
}

// Like every announcement, a birthday's stays recorded until its window is answered: after a
// kill it comes back once, with the contact's name as it is now; a contact deleted meanwhile
// takes its reminder along. Postponed, it comes again; never past next year's.
TEST_F(Birthdays, DurableAndPostponedLikeOtherReminders)
{
    const qint32 anna = AddContact(QStringLiteral("Anna"), QStringLiteral("Berg"), QDate(1985, 3, 14));
    const qint32 bert = AddContact(QStringLiteral("Bert"), QStringLiteral("Lang"), QDate(1970, 3, 14));
    Start(At(2025, 3, 14, 8, 0));
    ASSERT_EQ(Windows().size(), 2u);
    CloseWindows();

    // Changed while the program was not running.
    Execute(QStringLiteral("UPDATE AddressBook SET FirstName = 'Anne' WHERE ABID = %1").arg(anna));
    Execute(QStringLiteral("DELETE FROM AddressBook WHERE ABID = %1").arg(bert));
    announced.clear();
    TDataModule1 next;
    next.MessageLookup = Keys;
    next.Announce = [this](const Announcements& batch) { reminders.Announce(batch); };
    SetNow(At(2025, 3, 14, 9, 0));
    next.PrepareAfterLoadTasks();
    ASSERT_EQ(Windows().size(), 1u);
    TfrmToDo& form = *Windows().front();
    EXPECT_EQ(form.lblTitle->text(), QStringLiteral("Anne Berg turns 40"));
    EXPECT_EQ(form.Tag, BirthdayKey(anna));

    // Tomorrow morning comes before next year's birthday: taken.
    form.btnPostponeTomorrow->click();
    QCoreApplication::sendPostedEvents(&reminders, WM_TASKANSWER);
    EXPECT_TRUE(Windows().empty());
    EXPECT_EQ(TickAt(At(2025, 3, 15, 8, 59)).size(), 0u);
    EXPECT_EQ(TickAt(At(2025, 3, 15, 9, 0, 1)), std::vector<QString>({"<BirthdayReminder>: Anne Berg turns 40 2025-03-14"}));

    // A year and more is refused: the window offers next year's birthday instead.
    ASSERT_EQ(Windows().size(), 1u);
    TfrmToDo& again = *Windows().front();
    again.rbPostpone->click();
    again.sePostpone->setValue(1);
    again.cbPostpone->setCurrentIndex(ptYears - 1);
    EXPECT_EQ(dataModule.NextOccurrenceFirst(again.Answer()), At(2026, 3, 14));
    again.btnOK->click();
    QCoreApplication::sendPostedEvents(&reminders, WM_TASKANSWER);
    ASSERT_EQ(Windows().size(), 1u);
    EXPECT_TRUE(again.btnNextOccurrence->isVisible());
    again.btnNextOccurrence->click();
    QCoreApplication::sendPostedEvents(&reminders, WM_TASKANSWER);
    EXPECT_TRUE(Windows().empty());
    EXPECT_TRUE(TickAt(At(2025, 3, 16, 9, 0)).empty());
    Query open(dataModule.connVO);
    open.add(QStringLiteral("SELECT Count(*) AS N FROM OpenReminders"));
    open.open();
    EXPECT_EQ(open.field(QStringLiteral("N")).asInteger(), 0);
}

}  // namespace
