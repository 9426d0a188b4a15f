/*
 * Checks one window against its section of the current language file, found by the window's object
 * name.
 */
#include "tests/support/LanguageSections.h"

#include "lang/uLanguages.h"
#include "platform/Profile.h"

#include <gtest/gtest.h>

#include <QWidget>

void ExpectSectionNamesRealComponents(const QWidget& window)
{
    const std::string context = CurrentLanguage.toStdString() + " " + window.objectName().toStdString();
    const auto entries = Profile::readSection(LanguageFilePath(), window.objectName());
    ASSERT_FALSE(entries.isEmpty()) << context;
    for (const auto& entry : entries) {
        // A key such as edTitle.Text names the component edTitle; a Caption key, in any letter
        // case, belongs to the window and is skipped.
        const QString component = entry.first.section(QLatin1Char('.'), 0, 0);
        if (component.compare(QStringLiteral("Caption"), Qt::CaseInsensitive) == 0)
            continue;
        EXPECT_NE(window.findChild<QObject*>(component), nullptr) << context << " " << entry.first.toStdString();
    }
}
