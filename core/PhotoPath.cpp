/*
 * Turns a stored photo path into one to open. It is returned unchanged when empty, drive-lettered,
 * or absolute and existing; otherwise it is joined below ProgramFolder::path().
 */
#include "core/PhotoPath.h"

#include "core/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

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
    // Leading separators are dropped so that "\x.jpg" joins as folder/x.jpg.
    while (relative.startsWith(u'/'))
        relative.remove(0, 1);
    return ProgramFolder::path() + u'/' + relative;
}
