/*
 * Checks the about box: which texts come from code and which only from a language file, that its
 * two link labels open through the scripted desktop without any message when opening fails, and
 * that Return and Escape both accept it.
 */
#include "clock/uAbout.h"
#include "lang/uLanguages.h"
#include "tests/support/ProgramFolderFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

class AboutTest : public ::testing::Test {
protected:
    ProgramFolderFixture folder;
    ScriptedDialogs dialogs;
};

TEST_F(AboutTest, ShowsNameAndVersionAndTheNoticeOnlyFromALanguageFile)
{
    // A language file holding only lbVer: the program name stays as built in, while lbLaws, with
    // no key of its own, shows its object name.
    folder.writeFile(QStringLiteral("Languages/Bare.lng"), "[frmAbout]\nlbVer=9.9\n");
    CurrentLanguage = QStringLiteral("Bare");
    TfrmAbout bare;
    EXPECT_EQ(bare.lbProgName->text(), QStringLiteral("Larkspur Organizer"));
    // The version is set before translating, so a language file may still replace it.
    EXPECT_EQ(bare.lbVer->text(), QStringLiteral("9.9"));
    EXPECT_EQ(bare.lbLaws->text(), QStringLiteral("lbLaws"));
    EXPECT_EQ(bare.size(), QSize(269, 344));

    folder.copyShipped(QStringLiteral("Languages"));
    CurrentLanguage = QStringLiteral("Deutsch");
    TfrmAbout german;
    EXPECT_EQ(german.lbVer->text(), QStringLiteral("1.0.0"));
    EXPECT_EQ(german.windowTitle(), QStringLiteral("Über..."));
    EXPECT_TRUE(german.lbLaws->text().contains(QStringLiteral("Gewährleistung")));
}

TEST_F(AboutTest, LinksOpenThroughTheDesktopAndAFailureShowsNothing)
{
    TfrmAbout about;
    // Every open request is still recorded but reported as failed, so the empty list of shown
    // dialogs proves that a failure stays silent.
    dialogs.failOpening(true);
    QTest::mouseClick(about.Label6, Qt::LeftButton);
    QTest::mouseClick(about.Label9, Qt::LeftButton);
    ASSERT_EQ(dialogs.opened().size(), 2);
    EXPECT_EQ(dialogs.opened()[0], QUrl(QStringLiteral("mailto:larkspur-organizer@example.org")));
    EXPECT_EQ(dialogs.opened()[1], QUrl(QStringLiteral("https://larkspur-organizer.example.org/")));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(about.Label6->toolTip(), QStringLiteral("larkspur-organizer@example.org"));
}

// OK is its only button: both keys press it.
TEST_F(AboutTest, ReturnAndEscapePressOK)
{
    // A new dialog each round, since the first key closes it.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        TfrmAbout about;
        about.show();
        QTest::keyClick(&about, key);
        EXPECT_FALSE(about.isVisible()) << key;
        EXPECT_EQ(about.result(), QDialog::Accepted) << key;
    }
}

}  // namespace
