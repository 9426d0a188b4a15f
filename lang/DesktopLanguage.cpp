/*
 * Picks the language file for the desktop. It reads each file's Locale message and matches the
 * codes against the desktop's languages in their order of preference.
 */
#include "lang/DesktopLanguage.h"

#include "lang/LanguageList.h"
#include "platform/Profile.h"

#include <QDir>

namespace {

// "de" speaks "de", "de-DE" and "de_AT"; "en" does not speak "eo".
bool speaks(const QString& localeCode, const QString& desktopLanguage)
{
    // A file naming no locale matches nothing, not even an empty desktop tag.
    if (localeCode.isEmpty())
        return false;
    const QString wanted = QString(desktopLanguage).replace(QLatin1Char('_'), QLatin1Char('-'));
    const QString code = QString(localeCode).replace(QLatin1Char('_'), QLatin1Char('-'));
    return wanted.compare(code, Qt::CaseInsensitive) == 0 ||
           wanted.startsWith(code + QLatin1Char('-'), Qt::CaseInsensitive);
}

}  // namespace

QString LocaleCodeOf(const QString& languageFile)
{
    return Profile::readString(languageFile, QStringLiteral("Messages"), QStringLiteral("Locale"), QString())
        .trimmed();
}

QString LanguageForDesktop(const QString& folder, const QStringList& desktopLanguages)
{
    QStringList names = LanguageNames(folder);
    // The file system's order is arbitrary; the choice must not be.
    names.sort();
    QStringList codes;
    for (const QString& name : names)
        codes.append(LocaleCodeOf(QDir(folder).filePath(name + QStringLiteral(".lng"))));
    // The desktop's languages form the outer loop, so the desktop's order decides. Among files
    // speaking the same language, the first by sorted name wins.
    for (const QString& wanted : desktopLanguages) {
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (speaks(codes[i], wanted))
                return names[i];
        }
    }
    return QStringLiteral("English");
}
