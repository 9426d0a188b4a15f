#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>

// Drives a modal window from inside its own event loop, so that the code under test may call
// exec() and no test ever waits on it.
struct ModalRun {
    bool shown = false;     // the action ran while the window was shown modally
    bool leftOpen = false;  // the action left it open; it was hidden so that exec() returned
};

// Runs `action` once the next modal loop of `window` has started. Whatever the action leaves
// open is hidden, so exec() always returns.
inline std::shared_ptr<ModalRun> DuringModal(QDialog& window, std::function<void()> action)
{
    auto run = std::make_shared<ModalRun>();
    QTimer::singleShot(0, &window, [&window, action = std::move(action), run] {
        if (!window.isVisible() || QApplication::activeModalWidget() != &window)
            return;
        run->shown = true;
        action();
        if (window.isVisible()) {
            run->leftOpen = true;
            window.done(QDialog::Rejected);
        }
    });
    return run;
}
