/*
 * Drives a long-lived python3 helper in "serve" mode over its standard streams: each run writes
 * its arguments as one compact JSON array line and reads one JSON object line back. The helper is
 * launched on first use; a step that gets no answer kills it, so the next run starts a fresh
 * process. The destructor closes stdin and waits up to ten seconds before killing.
 */
#include "tests/sync/support/OtherDevice.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// 120 seconds, for the helper to start and for each wait for reply data.
constexpr int StepWaitMs = 120'000;

}  // namespace

OtherDevice::OtherDevice(QUrl calendar, QString user, QString password)
    : calendar_(std::move(calendar)), user_(std::move(user)), password_(std::move(password))
{
    // Stdout then carries only reply lines; stderr is read only to explain a step that got no
    // answer.
    python_.setProcessChannelMode(QProcess::SeparateChannels);
}

OtherDevice::~OtherDevice()
{
    if (python_.state() == QProcess::NotRunning)
        return;
    // Closing stdin lets the helper see the end of its input and exit by itself.
    python_.closeWriteChannel();
    if (!python_.waitForFinished(10'000)) {
        python_.kill();
        python_.waitForFinished();
    }
}

bool OtherDevice::started()
{
    if (python_.state() == QProcess::Running)
        return true;
    python_.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral(LARKSPUR_SOURCE_DIR "/tests/sync/tools/other_device.py"), calendar_.toString(), user_, password_,
                   QStringLiteral("serve")});
    return python_.waitForStarted(StepWaitMs);
}

QJsonDocument OtherDevice::run(const QStringList& arguments)
{
    if (!started()) {
        error_ = QStringLiteral("python3 did not start: ") + python_.errorString();
        return {};
    }
    python_.write(QJsonDocument(QJsonArray::fromStringList(arguments)).toJson(QJsonDocument::Compact) + '\n');
    // Data can arrive as a partial line, so waiting repeats until a whole line is buffered.
    while (!python_.canReadLine()) {
        if (!python_.waitForReadyRead(StepWaitMs)) {
            error_ = QStringLiteral("no answer: ") + QString::fromUtf8(python_.readAllStandardError());
            python_.kill();
            python_.waitForFinished();
            return {};
        }
    }
    // A line that is not a JSON object yields an empty object, which lands in the error branch
    // with an empty message.
    const QJsonObject reply = QJsonDocument::fromJson(python_.readLine()).object();
    if (!reply.contains(QStringLiteral("answer"))) {
        error_ = reply.value(QStringLiteral("error")).toString();
        return {};
    }
    error_.clear();
    const QJsonValue answer = reply.value(QStringLiteral("answer"));
    // A non-array answer that is not an object becomes an empty object document.
    return answer.isArray() ? QJsonDocument(answer.toArray()) : QJsonDocument(answer.toObject());
}

QStringList OtherDevice::items()
{
    QStringList items;
    // A failed run returns a null document whose array is empty, so the result is then an empty
    // list and error() says why.
    for (const QJsonValue& value : run({QStringLiteral("list")}).array()) {
        const QJsonObject item = value.toObject();
        QStringList alarms;
        for (const QJsonValue& alarm : item.value(QStringLiteral("alarms")).toArray())
            alarms.append(alarm.toString());
        items.append(QStringList{item.value(QStringLiteral("uid")).toString(), item.value(QStringLiteral("kind")).toString(),
                                 item.value(QStringLiteral("summary")).toString(), item.value(QStringLiteral("status")).toString(),
                                 alarms.join(QLatin1Char(','))}
                         .join(QLatin1Char('|')));
    }
    return items;
}
