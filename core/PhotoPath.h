#pragma once

#include <QString>

// Where a contact's stored photo path points. An absolute path that exists is used as it is;
// a relative one, or one beginning with a separator that does not exist as it stands (the
// form that meant "below the program's folder"), is found below the program's folder, with
// backslashes read as separators. A path with a drive letter is used unchanged. Empty for an
// empty path.
QString ResolvePhotoPath(const QString& stored);

// The folder below the program's folder where photos that came with contacts from files or
// servers are stored, under names the program chooses; as stored in a contact's row.
inline const QString ReceivedPhotosFolder = QStringLiteral("Photos");
