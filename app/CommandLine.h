#pragma once

#include <QString>
#include <QStringList>

// The options of the command line: without any, the organizer starts as usual.
struct CommandLine {
    enum class Action { Start, Help, Export, Import, Sync, Wrong };
    Action action = Action::Start;
    QString file;   // Export, Import: as given
    QString error;  // Wrong: what is wrong, said to the user
};

// The arguments after the program's name.
CommandLine ParseCommandLine(const QStringList& arguments);

// What --help prints.
QString CommandLineHelp();

// The exit status of a wrong command line.
inline constexpr int WrongCommandLineStatus = 2;
