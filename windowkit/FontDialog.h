#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>

#include <functional>
#include <optional>

class QFontDialog;
class QPushButton;

// The font dialog with a colour: Qt's font dialog has none, so it is embedded with a button
// that opens a colour dialog. Escape and Return act on this window as a whole, wherever the
// focus is inside the embedded dialog.
class FontAndColorDialog : public QDialog {
    Q_OBJECT
public:
    // chooseColor runs the colour dialog: the chosen colour, none when cancelled.
    using ColorChooser = std::function<std::optional<QColor>(QWidget* parent, const QColor& initial)>;

    FontAndColorDialog(QWidget* parent, const QFont& font, const QColor& color, ColorChooser chooseColor);

    QFont font() const;
    QColor color() const { return color_; }

    QFontDialog* fonts() const { return fonts_; }
    QPushButton* colorButton() const { return colorButton_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QFontDialog* fonts_;
    QPushButton* colorButton_;
    QColor color_;
};
