#pragma once

class FormOwner;
class QMenu;
class QWidget;

// Builds the clock's popup menu pmClockMenu, named as the language files address it: the
// submenus Create and View, the items of the registered windows (each opens its window), then
// Import…, Export…, Setting, Help, About and Exit, which the clock connects itself.
QMenu* CreateClockMenu(QWidget* clock, FormOwner& forms);
