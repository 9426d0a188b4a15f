#include "addressbook/ContactPhoto.h"

#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace {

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
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return reader.read();
}
