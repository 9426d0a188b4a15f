#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The base name of the language file in the program's "Languages" folder; empty until the
// first LoadLanguage. Read afresh by every lookup and translation.
extern QString CurrentLanguage;

// Sets CurrentLanguage, and Qt's own texts to the language the file names.
void SetCurrentLanguage(const QString& language);

// The path of the current language file.
QString LanguageFilePath();

// The text of the key in the "Messages" section of the current language file; the key itself
// when the file, the section or the key is missing.
QString GetLangMessage(const QString& key);
// The same, with the program's own text instead of the key where the file has none (a
// caption or a column title that a language file of an older version lacks).
QString GetLangMessageOr(const QString& key, const QString& designText);

// Sets the language from the configuration; when it names none, the shipped language of the
// desktop, else English. Then, when asked, translates every long-lived window.
void LoadLanguage(bool translate);

// Applies the window's section of the current language file to the window and its
// components, then tells the window that its language changed. Does nothing for a null
// window.
void TranslateForm(QWidget* form);

// The long-lived windows by name, in the order of their making: given by their owner, whose
// registry lists them.
void SetLongLivedWindows(const QStringList& names);

// TranslateForm for each long-lived window that exists, in the order of their making.
void TranslateAllForms();
