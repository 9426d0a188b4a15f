#pragma once

#include <QString>

// Texts beyond this many characters are shown cut: laying out more costs the screen time and
// memory without anyone reading it.
inline constexpr qsizetype ShownTextLimit = 64 * 1024;

// The text as a window shows it: whole up to limit characters, else cut there and ended with
// "…". A character made of two UTF-16 units is never split. The stored text stays whole.
QString ShownText(const QString& text, qsizetype limit = ShownTextLimit);
