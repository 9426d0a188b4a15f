#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

// A heading of a form: a bold label in the form's heading colour at its design position.
QLabel* CreateHeading(QWidget* form, const char* name, const QString& caption, const QRect& geometry,
                      const QColor& color);
