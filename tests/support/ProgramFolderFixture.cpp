/*
 * Sets up a temporary program folder for one test and puts back every global it changes:
 * executable path, clock, uptime, screen geometry and current language.
 */
#include "tests/support/ProgramFolderFixture.h"

#include "core/ProgramFolder.h"
#include "core/SystemClock.h"
#include "lang/uLanguages.h"
#include "platform/Screen.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

void copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    // Hidden entries are copied too, and subfolders are walked.
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // The source's path relative to from is placed under to: from/a/b.txt becomes to/a/b.txt.
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else if (!QFile::copy(source, target))
            throw std::runtime_error("cannot copy " + source.toStdString());
    }
}

ProgramFolderFixture::ProgramFolderFixture() : previousLanguage_(CurrentLanguage)
{
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    // Each fixture gets its own copy of the pristine database; its permissions are then set so the
    // owner can write it.
    if (!QFile::copy(QStringLiteral(LARKSPUR_FIXTURE_DB), databasePath()))
        throw std::runtime_error("cannot copy the pristine database");
    QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
    // Points the program folder at this folder; no executable is copied here.
    ProgramFolder::setExecutablePathForTests(filePath(QStringLiteral("L_Organizer")));
    // Every test starts at 9:30 on a fixed day, with an hour of uptime and a 1280 by 1024 screen.
    SystemClock::setNow(QDateTime(QDate(2025, 3, 14), QTime(9, 30)));
    SystemClock::setUptimeMs(3600000);
    Screen::setGeometryForTests(QRect(0, 0, 1280, 1024));
}

ProgramFolderFixture::~ProgramFolderFixture()
{
    ProgramFolder::setExecutablePathForTests({});
    SystemClock::setNow(std::nullopt);
    SystemClock::setUptimeMs(std::nullopt);
    Screen::setGeometryForTests(std::nullopt);
    // Available geometry is reset too, covering a test that set it.
    Screen::setAvailableGeometryForTests(std::nullopt);
    CurrentLanguage = previousLanguage_;
}

void ProgramFolderFixture::copyShipped(const QString& folder) const
{
    copyTree(QStringLiteral(LARKSPUR_SOURCE_DIR "/resources/") + folder, filePath(folder));
}

void ProgramFolderFixture::writeFile(const QString& relative, const QByteArray& content) const
{
    const QString target = filePath(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw std::runtime_error("cannot write " + target.toStdString());
}
