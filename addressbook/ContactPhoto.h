#pragma once

#include <QImage>
#include <QString>

// Where a contact's stored photo path points. An absolute path that exists is used as it is;
// a relative one, or one beginning with a separator that does not exist as it stands (the
// form that meant "below the program's folder"), is found below the program's folder, with
// backslashes read as separators. A path with a drive letter is used unchanged. Empty for an
// empty path.
QString ResolvePhotoPath(const QString& stored);

// The picture in that file, turned upright as its camera recorded and no larger than 1024
// pixels a side; a null image when the path names no regular file (a device, a FIFO, a socket
// or a folder is never read), the file is missing, larger than 20 MB or not a picture this
// system can read.
QImage ReadPicture(const QString& path);
