#pragma once

#include <QString>

// Qt's own texts (the font and colour dialogs, the buttons of message boxes) in the language
// of the given locale code ("de"); an empty or unknown code leaves them in English.
void TranslateQtTexts(const QString& localeCode);
