#include "lang/HelpLanguage.h"

#include "lang/uLanguages.h"
#include "platform/Help.h"

void ConnectHelpToLanguage()
{
    Help::setLocalisation({[] { return CurrentLanguage; }, [](const QString& key) { return GetLangMessage(key); }});
}
