/*
 * Checks the shipped HTML help for English, which lies in the help folder itself, and for German,
 * which lies in a subfolder. A test suite runs once per language and checks that the index and the
 * context pages carry the language's html tag and a title and heading, and that the index links
 * each context page. It also follows every relative link to its page and anchor. A last test
 * compares each English page with its German namesake by the ids they hold. readPage returns an
 * empty string for a file that is missing or unreadable, so every check treats empty as missing.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <ostream>

namespace {

// LARKSPUR_DIST_DIR is a compile-time string literal, joined here with "/Help".
const QDir HelpRoot(QStringLiteral(LARKSPUR_DIST_DIR "/Help"));

// The English pages lie in the help folder itself, a translation's in a subfolder named after
// its language file, under the same names.
struct HelpLanguage {
    // Relative to HelpRoot; "." stands for the help folder itself.
    const char* folder;
    // The value the pages must carry as <html lang="...">.
    const char* lang;
};

const HelpLanguage German{"Deutsch", "de"};

// Lets gtest name a failing instance by its folder instead of dumping the struct's bytes.
void PrintTo(const HelpLanguage& language, std::ostream* out)
{
    *out << language.folder;
}

QDir folderOf(const HelpLanguage& language)
{
    // cleanPath turns "Help/." into "Help", so the English folder is HelpRoot itself.
    return QDir(QDir::cleanPath(HelpRoot.filePath(QString::fromLatin1(language.folder))));
}

QString readPage(const QDir& folder, const QString& name)
{
    QFile file(folder.filePath(name));
    // A file that cannot be opened and a file that exists but is empty both give an empty string
    // here.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList idsIn(const QString& page)
{
    // Static, so it is compiled once; it collects every id value in page order and keeps
    // duplicates.
    static const QRegularExpression id(QStringLiteral(R"re(id="([^"]+)")re"));
    QStringList ids;
    for (const QRegularExpressionMatch& match : id.globalMatch(page))
        ids << match.captured(1);
    return ids;
}

class HelpPages : public ::testing::TestWithParam<HelpLanguage> {
protected:
    // Each test instance resolves its own language folder from its parameter.
    QDir folder = folderOf(GetParam());
};

}  // namespace

TEST_P(HelpPages, EveryHelpContextHasATitledPageThatTheIndexLinks)
{
    const QString index = readPage(folder, QStringLiteral("index.html"));
    ASSERT_FALSE(index.isEmpty()) << folder.path().toStdString();
    // The tag must match exactly, so an html element with any further attribute fails the check.
    const QString lang = QStringLiteral("<html lang=\"%1\">").arg(QString::fromLatin1(GetParam().lang));
    EXPECT_TRUE(index.contains(lang));
    for (int context : {1, 3, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE(context);
        const QString name = QStringLiteral("context-%1.html").arg(context);
        const QString page = readPage(folder, name);
        // An ASSERT, so the first missing page ends the test and no later contexts are checked.
        ASSERT_FALSE(page.isEmpty()) << "missing " << folder.filePath(name).toStdString();
        EXPECT_TRUE(page.contains(lang));
        // [^<]+ needs non-empty text with no nested tags; an empty <title></title> fails.
        EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("<title>[^<]+</title>"))));
        EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("<h1>[^<]+</h1>"))));
        // The href must be the bare file name, e.g. href="context-3.html"; a link that adds an
        // anchor does not count.
        EXPECT_TRUE(index.contains(QStringLiteral("href=\"%1\"").arg(name)));
    }
}

TEST_P(HelpPages, EveryLinkBetweenPagesLeadsToAnExistingPageAndAnchor)
{
    // Group 1 is the path and group 2 the anchor; because ':' is excluded from the path, links
    // with a scheme such as http: or mailto: never match and are not followed.
    const QRegularExpression link(QStringLiteral(R"(href="([^"#:]*)(?:#([^"]*))?")"));
    int links = 0;
    for (const QString& name : folder.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        for (const QRegularExpressionMatch& match : link.globalMatch(readPage(folder, name))) {
            ++links;
            // href="#x" has an empty path, so it refers to an anchor in the same page.
            const QString target = match.captured(1).isEmpty() ? name : match.captured(1);
            SCOPED_TRACE((folder.filePath(name) + " -> " + match.captured(0)).toStdString());
            // A page links to the pages of its own language; only the stylesheet is shared.
            if (target.endsWith(QLatin1String(".html"))) {
                EXPECT_FALSE(target.contains(QLatin1Char('/')));
            }
            // Non-HTML targets such as the stylesheet are read too and must not be empty.
            const QString targetText = readPage(folder, target);
            ASSERT_FALSE(targetText.isEmpty());
            if (!match.captured(2).isEmpty()) {
                EXPECT_TRUE(idsIn(targetText).contains(match.captured(2)));
            }
        }
    }
    // Keeps the test from passing when the pattern silently matches nothing.
    EXPECT_GT(links, 20);
}

INSTANTIATE_TEST_SUITE_P(Shipped, HelpPages, ::testing::Values(HelpLanguage{".", "en"}, German));

// A German reader who follows a link or presses F1 never lands on an English page by accident,
// nor on a German page that lacks the place an English link would reach.
TEST(HelpTranslation, EveryEnglishPageHasAGermanPageWithTheSameAnchors)
{
    // Only pages in the English folder drive this test, so extra German pages are not checked.
    const QStringList pages = HelpRoot.entryList({QStringLiteral("*.html")}, QDir::Files);
    ASSERT_TRUE(pages.contains(QStringLiteral("index.html")));
    for (const QString& name : pages) {
        SCOPED_TRACE(name.toStdString());
        const QString german = readPage(folderOf(German), name);
        ASSERT_FALSE(german.isEmpty()) << "no German page";
        const QStringList germanIds = idsIn(german);
        // The German page may hold ids the English one lacks, but not the other way round.
        for (const QString& id : idsIn(readPage(HelpRoot, name)))
            EXPECT_TRUE(germanIds.contains(id)) << id.toStdString();
    }
}
