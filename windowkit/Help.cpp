/*
 * Opens the help page for a window's context number in the desktop's browser. setContext stores
 * the number as a dynamic property and adds one F1 shortcut per window. context() walks up the
 * parents to the nearest such property, and pagePath prefers the page in the current language's
 * folder. Warnings are worded through the callbacks given to setLocalisation, with English when a
 * callback is missing.
 */
#include "windowkit/Help.h"

#include "core/ProgramFolder.h"
#include "windowkit/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QShortcut>
#include <QWidget>

namespace Help {
namespace {

const char* const ContextProperty = "helpContext";

Localisation& localisation()
{
    static Localisation current;
    return current;
}

// The language's text of the key, or the English one.
QString text(const char* key, const char* english)
{
    const QString name = QString::fromLatin1(key);
    // Without a message callback, or when it returns the key itself, the English text is used.
    const QString translated = localisation().message ? localisation().message(name) : name;
    return translated == name ? QString::fromLatin1(english) : translated;
}

QString pageName(int context)
{
    // For example, context 42 gives context-42.html; zero or a negative number gives index.html.
    return context > 0 ? QStringLiteral("context-%1.html").arg(context) : QStringLiteral("index.html");
}

void warn(QWidget* widget, const char* key, const char* english, const QString& path)
{
    QString message = text(key, english);
    message.replace(QLatin1String("%1"), QDir::toNativeSeparators(path));
    Dialogs::instance().message(widget, QCoreApplication::applicationName(), message, Dialogs::Icon::Warning,
                                Dialogs::Buttons::Ok);
}

}  // namespace

void setLocalisation(Localisation given)
{
    localisation() = std::move(given);
}

void setContext(QWidget* window, int context)
{
    // A second call only updates the number, so a window never gets two F1 shortcuts.
    const bool hadContext = window->property(ContextProperty).isValid();
    window->setProperty(ContextProperty, context);
    if (hadContext)
        return;
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), window);
    // WindowShortcut makes F1 work wherever the focus is within this window.
    f1->setContext(Qt::WindowShortcut);
    QObject::connect(f1, &QShortcut::activated, window, [window] { show(window); });
}

int context(const QWidget* widget)
{
    // A widget without its own context uses its nearest parent's. The result is 0, meaning the
    // index page, when no widget up the chain has one.
    for (; widget; widget = widget->parentWidget()) {
        const QVariant value = widget->property(ContextProperty);
        if (value.isValid())
            return value.toInt();
    }
    return 0;
}

QString pagePath(int context)
{
    const QString name = pageName(context);
    const QString language = localisation().language ? localisation().language() : QString();
    // A language name is a file's base name; one that climbs out of the folder has no pages.
    if (!language.isEmpty() && !language.contains(QLatin1Char('/')) && !language.contains(QLatin1Char('\\')) &&
        language != QLatin1String("..")) {
        const QString translated = ProgramFolder::filePath(QStringLiteral("Help/%1/%2").arg(language, name));
        // A missing translated page falls back to the page in the Help folder itself.
        if (QFileInfo(translated).isFile())
            return translated;
    }
    return ProgramFolder::filePath(QStringLiteral("Help/") + name);
}

void show(QWidget* widget)
{
    const QString path = pagePath(context(widget));
    // Checked before opening, so a missing file gets its own warning rather than the browser's.
    if (!QFileInfo(path).isFile()) {
        warn(widget, "HelpFileMissing", "Cannot find the help file \"%1\".", path);
        return;
    }
    if (!Dialogs::instance().openUrl(QUrl::fromLocalFile(path)))
        warn(widget, "HelpCannotOpen",
             "The help cannot be shown: this desktop has no web browser set up to open it. "
             "Open the file \"%1\" in a web browser.",
             path);
}

}  // namespace Help
