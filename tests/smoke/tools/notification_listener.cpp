// The notification server of the smoke tests: takes the name on the session bus, prints
// "ready" once it has it, then one line per notification received:
// summary TAB body (line breaks as "\n") TAB actions (comma-separated).
// A line "invoke ID KEY" on its standard input is the user choosing the action KEY (default: a
// click) of notification ID (counted from 1).
#include "tests/support/FakeNotificationServer.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

namespace {

void PrintLine(const QString& line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    FakeNotificationServer server(QDBusConnection::sessionBus());
    if (!server.registered()) {
        std::fprintf(stderr, "notification_listener: cannot take the name on the session bus\n");
        return 1;
    }
    server.onCall([](const FakeNotificationServer::Call& call) {
        QString body = call.body;
        PrintLine(call.summary + u'\t' + body.replace(u'\n', QStringLiteral("\\n")) + u'\t'
                  + call.actions.join(u','));
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&server, &pending, &input] {
        char buffer[256];
        const ssize_t read = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (read <= 0) {
            input.setEnabled(false);
            return;
        }
        pending.append(buffer, read);
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QList<QByteArray> words = pending.left(end).split(' ');
            pending.remove(0, end + 1);
            if (words.size() == 3 && words[0] == "invoke")
                server.invokeAction(words[1].toUInt(), QString::fromUtf8(words[2]));
        }
    });
    PrintLine(QStringLiteral("ready"));
    return application.exec();
}
