#pragma once

#include <QString>

class QToolBar;
class QToolButton;
class QWidget;

// The toolbar of the list windows: flat buttons with the pictures of the toolbar image list
// and their hints.
QToolBar* CreateFormToolbar(QWidget* form);
// A button at the toolbar's end, named as the language files address it.
QToolButton* AddToolButton(QToolBar* toolbar, const char* name, int picture, const QString& hint);
