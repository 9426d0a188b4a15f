#pragma once

#include <QIcon>
#include <QString>

// An icon from a PNG file that is read and decoded only when the icon is first drawn or
// measured, by Qt's built-in PNG reader. (A QIcon made from a file name decodes at once, and
// Qt then loads every image-format plugin to ask each whether it reads the file.)
QIcon LazyPngIcon(const QString& path);
