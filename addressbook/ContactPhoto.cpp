#include "addressbook/ContactPhoto.h"

#include "core/ProgramFolder.h"
#include "platform/RegularFile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace {

// Larger files are no photo of a contact; reading them would only hold the window up.
constexpr qint64 MaxPhotoBytes = 20 * 1024 * 1024;
constexpr int MaxPhotoSide = 1024;

bool hasDriveLetter(const QString& path)
{
    return path.size() >= 2 && path[0].isLetter() && path[1] == u':';
}

}  // namespace

QString ResolvePhotoPath(const QString& stored)
{
    if (stored.isEmpty() || hasDriveLetter(stored))
        return stored;
    if (QDir::isAbsolutePath(stored) && QFileInfo::exists(stored))
        return stored;
    QString relative = stored;
    relative.replace(u'\\', u'/');
    while (relative.startsWith(u'/'))
        relative.remove(0, 1);
    return ProgramFolder::path() + u'/' + relative;
}

QImage ReadPicture(const QString& path)
{
    if (path.isEmpty())
        return {};
    const std::optional<QByteArray> content = ReadRegularFile(path, MaxPhotoBytes);
    if (!content)
        return {};
    QBuffer buffer;
    buffer.setData(*content);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // A camera's picture is decoded no larger than the frames can use.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > MaxPhotoSide || size.height() > MaxPhotoSide))
        reader.setScaledSize(size.scaled(MaxPhotoSide, MaxPhotoSide, Qt::KeepAspectRatio));
    return reader.read();
}
