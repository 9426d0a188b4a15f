#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

// The HTML help beside the executable, one page per help context (Help/context-N.html) and
// a contents page (Help/index.html), opened in the desktop's browser. F1 in a window with a
// help context opens its page. A language with pages of its own has them in Help/<language>/,
// under the same names; a page it lacks is the English one.
namespace Help {

// The language whose pages are opened, and its message texts by key (the key itself when the
// language has no text for it). Without them the help is English.
struct Localisation {
    std::function<QString()> language;
    std::function<QString(const QString& key)> message;
};
void setLocalisation(Localisation localisation);

// Gives the window its help context and makes F1 in it open the help there.
void setContext(QWidget* window, int context);
// The context of the window (or of the nearest parent that has one); 0 when none has one.
int context(const QWidget* widget);

// The page of a help context in the current language; the contents page for 0.
QString pagePath(int context);
// Opens the help at the widget's context. A missing help file, or a desktop that cannot open
// it, is told in a message box.
void show(QWidget* widget);

}  // namespace Help
