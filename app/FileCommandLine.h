#pragma once

#include <QByteArray>
#include <QString>

class TDataModule1;

// --export and --import, done on the data module of the running instance or of a start that
// shows no window: the exit status and what to print.
struct CommandOutcome {
    int status = 0;
    QString text;
};

// verb: "export" or "import"; path: absolute.
CommandOutcome RunFileCommand(TDataModule1& dm, const QString& verb, const QString& path);

// A command as a later start sends it to the running instance ("export\tPATH"), and the
// running instance's answer to it (the status, a line break, the text).
QByteArray EncodeCommand(const QString& verb, const QString& absolutePath);
QByteArray AnswerCommand(TDataModule1& dm, const QByteArray& command);
QByteArray EncodeAnswer(const CommandOutcome& outcome);
CommandOutcome DecodeAnswer(const QByteArray& answer);
