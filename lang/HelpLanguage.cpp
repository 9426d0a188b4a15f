/*
 * Gives the help lambdas that read the current language and its messages when called.
 */
#include "lang/HelpLanguage.h"

#include "lang/uLanguages.h"
#include "windowkit/Help.h"

void ConnectHelpToLanguage()
{
    Help::setLocalisation({[] { return CurrentLanguage; }, [](const QString& key) { return GetLangMessage(key); }});
}
