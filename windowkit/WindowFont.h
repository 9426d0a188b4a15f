#pragma once

// The font of the windows. Their sizes were made for the 8-point Windows font, and their
// components name "MS Sans Serif" and "Arial"; both resolve here to a free family with Arial's
// widths, so those sizes hold for the texts. Cheap: no font is loaded before the first text is
// drawn.
namespace WindowFont {

// The substitutions, and the 8-point design font as the application's font. The clock's time
// text keeps the font the user chose.
void apply();

}  // namespace WindowFont
