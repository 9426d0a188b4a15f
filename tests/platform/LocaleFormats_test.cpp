/*
 * Checks LocaleFormats::withoutTimeZone and withoutSeconds, which strip the time-zone field and
 * the seconds field from a QLocale time format. A hand-written table fixes the edge cases, and
 * then every locale's long and short formats are compared with what two regular expressions give.
 */
#include "platform/LocaleFormats.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QRegularExpression>

namespace {

// One input format, with what each of the two strippings must give.
struct FormatCase {
    const char* format;
    const char* withoutZone;
    const char* withoutSeconds;
};

const FormatCase Cases[] = {
    {"HH:mm:ss t", "HH:mm:ss", "HH:mm t"},
    {"h:mm:ss AP t", "h:mm:ss AP", "h:mm AP t"},
    {"t HH:mm:ss", "HH:mm:ss", "t HH:mm"},
    {"HH.mm.ss tttt", "HH.mm.ss", "HH.mm tttt"},
    {"h:mm:ss\u202fAP", "h:mm:ss\u202fAP", "h:mm\u202fAP"},
    {"HH 'h' mm 'min' ss 's' t", "HH 'h' mm 'min' ss 's'", "HH 'h' mm 'min'  '' t"},
    {"H:mm", "H:mm", "H:mm"},
    {"", "", ""},
    {"tt", "", "tt"},
    {"at HH", "at HH", "at HH"},
};

// What the program stripped with regular expressions before; the scans must give the same.
QString ZoneByExpression(const QString& format)
{
    // A run of t letters standing as a word of its own, with the spaces around it, is removed,
    // then the ends are trimmed.
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b\\s*"));
    return QString(format).replace(zone, QString()).trimmed();
}

QString SecondsByExpression(const QString& format)
{
    // Removes a run of s letters together with at most one separator before it that is not a
    // letter, digit, space or quote, e.g. the ':' of ":ss".
    static const QRegularExpression seconds(QStringLiteral("[^\\w\\s']?s+"));
    return QString(format).remove(seconds).trimmed();
}

TEST(LocaleFormats, StripsZoneAndSeconds)
{
    for (const FormatCase& c : Cases) {
        const QString format = QString::fromUtf8(c.format);
        EXPECT_EQ(LocaleFormats::withoutTimeZone(format), QString::fromUtf8(c.withoutZone)) << c.format;
        EXPECT_EQ(LocaleFormats::withoutSeconds(format), QString::fromUtf8(c.withoutSeconds)) << c.format;
    }
}

TEST(LocaleFormats, EveryLocaleAsTheExpressionsGave)
{
    const QList<QLocale> locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    // Guards against a locale list so short that the loop below would prove next to nothing.
    ASSERT_GT(locales.size(), 100);
    for (const QLocale& locale : locales) {
        for (const QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
            const QString format = locale.timeFormat(type);
            EXPECT_EQ(LocaleFormats::withoutTimeZone(format), ZoneByExpression(format)) << qPrintable(locale.name());
            EXPECT_EQ(LocaleFormats::withoutSeconds(format), SecondsByExpression(format)) << qPrintable(locale.name());
        }
    }
}

}  // namespace
