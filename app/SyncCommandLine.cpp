#include "app/SyncCommandLine.h"

#include "app/ProgramSync.h"
#include "lang/uLanguages.h"
#include "settings/SyncPage.h"

#include <QEventLoop>

#include <memory>
#include <optional>

namespace {

const QString SyncVerb = QStringLiteral("sync");

// Calls done with the outcome of the next synchronisation begun from now on.
void SynchroniseOnce(ProgramSync& sync, std::function<void(const CommandOutcome&)> done)
{
    SyncLink& link = sync.link();
    SyncModule* module = link.module();
    if (!module) {
        done({1, SyncUnavailableInLanguage(link.failure())});
        return;
    }
    // One under way began before the request: the answer is the one after it.
    auto skip = std::make_shared<int>(module->running() ? 1 : 0);
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(&link, &SyncLink::finished, &link,
                                   [skip, connection, done = std::move(done)](const SyncReport& report) {
                                       if ((*skip)-- > 0)
                                           return;
                                       QObject::disconnect(*connection);
                                       done({report.ok() ? 0 : 1, SyncStatusInLanguage(report)});
                                   });
    module->synchroniseNow();
}

}  // namespace

QByteArray SyncCommand()
{
    return EncodeCommand(SyncVerb, {});
}

bool IsSyncCommand(const QByteArray& command)
{
    return command.trimmed() == SyncCommand().trimmed();
}

void AnswerSyncCommand(ProgramSync& sync, SingleInstance::CommandAnswer answer)
{
    SynchroniseOnce(sync, [answer = std::move(answer)](const CommandOutcome& outcome) { answer(EncodeAnswer(outcome)); });
}

CommandOutcome RunSyncCommand(TDataModule1& dm)
{
    // The result in the language of the settings, as the settings' page says it.
    LoadLanguage(false);
    ProgramSync sync(dm);
    std::optional<CommandOutcome> outcome;
    QEventLoop loop;
    SynchroniseOnce(sync, [&](const CommandOutcome& done) {
        outcome = done;
        loop.quit();
    });
    // Answered at once when the module is missing.
    if (!outcome)
        loop.exec();
    return *outcome;
}
