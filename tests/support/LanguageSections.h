#pragma once

class QWidget;

// The window's section of the current language file exists, and every key of it names a
// component of the window, or is the window's Caption.
void ExpectSectionNamesRealComponents(const QWidget& window);
