#include "addressbook/ContactPhoto.h"

#include "core/RegularFile.h"

#include <QBuffer>
#include <QImageReader>

namespace {

// Larger files are no photo of a contact; reading them would only hold the window up.
constexpr qint64 MaxPhotoBytes = 20 * 1024 * 1024;
constexpr int MaxPhotoSide = 1024;

}  // namespace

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
