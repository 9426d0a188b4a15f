// The notification server of the smoke tests: takes the name on the session bus, prints
// "ready" once it has it, then one line per notification received:
// summary TAB body (line breaks as "\n") TAB actions (comma-separated).
#include "tests/support/FakeNotificationServer.h"

#include <QCoreApplication>

#include <cstdio>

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
    PrintLine(QStringLiteral("ready"));
    return application.exec();
}
