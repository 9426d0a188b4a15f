#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// Watches a database file, its write-ahead log and its folder for writes, through the
// system's file notifications: nothing is polled. The notifications of one burst of writes (a
// commit writes the file, and makes and removes its journal) call changed once, after they
// have been handled.
class DatabaseWatch : public QObject {
    Q_OBJECT
public:
    DatabaseWatch(const QString& databasePath, std::function<void()> changed);

private:
    // Watches what exists now: the file and its log come and go with other programs' writes.
    void watchFiles();
    void notice();

    const QString databasePath_;
    const std::function<void()> changed_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
};
