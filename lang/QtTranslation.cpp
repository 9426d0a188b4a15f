#include "lang/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

void TranslateQtTexts(const QString& localeCode)
{
    static QString installedCode;
    static std::unique_ptr<QTranslator> installed;
    // A language box sets the language at every typed character: load only on a change.
    if (localeCode == installedCode)
        return;
    installedCode = localeCode;
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    if (localeCode.isEmpty())
        return;
    auto translator = std::make_unique<QTranslator>();
    // "qt" is Qt's catalogue of its modules' translations for the language.
    if (translator->load(QLocale(localeCode), QStringLiteral("qt"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator.get());
        installed = std::move(translator);
    }
}
