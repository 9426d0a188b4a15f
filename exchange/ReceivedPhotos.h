#pragma once

#include <QByteArray>
#include <QString>

// The pictures that come with contacts from files or servers: stored in the program folder's
// photo place under a name made from the contact's UID, never under a name or path the file
// gives, and read back for writing the contact out.
namespace ReceivedPhotos {

// Writes the picture (JPEG or PNG bytes) and answers the path to keep in the row, relative to
// the program folder; empty when there is no picture or it cannot be written.
QString Store(const QString& uid, const QByteArray& picture);

// The bytes of a row's stored picture, JPEG or PNG only, at most the size a contact's picture
// may have; empty when there is none.
QByteArray Read(const QString& stored);

}  // namespace ReceivedPhotos
