/*
 * Builds the clock's popup menu, giving every action an object name. Registered window items go
 * into the Create or View submenu, or onto the top level, and each opens its window through the
 * FormOwner. The fixed items follow with no connections made here.
 */
#include "clock/ClockMenu.h"

#include "windowkit/FormOwner.h"

#include <QAction>
#include <QMenu>

namespace {

QAction* addItem(QMenu* menu, const QString& name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

QMenu* addSubmenu(QMenu* menu, const char* name, const QString& caption)
{
    QMenu* submenu = menu->addMenu(caption);
    // The name goes on the submenu's own action, which is what the loop below compares
    // item.submenu against.
    submenu->menuAction()->setObjectName(QString::fromLatin1(name));
    return submenu;
}

void addSeparator(QMenu* menu, const char* name)
{
    menu->addSeparator()->setObjectName(QString::fromLatin1(name));
}

}  // namespace

QMenu* CreateClockMenu(QWidget* clock, FormOwner& forms)
{
    // Parented to the clock, so Qt deletes the menu with the clock.
    auto* menu = new QMenu(clock);
    menu->setObjectName(QStringLiteral("pmClockMenu"));

    QMenu* create = addSubmenu(menu, "miCreate", QStringLiteral("Create"));
    QMenu* view = addSubmenu(menu, "miView", QStringLiteral("View"));
    for (const WindowMenuItem& item : forms.menuItems()) {
        // An item lands in Create or View only when its submenu string equals that submenu's
        // action name, "miCreate" or "miView". Any other value puts it on the top level.
        QMenu* into = item.submenu == create->menuAction()->objectName() ? create
                      : item.submenu == view->menuAction()->objectName() ? view
                                                                          : menu;
        QAction* action = addItem(into, item.name, item.caption);
        // forms is captured by reference, so the FormOwner must outlive the menu. Using clock as
        // the context disconnects the slot when the clock is destroyed.
        QObject::connect(action, &QAction::triggered, clock, [&forms, open = item.open] { open(forms); });
    }

    addSeparator(menu, "N1");
    addItem(menu, QStringLiteral("miImport"), QStringLiteral("Import…"));
    addItem(menu, QStringLiteral("miExport"), QStringLiteral("Export…"));
    addSeparator(menu, "N2");
    addItem(menu, QStringLiteral("miSetting"), QStringLiteral("Setting"));
    addItem(menu, QStringLiteral("miHelp"), QStringLiteral("Help"));
    addItem(menu, QStringLiteral("miAbout"), QStringLiteral("About..."));
    addSeparator(menu, "miEmpty");
    addItem(menu, QStringLiteral("miExit"), QStringLiteral("Exit"));
    return menu;
}
