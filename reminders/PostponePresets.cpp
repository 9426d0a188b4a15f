/*
 * Creates one button for each entry of PostponePresets and lays the row out across a rectangle.
 * Each button is as wide as its caption plus an equal share of the spare width, and the last one
 * absorbs the rounding remainder. LayOutPresetButtons can be called again with a new rectangle to
 * re-lay existing buttons.
 */
#include "reminders/PostponePresets.h"

#include "windowkit/Components.h"

#include <QPushButton>

namespace {

constexpr int Gap = 2;

int CaptionWidth(const QPushButton* button)
{
    // Measured with TextShowMnemonic, so an '&' marking a shortcut key adds no width.
    return button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
}

}  // namespace

PresetButtons CreatePresetButtons(QWidget* parent, const QRect& row)
{
    PresetButtons buttons{};
    for (size_t i = 0; i < PostponePresets.size(); ++i) {
        buttons[i] = CreateComponent<QPushButton>(parent, PostponePresets[i].name, row);
        buttons[i]->setText(QString::fromLatin1(PostponePresets[i].caption));
        // The skin gives these buttons a narrow padding.
        buttons[i]->setProperty("preset", true);
    }
    LayOutPresetButtons(buttons, row);
    return buttons;
}

void LayOutPresetButtons(const PresetButtons& buttons, const QRect& row)
{
    const int count = static_cast<int>(buttons.size());
    int captions = 0;
    for (const QPushButton* button : buttons)
        captions += CaptionWidth(button);
    // Example: a row 300 wide, captions totalling 250 and 4 gaps of 2 leave 42 spare; the first
    // four buttons each get 42 / 5 = 8 extra, and the last fills up to the row's right edge. Spare
    // is clamped at 0, so when the captions alone overflow, the buttons are exactly caption-wide.
    const int spare = std::max(0, row.width() - captions - Gap * (count - 1));
    int left = row.left();
    for (int i = 0; i < count; ++i) {
        // The last takes what rounding left over, so the row ends where it should.
        const int width = i + 1 == count ? row.right() + 1 - left : CaptionWidth(buttons[i]) + spare / count;
        buttons[i]->setGeometry(left, row.top(), width, row.height());
        left += width + Gap;
    }
}
