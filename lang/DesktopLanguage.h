#pragma once

#include <QString>
#include <QStringList>

// The language of a language file for the desktop: its "Locale" message, a locale code such
// as "de"; empty when the file names none.
QString LocaleCodeOf(const QString& languageFile);

// The language file of the folder that speaks the first of the desktop's languages (in the
// form QLocale::uiLanguages gives them, "de-DE", "de") that any file speaks; "English" when
// none does.
QString LanguageForDesktop(const QString& folder, const QStringList& desktopLanguages);
