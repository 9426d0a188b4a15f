/*
 * Tests the regional date formats and the date and time entry fields under fixed locales.
 * RegionalFormats switches the default QLocale for one scope, and each field is built after that
 * switch so it picks up the locale's field order. The field tests place the field between other
 * controls in an active window and drive it with real key and mouse events. Digits fill the parts
 * in the locale's order, a click picks the part typed into, and Tab or Backtab leave the field.
 */
#include "core/DateTime.h"
#include "platform/LocaleFormats.h"
#include "windowkit/DateTimeFields.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The regional formats of one country while a test runs.
class RegionalFormats {
public:
    // Constructor and destructor pair so the system locale comes back when the scope ends, also
    // after a failed check. Copying is deleted so the reset runs once.
    explicit RegionalFormats(const char* name) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }
    ~RegionalFormats() { QLocale::setDefault(QLocale::system()); }
    RegionalFormats(const RegionalFormats&) = delete;
    RegionalFormats& operator=(const RegionalFormats&) = delete;
};

TEST(LocaleFormats, DatesFollowTheRegionalOrderOfTheFields)
{
    struct Case {
        const char* locale;
        const char* field;
        const char* dayAndMonth;
        const char* dayAndMonthName;
    };
    // sv_SE keeps the year first in the field, yet its short day-and-month text puts the month
    // before the day.
    const Case cases[] = {
        {"de_DE", "dd.MM.yyyy", "14.12", "dd MMM"},
        {"en_US", "MM/dd/yyyy", "12/14", "MMM dd"},
        {"en_GB", "dd/MM/yyyy", "14/12", "dd MMM"},
        {"sv_SE", "yyyy-MM-dd", "12-14", "MMM dd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const RegionalFormats formats(c.locale);
        EXPECT_EQ(LocaleFormats::dateFieldFormat(), QLatin1String(c.field));
        EXPECT_EQ(LocaleFormats::dayAndMonth(DateTime::encode(QDate(2026, 12, 14), QTime(9, 0))),
                  QLatin1String(c.dayAndMonth));
        EXPECT_EQ(LocaleFormats::dayAndMonthNameFormat(), QLatin1String(c.dayAndMonthName));
    }
}

// A date field between two other controls, in an active window.
class DateFieldTest : public ::testing::Test {
protected:
    void make()
    {
        // Called once per case: the new window replaces the old one, whose children go with it, so
        // each field is built under the locale active at that moment.
        window = std::make_unique<QWidget>();
        before = new QLineEdit(window.get());
        field = new DateField(window.get());
        after = new QLineEdit(window.get());
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(before);
        layout->addWidget(field);
        layout->addWidget(after);
        field->setDate(QDate(2026, 3, 14));
        window->show();
        QApplication::setActiveWindow(window.get());
        before->setFocus();
    }
    QLineEdit* text() const { return field->findChild<QLineEdit*>(); }
    // Clicks just after character `position` of the shown text, wherever the font puts it.
    void clickCharacter(int position)
    {
        // Scans right until a pixel maps to a cursor position past position, then clicks one pixel
        // back, the last pixel still at position. For example, position 4 in "14.03.2026" falls
        // inside the month digits.
        const int y = text()->height() / 2;
        int x = 0;
        while (x < text()->width() && text()->cursorPositionAt(QPoint(x, y)) <= position)
            ++x;
        // A position past the end runs x up to the width, and the assertion stops the helper
        // there.
        ASSERT_LT(x, text()->width());
        QTest::mouseClick(text(), Qt::LeftButton, {}, QPoint(x - 1, y));
    }

    std::unique_ptr<QWidget> window;
    QLineEdit* before = nullptr;
    DateField* field = nullptr;
    QLineEdit* after = nullptr;
};

TEST_F(DateFieldTest, TypedDigitsFillTheFieldsInTheRegionalOrder)
{
    struct Case {
        const char* locale;
        const char* typed;
        QDate expected;
    };
    const Case cases[] = {
        {"de_DE", "14122027", QDate(2027, 12, 14)},
        {"en_US", "12142027", QDate(2027, 12, 14)},
        {"sv_SE", "20271214", QDate(2027, 12, 14)},
        // A separator closes a field typed short, and does nothing after a field that was full.
        {"de_DE", "1.2.2027", QDate(2027, 2, 1)},
        {"en_US", "2/5/2027", QDate(2027, 2, 5)},
        {"en_US", "12/24/2027", QDate(2027, 12, 24)},
        {"de_DE", "24.12.2027", QDate(2027, 12, 24)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
        const RegionalFormats formats(c.locale);
        make();
        QTest::keyClick(before, Qt::Key_Tab);
        ASSERT_TRUE(field->hasFocus());
        // In de_DE "1.2.2027", each dot closes a short part, giving day 1 and month 2. In
        // "24.12.2027", each dot follows a full part and changes nothing.
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        EXPECT_EQ(field->date(), c.expected);
    }
}

TEST_F(DateFieldTest, AClickedFieldIsTheOneTypedInto)
{
    const RegionalFormats formats("de_DE");
    make();
    ASSERT_EQ(text()->text(), QStringLiteral("14.03.2026"));
    clickCharacter(4);  // the month
    ASSERT_TRUE(field->hasFocus());
    QTest::keyClicks(field, QStringLiteral("11"));
    EXPECT_EQ(field->date(), QDate(2026, 11, 14));
    clickCharacter(0);  // the day, after the focus was there already
    // Two separate key sequences still fill one part: "2" then "5" make day 25.
    QTest::keyClicks(field, QStringLiteral("2"));
    QTest::keyClicks(field, QStringLiteral("5"));
    EXPECT_EQ(field->date(), QDate(2026, 11, 25));
}

TEST_F(DateFieldTest, TabLeavesTheFieldWhicheverPartHasTheCursor)
{
    const RegionalFormats formats("de_DE");
    make();
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(field->hasFocus());
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    QTest::keyClick(after, Qt::Key_Backtab);
    ASSERT_TRUE(field->hasFocus());
    QTest::keyClick(field, Qt::Key_Backtab);
    EXPECT_TRUE(before->hasFocus());
}

TEST(TimeField, TypedDigitsFillHoursMinutesAndSeconds)
{
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* field = new TimeField(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(before);
    layout->addWidget(field);
    field->setTime(QTime(5, 51, 5));
    window.show();
    QApplication::setActiveWindow(&window);
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    // Six digits fill hours, minutes and seconds in turn, replacing 05:51:05 with 14:30:00.
    QTest::keyClicks(field, QStringLiteral("143000"));
    EXPECT_EQ(field->time(), QTime(14, 30, 0));
}

}  // namespace
