/*
 * Makes a label with CreateComponent, then sets a bold font and the given WindowText colour,
 * starting from the label's own font and palette so its other settings stay.
 */
#include "windowkit/Heading.h"

#include "windowkit/Components.h"

#include <QLabel>

QLabel* CreateHeading(QWidget* form, const char* name, const QString& caption, const QRect& geometry,
                      const QColor& color)
{
    QLabel* label = CreateComponent<QLabel>(form, name, geometry);
    label->setText(caption);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}
