#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

// One running instance per user login and guard name: a lock held on a file in the user's
// runtime folder (the system lets it go when the process ends, however it ends), plus a local
// socket on which the running instance hears "activate".
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& guardName, QObject* parent = nullptr);
    ~SingleInstance() override;

    bool isFirstInstance() const { return first_; }
    // Why the lock could not be taken, when that is not another running instance (a folder
    // that cannot be written, no room for the file): empty when the guard works.
    const QString& failure() const { return failure_; }

    // First instance: start listening for later starts (needs the application object).
    void listen();
    // Later instance: ask the running one to come forward. False when it could not be told.
    bool activateRunningInstance() const;

    // The folder holding the lock and the socket: $XDG_RUNTIME_DIR, else a private temp folder.
    static QString runtimeFolder();

signals:
    void activationRequested();

private:
    QString socketPath() const;
    void acceptConnections();

    QString basePath_;
    int lock_ = -1;
    int listener_ = -1;
    QSocketNotifier* listenerNotifier_ = nullptr;
    bool first_ = false;
    QString failure_;
};
