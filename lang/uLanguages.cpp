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
    TranslateQtTexts(LocaleCodeOf(LanguageFilePath()));
}

QString LanguageFilePath()
{
    return ProgramFolder::filePath(QStringLiteral("Languages/") + CurrentLanguage + QStringLiteral(".lng"));
}

QString GetLangMessage(const QString& key)
{
    return GetLangMessageOr(key, key);
}

QString GetLangMessageOr(const QString& key, const QString& designText)
{
    const QString text = Profile::readString(LanguageFilePath(), QStringLiteral("Messages"), key, designText);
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

void TranslateAllForms()
{
    // The long-lived windows, in the order start-up creates them.
    static const char* const Windows[] = {"frmClock",      "frmDayInfo",    "frmAddressBook", "frmPersonEdit",
                                          "frmViewPerson", "frmCreateToDo", "frmToDoList",    "frmSchedule",
                                          "frmNewHoliday", "frmHolidayList"};
    const QWidgetList topLevel = QApplication::topLevelWidgets();
    for (const char* name : Windows) {
        for (QWidget* window : topLevel) {
            if (window->objectName() == QLatin1String(name))
                TranslateForm(window);
        }
    }
}
