#pragma once

#include "core/PhotoPath.h"

#include <QImage>
#include <QString>

// The picture in that file, turned upright as its camera recorded and no larger than 1024
// pixels a side; a null image when the path names no regular file (a device, a FIFO, a socket
// or a folder is never read), the file is missing, larger than 20 MB or not a picture this
// system can read.
QImage ReadPicture(const QString& path);
