#pragma once

#include <QtGlobal>

#include <array>

class QPushButton;
class QRect;
class QWidget;

// The usual postponements, one click (or key) each: 5, 10 and 30 minutes, an hour, and
// tomorrow morning, which has no count and unit of its own (code 0).
struct PostponePreset {
    const char* name;
    const char* caption;
    quint8 count;
    quint8 code;
};

inline constexpr std::array<PostponePreset, 5> PostponePresets{{
    {"btnPostpone5", "5 min", 5, 1},
    {"btnPostpone10", "10 min", 10, 1},
    {"btnPostpone30", "30 min", 30, 1},
    {"btnPostpone60", "1 hour", 1, 2},
    {"btnPostponeTomorrow", "Tomorrow", 0, 0},
}};
// The preset the desktop notification offers.
inline constexpr size_t TenMinutesPreset = 1;

using PresetButtons = std::array<QPushButton*, PostponePresets.size()>;

// The presets' buttons, in the order above, laid out across row.
PresetButtons CreatePresetButtons(QWidget* parent, const QRect& row);
// Side by side across row, each as wide as its caption plus an equal share of what is left:
// the captions of every language fit.
void LayOutPresetButtons(const PresetButtons& buttons, const QRect& row);
