#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

// A Radicale server of the test's own on 127.0.0.1: a free port, htpasswd sign-in, a temporary
// storage folder, plain HTTP or HTTPS with a certificate made for it by openssl. Stopped with
// the object; stop() and start() again keep port and storage, as a server that was down.
class RadicaleServer {
public:
    explicit RadicaleServer(bool tls = false);
    // Logs every request it receives; takeOutput() then holds a line for each.
    void setLogRequests(bool on) { logRequests_ = on; }
    // Another storage than Radicale's own: a Python module (`[storage] type`) from that folder.
    void setStorageModule(const QString& module, const QString& folder);
    QString takeOutput();
    ~RadicaleServer();
    RadicaleServer(const RadicaleServer&) = delete;
    RadicaleServer& operator=(const RadicaleServer&) = delete;

    bool start();
    void stop();
    void kill(); // as a crash: no chance to finish anything
    bool running() const { return process_.state() == QProcess::Running; }
    QString log() const;

    quint16 port() const { return port_; }
    QUrl url(const QString& path = QStringLiteral("/")) const;
    static QString user() { return QStringLiteral("alice"); }
    static QString password() { return QStringLiteral("secret"); }
    QString certificatePath() const { return dir_.filePath(QStringLiteral("cert.pem")); }
    QString storagePath() const { return dir_.filePath(QStringLiteral("collections")); }

    // Collections of the user, made as a client would (MKCALENDAR, extended MKCOL).
    bool makeCalendar(const QString& name, const QString& displayName, const QStringList& components);
    bool makeAddressBook(const QString& name, const QString& displayName);
    // Any request with the user's credentials; answers the HTTP status (0 without an answer).
    int request(const QByteArray& method, const QString& path, const QByteArray& body = {}, QByteArray* answer = nullptr);

private:
    bool makeCertificate();
    bool writeConfig();
    bool waitUntilListening();

    bool tls_;
    bool logRequests_ = false;
    QString storageModule_;
    QTemporaryDir dir_;
    QProcess process_;
    quint16 port_ = 0;
    QString log_;
    qint64 outputTaken_ = 0;
};
