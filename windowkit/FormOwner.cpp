/*
 * Show, raise and activate, so an already visible window comes forward.
 */
#include "windowkit/FormOwner.h"

#include <QWidget>

void ShowWindow(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
}
