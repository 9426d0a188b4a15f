#pragma once

#include "windowkit/FormOwner.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TfrmClock;

// The owner of the long-lived windows and the registry of every window: its name (the section
// of the language files) and how it is made. The start-up sequence makes the
// clock; every other window is made, and translated, when it is first asked for, so that the
// clock shows at once. They live until the program ends and go in the reverse order of their
// making, the clock last.
//
// Adding a window: its own files and one line of the registry in Forms.cpp, with its clock-menu
// item where it has one; translation, the clock menu and the tests follow the registry.
class Forms final : public FormOwner {
public:
    struct Registered {
        QString name;
        std::type_index type;
        // Null for the clock, which the start-up makes.
        std::function<std::unique_ptr<Form>(Forms&)> make;
        std::optional<WindowMenuItem> menuItem;
    };
    // Every long-lived window, the clock first.
    static const std::vector<Registered>& Registry();

    explicit Forms(TDataModule1& dataModule);
    ~Forms() override;
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    TDataModule1& dataModule() const override { return dataModule_; }
    const std::vector<WindowMenuItem>& menuItems() const override;

    // Its creation loads the settings and may ask the program to end (TerminationRequested).
    TfrmClock& CreateClock();

    // Synchronisation, made by the start-up before the clock.
    void setSyncLink(SyncLink* link) { syncLink_ = link; }
    SyncLink* syncLink() const override { return syncLink_; }

    quint8 ClockViewMode() const override;
    QRect ClockGeometry() const override;

    // The registered window of that type, made on first use.
    Form& made(std::type_index type) override;

protected:
    Form* madeAlready(std::type_index type) const override;

private:
    struct Made {
        std::type_index type;
        std::unique_ptr<Form> window;
    };

    TDataModule1& dataModule_;
    std::unique_ptr<TfrmClock> clock_;
    // In the order made; destroyed in reverse, before the clock.
    std::vector<Made> made_;
    SyncLink* syncLink_ = nullptr;
};
