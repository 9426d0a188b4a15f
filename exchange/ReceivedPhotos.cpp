/*
 * Stores, restores and reads contact pictures, accepting only bytes that IsPng or IsJpeg
 * recognise, and writes each file through QSaveFile so it is replaced whole on commit. Store can
 * record what it replaces, which Restore later puts back.
 */
#include "exchange/ReceivedPhotos.h"

#include "core/PhotoPath.h"
#include "core/ProgramFolder.h"
#include "core/RegularFile.h"
#include "formats/Limits.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool IsPng(const QByteArray& picture)
{
    return picture.startsWith("\x89PNG\r\n\x1a\n");
}

bool IsJpeg(const QByteArray& picture)
{
    return picture.startsWith("\xFF\xD8\xFF");
}

}  // namespace

namespace ReceivedPhotos {

QString Store(const QString& uid, const QByteArray& picture, std::vector<Replaced>* replaced)
{
    if (!IsPng(picture) && !IsJpeg(picture))
        return {};
    // The file name is the hexadecimal SHA-1 of the UTF-8 UID plus the picture type's extension,
    // so a contact's new picture of the same type lands at the same path as its old one.
    const QString name = QString::fromLatin1(QCryptographicHash::hash(uid.toUtf8(), QCryptographicHash::Sha1).toHex())
                         + (IsPng(picture) ? QStringLiteral(".png") : QStringLiteral(".jpg"));
    const QString relative = ReceivedPhotosFolder + u'/' + name;
    if (!QDir().mkpath(ProgramFolder::filePath(ReceivedPhotosFolder)))
        return {};
    const QString path = ProgramFolder::filePath(relative);
    // What was there is recorded before the write and stays recorded even when the write below
    // fails, so Restore still puts it back.
    if (replaced)
        replaced->push_back({path, QFileInfo::exists(path) ? ReadRegularFile(path, Formats::MaxPhotoBytes) : std::nullopt});
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(picture) != picture.size() || !file.commit())
        return {};
    return relative;
}

void Restore(const std::vector<Replaced>& replaced)
{
    // Walking back from the last entry, a path replaced twice ends with the bytes it had before
    // the first Store; a path that had no file before is removed.
    for (auto it = replaced.rbegin(); it != replaced.rend(); ++it) {
        if (!it->before) {
            QFile::remove(it->path);
            continue;
        }
        QSaveFile file(it->path);
        if (file.open(QIODevice::WriteOnly) && file.write(*it->before) == it->before->size())
            file.commit();
    }
}

QByteArray Read(const QString& stored)
{
    if (stored.isEmpty())
        return {};
    const std::optional<QByteArray> picture = ReadRegularFile(ResolvePhotoPath(stored), Formats::MaxPhotoBytes);
    // A stored file that no longer reads as PNG or JPEG is treated as no picture.
    if (!picture || (!IsPng(*picture) && !IsJpeg(*picture)))
        return {};
    return *picture;
}

}  // namespace ReceivedPhotos
