#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// The pictures that come with contacts from files or servers: stored in the program folder's
// photo place under a name made from the contact's UID, never under a name or path the file
// gives, and read back for writing the contact out.
namespace ReceivedPhotos {

// A picture file a Store wrote, with its bytes before (none: there was no file).
struct Replaced {
    QString path;
    std::optional<QByteArray> before;
};

// Writes the picture (JPEG or PNG bytes) and answers the path to keep in the row, relative to
// the program folder; empty when there is no picture or it cannot be written. replaced, when
// given, learns what was written.
QString Store(const QString& uid, const QByteArray& picture, std::vector<Replaced>* replaced = nullptr);

// Puts the files back as they were before the Stores that replaced them, the last first.
void Restore(const std::vector<Replaced>& replaced);

// The bytes of a row's stored picture, JPEG or PNG only, at most the size a contact's picture
// may have; empty when there is none.
QByteArray Read(const QString& stored);

}  // namespace ReceivedPhotos
