#include "windowkit/WindowFont.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

namespace WindowFont {

void apply()
{
    // Width-compatible with Arial (Helvetica's widths are Arial's); a desktop without any of
    // them gets its default family.
    const QStringList arialWidths{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                  QStringLiteral("Nimbus Sans")};
    const QString designFamily = QStringLiteral("MS Sans Serif");
    QFont::insertSubstitutions(designFamily, arialWidths);
    QFont::insertSubstitutions(QStringLiteral("Arial"), arialWidths);
    QApplication::setFont(QFont(designFamily, 8));
}

}  // namespace WindowFont
