/*
 * Builds a dialog around an embedded QFontDialog that is turned into a plain child without
 * buttons, above a box with OK, Cancel and a colour button. The colour lives in color_ and changes
 * only when the injected chooser returns one. The font is read from the embedded dialog whenever
 * it is asked for.
 */
#include "windowkit/FontDialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

FontAndColorDialog::FontAndColorDialog(QWidget* parent, const QFont& font, const QColor& color,
                                       ColorChooser chooseColor)
    : QDialog(parent), color_(color)
{
    setWindowTitle(QFontDialog::tr("Select Font"));
    fonts_ = new QFontDialog(font, this);
    // Qt::Widget makes the font dialog a child inside this window instead of a window of its own.
    fonts_->setWindowFlags(Qt::Widget);
    fonts_->setOptions(QFontDialog::NoButtons);
    // The embedded dialog answers Escape itself, by hiding: that is this window's Cancel. Return
    // it swallows, without a button of its own: that is this window's OK.
    connect(fonts_, &QDialog::rejected, this, &QDialog::reject);
    fonts_->installEventFilter(this);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    colorButton_ = buttons->addButton(QColorDialog::tr("Select Color") + QStringLiteral("..."),
                                      QDialogButtonBox::ActionRole);
    // Not auto-default, so Return never presses the colour button.
    colorButton_->setAutoDefault(false);
    connect(colorButton_, &QPushButton::clicked, this, [this, chooseColor = std::move(chooseColor)] {
        // A cancelled colour dialog leaves the previous colour in place.
        if (const std::optional<QColor> chosen = chooseColor(this, color_))
            color_ = *chosen;
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fonts_);
    layout->addWidget(buttons);
}

bool FontAndColorDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The event is stopped after accept so the embedded dialog does not handle Return or Enter as
    // well.
    if (watched == fonts_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QFont FontAndColorDialog::font() const
{
    return fonts_->currentFont();
}
