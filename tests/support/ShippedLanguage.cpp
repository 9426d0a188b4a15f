/*
 * Helpers for tests run once per shipped language. One lists the language files in the source
 * tree; the other checks a window's section in the current language file against the window's
 * child objects.
 */
#include "tests/support/ShippedLanguage.h"

#include "platform/Profile.h"

#include <QDir>

std::vector<std::string> ShippedLanguages()
{
    std::vector<std::string> names;
    const QDir folder(QStringLiteral(LARKSPUR_SOURCE_DIR "/resources/Languages"));
    for (const QString& file : folder.entryList({QStringLiteral("*.lng")}, QDir::Files, QDir::Name))
        names.push_back(file.chopped(4).toStdString());
    return names;
}

void ExpectSectionNamesRealComponents(const QWidget& window)
{
    const std::string name = window.objectName().toStdString();
    const auto entries = Profile::readSection(LanguageFilePath(), window.objectName());
    EXPECT_FALSE(entries.isEmpty()) << CurrentLanguage.toStdString() << " has no section " << name;
    for (const auto& entry : entries) {
        // A key such as "btnOk.Caption" names the component btnOk. Bare Caption keys name the
        // window itself and are skipped, whatever their case.
        const QString component = entry.first.section(QLatin1Char('.'), 0, 0);
        if (component.compare(QStringLiteral("Caption"), Qt::CaseInsensitive) == 0)
            continue;
        EXPECT_NE(window.findChild<QObject*>(component), nullptr)
            << CurrentLanguage.toStdString() << " " << name << " " << entry.first.toStdString();
    }
}
