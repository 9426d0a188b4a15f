#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

// vdirsyncer keeping a folder of .vcf (or .ics) files in step with one collection, as another
// device would: the test writes and reads the files, sync() runs `vdirsyncer sync`.
class Vdirsyncer {
public:
    enum class Kind { Contacts, Calendar };

    Vdirsyncer(const QUrl& collection, Kind kind, const QString& user, const QString& password);

    bool sync(); // discovers the pair on first use
    QString log() const { return log_; }
    QString folder() const { return dir_.filePath(QStringLiteral("items")); }

    void write(const QString& name, const QString& text); // name without extension
    void remove(const QString& name);
    QStringList texts() const; // every file's text, sorted by file name

private:
    bool run(const QStringList& arguments);

    QTemporaryDir dir_;
    QString extension_;
    bool discovered_ = false;
    QString log_;
};
