#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QSocketNotifier;

// One running instance per user login and guard name: a lock held on a file in the user's
// runtime folder (the system lets it go when the process ends, however it ends), plus a local
// socket on which the running instance hears "activate", or a command it answers.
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

    // First instance: answers the commands of later starts (a line of text each), at once or
    // later (a synchronisation with a server), through the function it is given, once.
    using CommandAnswer = std::function<void(const QByteArray& answer)>;
    void setCommandHandler(std::function<void(const QByteArray& command, CommandAnswer answer)> handler);
    // Later instance: the running one's answer to a command; none when it could not be reached.
    std::optional<QByteArray> askRunningInstance(const QByteArray& command) const;

    // The folder holding the lock and the socket: $XDG_RUNTIME_DIR, else a private temp folder.
    static QString runtimeFolder();

signals:
    void activationRequested();

private:
    QString socketPath() const;
    void acceptConnections();
    // A connection to the running instance's socket, waiting a moment for it to listen; -1 when
    // none could be made.
    int connectToRunningInstance() const;

    std::function<void(const QByteArray&, CommandAnswer)> commandHandler_;

    QString basePath_;
    int lock_ = -1;
    int listener_ = -1;
    QSocketNotifier* listenerNotifier_ = nullptr;
    bool first_ = false;
    QString failure_;
};
