#pragma once

// From now on PNG files are read by Qt's built-in reader without asking the image-format
// plugins first. Unless told the format, Qt loads every plugin (TIFF, WebP, MNG, ...: about
// 5 MB) to ask each whether it reads a ".png" file; the skin's arrows are read that way when
// the first spin box or combo box is drawn.
void ReadPngWithoutPlugins();
