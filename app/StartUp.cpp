#include "app/StartUp.h"

#include "app/CommandLine.h"
#include "app/FileCommandLine.h"
#include "app/Forms.h"
#include "app/ProgramSync.h"
#include "app/SyncCommandLine.h"
#include "app/uOnce.h"
#include "clock/uMain.h"
#include "core/Codes.h"
#include "core/ConfigFile.h"
#include "data/uDataModule.h"
#include "exchange/EditStamps.h"
#include "exchange/EditedRings.h"
#include "exchange/KeptRing.h"
#include "exchange/ProgramContext.h"
#include "lang/HelpLanguage.h"
#include "lang/uLanguages.h"
#include "platform/Settings.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignals.h"
#include "reminders/ReminderAlert.h"
#include "reminders/ReminderWindows.h"
#include "settings/ReminderTimingSettings.h"
#include "windowkit/DisplayPlatform.h"
#include "windowkit/ErrorReport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSessionManager>
#include <QWidget>

#include <cstdio>

namespace {

// A later start asked us forward: restore a minimised main window, else raise the active
// dialog or the main window.
void BringForward()
{
    QWidget* target = QApplication::activeModalWidget();
    if (!target)
        target = frmClock;
    if (!target || !target->isVisible())
        return;
    if (target->isMinimized())
        target->showNormal();
    target->raise();
    // The clock only informs and never takes the keyboard focus.
    if (!target->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus))
        target->activateWindow();
}

// A start that cannot go on: said on standard error too (a start from a terminal or a session
// log keeps it), and in a message box; the program then ends with a failure status.
int FailStart(const QString& reason)
{
    std::fprintf(stderr, "%s\n", qPrintable(reason));
    ErrorReport::show(reason);
    return 1;
}

// Not quit(): that asks every window to close first, and an unanswered reminder window
// refuses, which would keep the program running after Exit or SIGTERM.
void EndMessageLoop()
{
    QCoreApplication::exit(0);
}

// A command of the command line (--export, --import, --sync): done by the running instance when
// there is one, so that its engine and lists follow at once; otherwise here, on the program
// folder's database, without a window.
int RunCommandLine(int argc, char** argv, const QByteArray& command, const std::function<CommandOutcome(TDataModule1&)>& here)
{
    uOnce::Initialize();
    if (!uOnce::Guard()->failure().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(uOnce::Guard()->failure()));
        return 1;
    }
    QCoreApplication application(argc, argv);
    CommandOutcome outcome;
    if (uOnce::IsFirstInstance()) {
        TDataModule1 dataModule;
        outcome = here(dataModule);
    } else if (const std::optional<QByteArray> answer = uOnce::Guard()->askRunningInstance(command)) {
        outcome = DecodeAnswer(*answer);
    } else {
        outcome = {1, QStringLiteral("The running organizer cannot be reached.")};
    }
    std::fprintf(outcome.status == 0 ? stdout : stderr, "%s\n", qPrintable(outcome.text));
    return outcome.status;
}

}  // namespace

int RunOrganizer(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine command = ParseCommandLine(arguments);
    switch (command.action) {
    case CommandLine::Action::Help:
        std::fprintf(stdout, "%s", qPrintable(CommandLineHelp()));
        return 0;
    case CommandLine::Action::Wrong:
        std::fprintf(stderr, "%s\n\n%s", qPrintable(command.error), qPrintable(CommandLineHelp()));
        return WrongCommandLineStatus;
    case CommandLine::Action::Export:
    case CommandLine::Action::Import: {
        const QString verb = command.action == CommandLine::Action::Export ? QStringLiteral("export") : QStringLiteral("import");
        const QString path = QFileInfo(command.file).absoluteFilePath();
        return RunCommandLine(argc, argv, EncodeCommand(verb, path),
                              [&verb, &path](TDataModule1& dataModule) { return RunFileCommand(dataModule, verb, path); });
    }
    case CommandLine::Action::Sync:
        return RunCommandLine(argc, argv, SyncCommand(), RunSyncCommand);
    case CommandLine::Action::Start:
        break;
    }

    uOnce::Initialize();
    // A guard that failed is no sign of another instance: that start is said to have failed.
    const QString guardFailure = uOnce::Guard()->failure();
    if (!uOnce::IsFirstInstance() && guardFailure.isEmpty()) {
        QCoreApplication application(argc, argv);
        uOnce::ActivateRunningInstance();
        return 0;
    }

    DisplayPlatform::chooseBeforeApplication([] { return GetLangMessage(QStringLiteral("WaylandWithoutXWayland")); });
    ErrorReportingApplication application(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(ApplicationTitle));
    if (!guardFailure.isEmpty())
        return FailStart(guardFailure);
    // The clock decides: in the tray-icon mode no window is shown, and closing a dialog then
    // must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    uOnce::Guard()->listen();
    QObject::connect(uOnce::Guard(), &SingleInstance::activationRequested, &application, BringForward);
    TerminationSignals terminationSignals;
    ConnectHelpToLanguage();
    QObject::connect(&terminationSignals, &TerminationSignals::terminationRequested, &application, EndMessageLoop);

    try {
        TDataModule1 dataModule;
        const EditStamps editStamps(dataModule.connVO, dataModule.stores.tasks, ProgramCalendarContext);
        const EditedRings editedRings(dataModule.connVO, dataModule.stores.tasks, ProgramCalendarContext,
                                      [&dataModule] { dataModule.UpdateNextShowDT(); });
        ProgramSync sync(dataModule);
        Forms forms(dataModule);
        forms.setSyncLink(&sync.link());
        TfrmClock& clock = forms.CreateClock();
        if (clock.TerminationRequested())
            return 1;
        // Translates the clock; the other windows are made, and translated, on first use.
        LoadLanguage(true);
        // A scan's reminder windows also sound the alarm and, when chosen, notify the desktop
        // once; a click on the notification brings the windows up.
        const std::unique_ptr<ReminderAlert> alert = ReminderAlert::onDesktop(
            [&clock] { clock.reminderWindows->RaiseAll(); },
            [&clock](qint64 reminderId, bool postpone) { clock.reminderWindows->AnswerFromNotification(reminderId, postpone); });
        dataModule.Announce = [&clock, &alert](const Announcements& announcements) {
            clock.reminderWindows->Announce(announcements);
            alert->announce(announcements);
        };
        dataModule.MessageLookup = GetLangMessage;
        dataModule.Report = [](const QString& message) { ErrorReport::show(message); };
        dataModule.NextKeptRing = [&dataModule](qint32 tdid, double after) {
            return NextKeptRing(dataModule.connVO, tdid, after);
        };
        dataModule.KeptItemRepeats = [&dataModule](qint32 tdid) { return KeptItemRepeats(dataModule.connVO, tdid); };
        dataModule.KeptRingItem = [&dataModule](qint32 tdid, double ring) {
            return KeptRingItem(dataModule.connVO, tdid, ring);
        };
        uOnce::Guard()->setCommandHandler(
            [&dataModule, &sync](const QByteArray& received, const SingleInstance::CommandAnswer& answer) {
                if (IsSyncCommand(received))
                    AnswerSyncCommand(sync, answer);
                else
                    answer(AnswerCommand(dataModule, received));
            });
        dataModule.BirthdayNoticeDays = [] { return ReadReminderTiming(ConfigFilePath()).birthdayNotice; };
        const Settings::Subscription birthdayNotice = Settings::listen([&dataModule](const SettingName& changed) {
            if (Settings::operator==(changed, Setting::BirthdayNotice.name))
                dataModule.BirthdaysChanged();
        });
        QObject::connect(&clock, &TfrmClock::closed, &application, EndMessageLoop);
        // Logging out and SIGTERM save what an exit saves, before the program is told to end.
        QObject::connect(&application, &QGuiApplication::commitDataRequest, &clock,
                         [&clock](QSessionManager&) { clock.QueryEndSession(); });
        QObject::connect(&terminationSignals, &TerminationSignals::terminationRequested, &clock,
                         &TfrmClock::QueryEndSession);
        // After the language: the reminders left open, re-time the after-start tasks, first
        // scan. A database error here ends the program before its message loop, and the
        // settings stay as they were; another program's lock does not.
        try {
            dataModule.PrepareAfterLoadTasks();
        } catch (...) {
            clock.DiscardViewAtExit();
            throw;
        }
        sync.beginAfterFirstPaint(&clock);
        return application.exec();
    } catch (const std::exception& error) {
        return FailStart(QString::fromUtf8(error.what()));
    }
}
