/*
 * Turns the watcher's notifications into one call of changed. Each notification adds the database
 * file and its log to the watch if they exist now, then restarts a zero-interval single-shot
 * timer, so notifications handled together fire changed only once.
 */
#include "store/DatabaseWatch.h"

#include <QFileInfo>

DatabaseWatch::DatabaseWatch(const QString& databasePath, std::function<void()> changed)
    : databasePath_(databasePath), changed_(std::move(changed))
{
    settle_.setSingleShot(true);
    settle_.setInterval(0);
    connect(&settle_, &QTimer::timeout, this, [this] { changed_(); });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &DatabaseWatch::notice);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &DatabaseWatch::notice);
    watcher_.addPath(QFileInfo(databasePath_).absolutePath());
    watchFiles();
}

void DatabaseWatch::watchFiles()
{
    for (const QString& path : {databasePath_, databasePath_ + QStringLiteral("-wal")}) {
        if (!watcher_.files().contains(path) && QFileInfo::exists(path))
            watcher_.addPath(path);
    }
}

void DatabaseWatch::notice()
{
    watchFiles();
    settle_.start();
}
