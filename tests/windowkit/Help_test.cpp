/*
 * Tests how Help picks and opens pages. A context number set on a window selects
 * Help/context-N.html under the program folder, and Help::show opens that page through the
 * scripted dialogs. When the file is missing or cannot be opened, a message is shown instead. A
 * child widget uses its window's context, and a widget without one gets 0, which means the
 * contents page index.html. LocalisedHelpTest adds a language and a text lookup, so pages come
 * from the language's subfolder and messages from its texts, with English as the fallback.
 */
#include "windowkit/Help.h"

#include "tests/support/ProgramFolderFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace {

class HelpTest : public ::testing::Test {
protected:
    ProgramFolderFixture folder;
    ScriptedDialogs dialogs;
    QWidget window;
    // The child has no context of its own, so Help::show(&child) must find the one set on its
    // parent window.
    QWidget child{&window};
    // Every test starts with context 5 on the window, which means the page context-5.html.
    void SetUp() override { Help::setContext(&window, 5); }
};

TEST_F(HelpTest, OpensThePageOfTheWindowsContext)
{
    folder.writeFile(QStringLiteral("Help/context-5.html"), "<html></html>");
    Help::show(&child);
    ASSERT_EQ(dialogs.opened().size(), 1);
    EXPECT_EQ(dialogs.opened().first(), QUrl::fromLocalFile(folder.filePath(QStringLiteral("Help/context-5.html"))));
    // A page that opens shows no message.
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(HelpTest, AMissingHelpFileIsReportedWhenHelpIsAskedFor)
{
    // No help file was written, so the page for context 5 is missing and its name must appear in
    // the warning.
    Help::show(&window);
    EXPECT_TRUE(dialogs.opened().isEmpty());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().icon, Dialogs::Icon::Warning);
    EXPECT_TRUE(dialogs.shown().first().text.contains(QStringLiteral("context-5.html")));
}

TEST_F(HelpTest, AWindowWithoutContextOpensTheContents)
{
    folder.writeFile(QStringLiteral("Help/index.html"), "<html></html>");
    QWidget other;
    // A widget that was never given a context reports 0.
    EXPECT_EQ(Help::context(&other), 0);
    Help::show(&other);
    ASSERT_EQ(dialogs.opened().size(), 1);
    EXPECT_EQ(dialogs.opened().first().fileName(), QStringLiteral("index.html"));
}

TEST_F(HelpTest, F1InTheWindowOpensItsPage)
{
    folder.writeFile(QStringLiteral("Help/context-5.html"), "<html></html>");
    window.show();
    window.activateWindow();
    // The window is shown and made active before the key press, so that F1 reaches it as the
    // active window.
    QApplication::setActiveWindow(&window);
    QTest::keyClick(&window, Qt::Key_F1);
    ASSERT_EQ(dialogs.opened().size(), 1);
    EXPECT_EQ(dialogs.opened().first().fileName(), QStringLiteral("context-5.html"));
}

}  // namespace

namespace {

class LocalisedHelpTest : public HelpTest {
protected:
    void SetUp() override
    {
        HelpTest::SetUp();
        // The language lambda reads the member on each call, so the loop below can change the
        // language between calls. The lookup translates only HelpCannotOpen and returns every
        // other key unchanged.
        Help::setLocalisation({[this] { return language; },
                               [](const QString& key) {
                                   return key == QLatin1String("HelpCannotOpen") ? QStringLiteral("Kein Browser: %1")
                                                                                 : key;
                               }});
    }
    void TearDown() override { Help::setLocalisation({}); }
    QString language = QStringLiteral("Deutsch");
};

TEST_F(LocalisedHelpTest, TheLanguagesOwnPageOrTheEnglishOne)
{
    folder.writeFile(QStringLiteral("Help/context-5.html"), "<html></html>");
    folder.writeFile(QStringLiteral("Help/Deutsch/context-5.html"), "<html></html>");
    folder.writeFile(QStringLiteral("Help/index.html"), "<html></html>");
    // Context 5 has a German copy, so that copy wins. The contents page has none, so the English
    // index.html is used.
    EXPECT_EQ(Help::pagePath(5), folder.filePath(QStringLiteral("Help/Deutsch/context-5.html")));
    EXPECT_EQ(Help::pagePath(0), folder.filePath(QStringLiteral("Help/index.html")));
    // Language names that would climb out of the Help folder are not used as folders; each one
    // falls back to the English page.
    for (const char* climbing : {"..", "../Help", "x/.."}) {
        language = QString::fromLatin1(climbing);
        EXPECT_EQ(Help::pagePath(5), folder.filePath(QStringLiteral("Help/context-5.html"))) << climbing;
    }
}

TEST_F(LocalisedHelpTest, ADesktopWithoutABrowserIsToldInTheLanguage)
{
    folder.writeFile(QStringLiteral("Help/context-5.html"), "<html></html>");
    // Opening is made to fail, as on a desktop without a browser, so the failure text is shown
    // with the path filled into %1.
    dialogs.failOpening(true);
    Help::show(&window);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown().first().text.startsWith(QStringLiteral("Kein Browser: ")));
    EXPECT_TRUE(dialogs.shown().first().text.endsWith(QStringLiteral("context-5.html")));

    // Without a text in the language, the English one.
    Help::setLocalisation({});
    // With the localisation cleared, the same failure is reported in English.
    Help::show(&window);
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_TRUE(dialogs.shown().last().text.contains(QStringLiteral("web browser")));
}

}  // namespace
