/*
 * Owns the program's windows. A static registry ties each window type to its object name, a
 * factory and an optional clock-menu item; made() builds a window on its first request, translates
 * it and hands the same one out afterwards. The clock is made only through CreateClock and kept
 * apart from the other windows. When the day overview is made while the clock exists, the clock is
 * given it, and the destructor takes that link back first.
 */
#include "app/Forms.h"

#include "addressbook/uAddressBook.h"
#include "addressbook/uPerson.h"
#include "addressbook/uViewPerson.h"
#include "clock/uDayInfo.h"
#include "clock/uMain.h"
#include "core/Codes.h"
#include "holidays/uHolidaysList.h"
#include "holidays/uNewHoliday.h"
#include "lang/uLanguages.h"
#include "schedule/uSchedule.h"
#include "tasks/uNewToDo.h"
#include "tasks/uToDoList.h"
#include "windowkit/WindowState.h"

#include <algorithm>
#include <stdexcept>

namespace {

// The factory builds Window from this Forms, so each registered window must be constructible from
// it.
template <typename Window>
Forms::Registered Registration(const char* name, std::optional<WindowMenuItem> menuItem = std::nullopt)
{
    return {QString::fromLatin1(name), typeid(Window),
            [](Forms& forms) -> std::unique_ptr<Form> { return std::make_unique<Window>(forms); }, std::move(menuItem)};
}

// A clock-menu item that shows its window.
template <typename Window>
WindowMenuItem Shows(const char* submenu, const char* name, const char* caption)
{
    return {QString::fromLatin1(submenu), QString::fromLatin1(name), QString::fromLatin1(caption),
            [](FormOwner& forms) { forms.show<Window>(); }};
}

}  // namespace

// The clock's entry has no factory, so made() cannot build it; it is listed so its name is among
// the long-lived windows. The order of the entries is the order of the menu items.
const std::vector<Forms::Registered>& Forms::Registry()
{
    static const std::vector<Registered> windows{
        {QStringLiteral("frmClock"), typeid(TfrmClock), nullptr, std::nullopt},
        Registration<TfrmDayInfo>("frmDayInfo"),
        Registration<TfrmAddressBook>("frmAddressBook", Shows<TfrmAddressBook>("", "miAddresBook", "Address book")),
        Registration<TfrmPersonEdit>("frmPersonEdit"),
        Registration<TfrmViewPerson>("frmViewPerson"),
        Registration<TfrmCreateToDo>("frmCreateToDo",
                                     WindowMenuItem{QStringLiteral("miCreate"), QStringLiteral("miToDo"),
                                                    QStringLiteral("To do"), [](FormOwner& forms) {
                                                        forms.window<TfrmCreateToDo>().OpenNewTask();
                                                    }}),
        Registration<TfrmToDoList>("frmToDoList", Shows<TfrmToDoList>("miView", "miViewToDoList", "To do list")),
        Registration<TfrmSchedule>("frmSchedule", Shows<TfrmSchedule>("miView", "miSchedule", "Schedule")),
        Registration<TfrmNewHoliday>("frmNewHoliday",
                                     WindowMenuItem{QStringLiteral("miCreate"), QStringLiteral("miHoliday"),
                                                    QStringLiteral("Holiday"), [](FormOwner& forms) {
                                                        forms.window<TfrmNewHoliday>().OpenNewHoliday();
                                                    }}),
        Registration<TfrmHolidayList>("frmHolidayList",
                                      Shows<TfrmHolidayList>("miView", "Holydayslist1", "Holidays list")),
    };
    return windows;
}

const std::vector<WindowMenuItem>& Forms::menuItems() const
{
    // Collected once into a static, so all Forms objects share one list, in registry order.
    static const std::vector<WindowMenuItem> items = [] {
        std::vector<WindowMenuItem> found;
        for (const Registered& registered : Registry()) {
            if (registered.menuItem)
                found.push_back(*registered.menuItem);
        }
        return found;
    }();
    return items;
}

Forms::Forms(TDataModule1& dataModule) : dataModule_(dataModule)
{
    QStringList names;
    for (const Registered& registered : Registry())
        names.append(registered.name);
    // Every registered name, the clock's included, is passed on.
    SetLongLivedWindows(names);
}

Forms::~Forms()
{
    // The clock outlives the overview by a little; it must not reach it meanwhile.
    if (clock_)
        clock_->SetDayOverview(nullptr);
    // Popped from the back, so windows are destroyed in the reverse of the order they were made.
    while (!made_.empty())
        made_.pop_back();
}

// Start-up loads the language only once the clock exists, and translates it then.
TfrmClock& Forms::CreateClock()
{
    // A second call replaces the earlier clock.
    clock_ = std::make_unique<TfrmClock>(*this);
    return *clock_;
}

// Loading or changing the language translates the windows that exist at that moment; one made
// later takes the language in force as it is made.
Form& Forms::made(std::type_index type)
{
    // At most one window per type: a later request returns the one already made.
    if (Form* window = madeAlready(type))
        return *window;
    const auto& registry = Registry();
    // The entry must match the type and have a factory, so asking for the clock, or an
    // unregistered type, throws.
    const auto entry = std::find_if(registry.begin(), registry.end(),
                                    [type](const Registered& registered) { return registered.type == type && registered.make; });
    if (entry == registry.end())
        throw std::logic_error("a window that is not registered");
    made_.push_back({type, entry->make(*this)});
    Form& window = *made_.back().window;
    TranslateForm(&window);
    // The clock shows the overview when the mouse rests on it.
    if (type == typeid(TfrmDayInfo) && clock_)
        clock_->SetDayOverview(static_cast<TfrmDayInfo*>(&window));
    return window;
}

Form* Forms::madeAlready(std::type_index type) const
{
    const auto found = std::find_if(made_.begin(), made_.end(), [type](const Made& made) { return made.type == type; });
    return found == made_.end() ? nullptr : found->window.get();
}

quint8 Forms::ClockViewMode() const
{
    // Without a clock the mode reads as vmSysTrayIcon.
    return clock_ ? clock_->ViewMode : quint8{vmSysTrayIcon};
}

QRect Forms::ClockGeometry() const
{
    // Without a clock the geometry is an empty rectangle.
    return clock_ ? WindowState::shownGeometry(clock_.get()) : QRect();
}
