#pragma once

#include <QRect>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <typeindex>
#include <typeinfo>
#include <vector>

class Form;
class QWidget;
class TDataModule1;
class FormOwner;
class SyncLink;

// An item of the clock's menu that opens a window, as the registry of windows lists it.
struct WindowMenuItem {
    // The submenu it sits in ("miCreate", "miView"), empty for the menu itself.
    QString submenu;
    // Its component name, which the language files address, and its caption before translation.
    QString name;
    QString caption;
    std::function<void(FormOwner&)> open;
};

// What a window may ask of the owner of the long-lived windows: the data module, another
// window (made, hidden and translated, on first use) and the clock's place. A window reaches
// another through it, never through a global; the owner's registry says how each is made.
class FormOwner {
public:
    virtual ~FormOwner() = default;

    virtual TDataModule1& dataModule() const = 0;

    // The clock menu's items that open windows, in the registry's order.
    virtual const std::vector<WindowMenuItem>& menuItems() const = 0;

    // The long-lived window of that class, made on first use.
    template <typename Window>
    Window& window()
    {
        return static_cast<Window&>(made(typeid(Window)));
    }
    // The window of that class if it has been made, else null.
    template <typename Window>
    Window* existing() const
    {
        return static_cast<Window*>(madeAlready(typeid(Window)));
    }
    // Shows the window, or brings it to the front when it is shown already.
    template <typename Window>
    void show();

    // The clock's view mode and place, by which the day overview places itself; the tray icon
    // alone while there is no clock.
    virtual quint8 ClockViewMode() const = 0;
    virtual QRect ClockGeometry() const = 0;

    // When and how synchronisation runs, for the settings; null where the program has none.
    virtual SyncLink* syncLink() const { return nullptr; }

protected:
    virtual Form& made(std::type_index type) = 0;
    virtual Form* madeAlready(std::type_index type) const = 0;
};

// Shows a long-lived window, or brings it to the front when it is shown already.
void ShowWindow(QWidget& window);

template <typename Window>
void FormOwner::show()
{
    ShowWindow(window<Window>());
}
