#pragma once

#include "app/FileCommandLine.h"
#include "platform/SingleInstance.h"

class ProgramSync;

// --sync: one synchronisation with the server of the settings, answered in the plain words of
// the settings' status line; a failure is status 1.
QByteArray SyncCommand();
bool IsSyncCommand(const QByteArray& command);

// The running instance: synchronises now and answers once that synchronisation has ended.
void AnswerSyncCommand(ProgramSync& sync, SingleInstance::CommandAnswer answer);
// Without a running instance: here, on the program folder's database, without a window.
CommandOutcome RunSyncCommand(TDataModule1& dm);
