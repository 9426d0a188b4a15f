/*
 * Finds the program's folder from the executable's canonical path, or from the path a test set in
 * the file-local override. path() and filePath() derive from executablePath() on each call.
 */
#include "core/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace ProgramFolder {
namespace {

QString overridden;

}  // namespace

QString executablePath()
{
    if (!overridden.isEmpty())
        return overridden;
    // Resolved once; every later call without an override returns this cached value.
    static const QString real = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return real;
}

QString path()
{
    return QFileInfo(executablePath()).absolutePath();
}

QString filePath(const QString& relative)
{
    return QDir(path()).filePath(relative);
}

void setExecutablePathForTests(const QString& executable)
{
    overridden = executable;
}

}  // namespace ProgramFolder
