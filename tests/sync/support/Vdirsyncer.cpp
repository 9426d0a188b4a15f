/*
 * Plays a second device with the vdirsyncer command-line tool. The constructor writes a config
 * that pairs an "items" folder of files with one server collection; sync() runs discover once and
 * then sync, each as a separate process using that config. write(), remove() and texts() work
 * directly on the files, so a test edits the device's side between runs.
 */
#include "tests/sync/support/Vdirsyncer.h"

#include <QDir>
#include <QFile>
#include <QProcess>

Vdirsyncer::Vdirsyncer(const QUrl& collection, Kind kind, const QString& user, const QString& password)
    : extension_(kind == Kind::Contacts ? QStringLiteral(".vcf") : QStringLiteral(".ics"))
{
    QDir(dir_.path()).mkpath(QStringLiteral("items"));
    QFile config(dir_.filePath(QStringLiteral("config")));
    // When the config cannot be written, the object is still made, and each later run fails for
    // want of a config.
    if (!config.open(QIODevice::WriteOnly))
        return;
    // The status folder sits in the same temporary folder. With "b wins", the server's version is
    // kept when both sides changed an item.
    config.write(QStringLiteral("[general]\nstatus_path = \"%1/status/\"\n\n"
                                "[pair device]\na = \"device_files\"\nb = \"device_server\"\ncollections = null\n"
                                "conflict_resolution = \"b wins\"\n\n"
                                "[storage device_files]\ntype = \"filesystem\"\npath = \"%2/\"\nfileext = \"%3\"\n\n"
                                "[storage device_server]\ntype = \"%4\"\nurl = \"%5\"\nusername = \"%6\"\npassword = \"%7\"\n")
                     .arg(dir_.path(), folder(), extension_, kind == Kind::Contacts ? QStringLiteral("carddav") : QStringLiteral("caldav"),
                          collection.toString(), user, password)
                     .toUtf8());
}

bool Vdirsyncer::run(const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("vdirsyncer"), QStringList{QStringLiteral("--config"), dir_.filePath(QStringLiteral("config"))} + arguments);
    process.closeWriteChannel();
    const bool finished = process.waitForFinished(-1); // bounded by the test's own time limit
    log_ += QString::fromUtf8(process.readAll());
    // Succeeds only on a normal exit with code 0. The output is appended to the log in every case,
    // so failures can be read from log().
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool Vdirsyncer::sync()
{
    // discovered_ is set only by a successful discover, so a failed one is tried again at the next
    // sync().
    if (!discovered_ && !(discovered_ = run({QStringLiteral("discover")})))
        return false;
    return run({QStringLiteral("sync")});
}

void Vdirsyncer::write(const QString& name, const QString& text)
{
    QFile file(QDir(folder()).filePath(name + extension_));
    // Truncate replaces any earlier text of that file.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text.toUtf8());
}

void Vdirsyncer::remove(const QString& name)
{
    QFile::remove(QDir(folder()).filePath(name + extension_));
}

QStringList Vdirsyncer::texts() const
{
    QStringList texts;
    const QDir items(folder());
    // QDir::Name sorts the file names, which sets the order of the returned texts.
    for (const QString& name : items.entryList({QLatin1Char('*') + extension_}, QDir::Files, QDir::Name)) {
        QFile file(items.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            texts.append(QString::fromUtf8(file.readAll()));
    }
    return texts;
}
