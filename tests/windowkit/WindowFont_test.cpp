#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QStringList>

namespace {

// The application object of the tests is the program's: its windows' font is the 8-point design
// font, and the families the design names resolve to the installed family with Arial's widths.
TEST(WindowFont, DesignFamiliesResolveToAFamilyWithArialsWidths)
{
    const QStringList arialWidths{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                  QStringLiteral("Nimbus Sans")};
    const QFontInfo windows(QApplication::font());
    EXPECT_TRUE(arialWidths.contains(windows.family())) << windows.family().toStdString();
    EXPECT_EQ(QApplication::font().pointSize(), 8);
    QFont bold(QStringLiteral("MS Sans Serif"), 8);
    bold.setBold(true);
    const QFontInfo heading(bold);
    EXPECT_EQ(heading.family(), windows.family());
    EXPECT_TRUE(heading.bold());
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Arial"), 10)).family(), windows.family());
}

}  // namespace
