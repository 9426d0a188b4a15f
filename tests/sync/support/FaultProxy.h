#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QTcpServer;
class QTcpSocket;

// An HTTP relay on 127.0.0.1 in front of a test server that breaks chosen requests the way
// networks and servers break: dropped, stalled, cut short, reset, answered with an error
// status, a huge or hostile body, a redirect to another host, or an answer without its ETag.
class FaultProxy : public QObject {
    Q_OBJECT
public:
    enum class Fault {
        Drop,            // close without an answer
        Stall,           // never answer
        Delay,           // answer after delayMs
        Truncate,        // half of the real answer, then close
        Reset,           // a TCP reset instead of an answer
        Status,          // answer with status and an empty body
        HugeBody,        // a 207 whose body never ends (hundreds of MB)
        HugeLength,      // a 207 announcing 500 MB
        ForeignRedirect, // 301 to the same path on 127.0.0.2
        HostileXml,      // a 207 with nested entity declarations
        MalformedXml,    // a 207 whose XML breaks off
        NoETag,          // the real answer without its ETag header
        Action,          // run action, then relay (e.g. kill the server)
    };
    struct Rule {
        Fault fault = Fault::Drop;
        QByteArray method;    // empty: any
        QString pathContains; // empty: any
        int skip = 0;         // matching requests relayed untouched first
        int times = 1;        // then this many are broken; -1 for all
        int status = 500;     // for Status
        int delayMs = 0;      // for Delay
        std::function<void()> action; // for Action
    };

    explicit FaultProxy(quint16 upstreamPort, QObject* parent = nullptr);
    ~FaultProxy() override;

    quint16 port() const;
    QUrl url(const QString& path = QStringLiteral("/")) const;
    void addRule(Rule rule) { rules_.append(std::move(rule)); }
    void clearRules() { rules_.clear(); }
    // "METHOD path" of every request seen, in order.
    const QStringList& requests() const { return requests_; }
    void clearRequests() { requests_.clear(); }

private:
    void readRequest(QTcpSocket* client);
    void handle(QTcpSocket* client, const QByteArray& request, const QByteArray& method, const QString& path);
    void relay(QTcpSocket* client, const QByteArray& request, std::function<QByteArray(const QByteArray&)> change, int delayMs);
    static void answer(QTcpSocket* client, const QByteArray& head, const QByteArray& body);
    void streamEndless(QTcpSocket* client);

    quint16 upstreamPort_;
    QTcpServer* server_;
    QList<Rule> rules_;
    QStringList requests_;
};
