#include "exchange/ReceivedPhotos.h"

#include "core/PhotoPath.h"
#include "core/ProgramFolder.h"
#include "core/RegularFile.h"
#include "formats/Limits.h"

#include <QCryptographicHash>
#include <QDir>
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

QString Store(const QString& uid, const QByteArray& picture)
{
    if (!IsPng(picture) && !IsJpeg(picture))
        return {};
    const QString name = QString::fromLatin1(QCryptographicHash::hash(uid.toUtf8(), QCryptographicHash::Sha1).toHex())
                         + (IsPng(picture) ? QStringLiteral(".png") : QStringLiteral(".jpg"));
    const QString relative = ReceivedPhotosFolder + u'/' + name;
    if (!QDir().mkpath(ProgramFolder::filePath(ReceivedPhotosFolder)))
        return {};
    QSaveFile file(ProgramFolder::filePath(relative));
    if (!file.open(QIODevice::WriteOnly) || file.write(picture) != picture.size() || !file.commit())
        return {};
    return relative;
}

QByteArray Read(const QString& stored)
{
    if (stored.isEmpty())
        return {};
    const std::optional<QByteArray> picture = ReadRegularFile(ResolvePhotoPath(stored), Formats::MaxPhotoBytes);
    if (!picture || (!IsPng(*picture) && !IsJpeg(*picture)))
        return {};
    return *picture;
}

}  // namespace ReceivedPhotos
