/*
 * Keeps the current language as a global file name and turns it into texts. Message lookups read
 * the Messages section of that file on every call. Window translation applies the window's own
 * section, then sends a LanguageChange event so that texts set by code follow. LoadLanguage picks
 * the language from the configuration or the desktop and sets it, which also switches Qt's own
 * texts; it may then retranslate the long-lived windows, which SetLongLivedWindows must have
 * listed beforehand.
 */
#include "lang/uLanguages.h"

#include "core/ProgramFolder.h"
#include "lang/DesktopLanguage.h"
#include "lang/FormTranslator.h"
#include "lang/LanguageValueLimits.h"
#include "lang/QtTranslation.h"
#include "platform/Profile.h"
#include "platform/Settings.h"
#include "core/ConfigFile.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QWidget>

QString CurrentLanguage;

void SetCurrentLanguage(const QString& language)
{
    CurrentLanguage = language;
    // The locale code is taken from the new file's path, so CurrentLanguage must be set first; in
    // the other order Qt would get the previous language.
    TranslateQtTexts(LocaleCodeOf(LanguageFilePath()));
}

QString LanguageFilePath()
{
    // For CurrentLanguage "de" this is Languages/de.lng inside the program folder.
    return ProgramFolder::filePath(QStringLiteral("Languages/") + CurrentLanguage + QStringLiteral(".lng"));
}

QString GetLangMessage(const QString& key)
{
    return GetLangMessageOr(key, key);
}

QString GetLangMessageOr(const QString& key, const QString& designText)
{
    const QString text = Profile::readString(LanguageFilePath(), QStringLiteral("Messages"), key, designText);
    // A text longer than the limit is reported and the design text is used instead, so an
    // oversized entry never reaches a window.
    if (text.size() <= LanguageValueLimits::MaxTextLength)
        return text;
    LanguageValueLimits::report(QStringLiteral("Messages/") + key, text,
                                *LanguageValueLimits::refusal(nullptr, key, Properties::Type::Text, text));
    return designText;
}

void LoadLanguage(bool translate)
{
    QString language = Settings::read(ConfigFilePath(), Setting::Language);
    // A first start: the desktop's language, where one of the files speaks it.
    if (language.isEmpty())
        language = LanguageForDesktop(ProgramFolder::filePath(QStringLiteral("Languages")),
                                      QLocale::system().uiLanguages());
    SetCurrentLanguage(language);
    if (translate)
        TranslateAllForms();
}

void TranslateForm(QWidget* form)
{
    if (!form)
        return;
    ApplyLanguageSection(form, Profile::readSection(LanguageFilePath(), SectionNameOf(form->objectName())));
    // Texts the window's code sets (column titles, prompts) follow the language too.
    QEvent changed(QEvent::LanguageChange);
    QCoreApplication::sendEvent(form, &changed);
}

namespace {

QStringList& LongLivedWindows()
{
    static QStringList names;
    return names;
}

}  // namespace

void SetLongLivedWindows(const QStringList& names)
{
    LongLivedWindows() = names;
}

void TranslateAllForms()
{
    const QWidgetList topLevel = QApplication::topLevelWidgets();
    // The outer loop over the registered names keeps their order of making; a name with no open
    // window is skipped, and every top-level window carrying that name is translated.
    for (const QString& name : LongLivedWindows()) {
        for (QWidget* window : topLevel) {
            if (window->objectName() == name)
                TranslateForm(window);
        }
    }
}
