/*
 * Checks ShownText, which cuts text longer than a limit of UTF-16 units and appends one ellipsis
 * character. It never splits a surrogate pair. Called without a limit, it uses ShownTextLimit.
 */
#include "core/ShownText.h"

#include <gtest/gtest.h>

namespace {

TEST(ShownText, LongTextsAreCutWithAnEllipsis)
{
    const QString ellipsis(QChar(0x2026));
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E");  // two UTF-16 units
    struct Case {
        const char* name;
        QString text;
        qsizetype limit;
        QString shown;
    };
    const Case cases[] = {
        {"empty", QString(), 4, QString()},
        {"shorter", QStringLiteral("abc"), 4, QStringLiteral("abc")},
        {"exactly the limit", QStringLiteral("abcd"), 4, QStringLiteral("abcd")},
        {"one more", QStringLiteral("abcde"), 4, QStringLiteral("abcd") + ellipsis},
        {"a pair across the limit", QStringLiteral("abc") + clef + QStringLiteral("d"), 4, QStringLiteral("abc") + ellipsis},
        {"a pair before the limit", QStringLiteral("ab") + clef + QStringLiteral("cd"), 4,
         QStringLiteral("ab") + clef + ellipsis},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownText(c.text, c.limit), c.shown) << c.name;
}

TEST(ShownText, AMegabyteIsCutToTheSaneLength)
{
    // A 1 MiB string is shown as 65536 characters plus the ellipsis, 65537 units in all.
    const QString megabyte(1024 * 1024, QLatin1Char('x'));
    const QString shown = ShownText(megabyte);
    EXPECT_EQ(shown.size(), ShownTextLimit + 1);
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
    EXPECT_EQ(ShownTextLimit, 64 * 1024);
}

}  // namespace
