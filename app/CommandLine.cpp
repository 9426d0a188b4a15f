/*
 * Maps the arguments after the program's name onto one CommandLine action by matching the first
 * argument against a fixed option table, and builds the --help text from that same table, so the
 * two list the same options. An option taking a file needs exactly two arguments, any other
 * exactly one; anything else becomes Wrong with a message for the user.
 */
#include "app/CommandLine.h"

namespace {

// help is the whole line --help prints for the option, name included.
struct Option {
    const char* name;
    CommandLine::Action action;
    bool takesFile;
    const char* help;
};

// One line per option.
constexpr Option Options[] = {
    {"--export", CommandLine::Action::Export, true,
     "--export FILE   write every task, plan and holiday (FILE.ics) or every contact (FILE.vcf) to FILE"},
    {"--import", CommandLine::Action::Import, true,
     "--import FILE   import a calendar (.ics) or contacts (.vcf) file without asking; prints what came in"},
    {"--sync", CommandLine::Action::Sync, false,
     "--sync          synchronise once with the server of the settings; prints the result"},
    {"--help", CommandLine::Action::Help, false, "--help          show these options"},
};

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments)
{
    CommandLine parsed;
    // No arguments at all means a normal start.
    if (arguments.isEmpty())
        return parsed;
    const QString& first = arguments.front();
    for (const Option& option : Options) {
        if (first != QLatin1String(option.name))
            continue;
        // Example: ["--export"] gives "--export needs a file."; ["--sync", "x"] gives "Unexpected
        // argument: x"; ["--export", "a", "b"] names "b", the first argument past the expected
        // count.
        const qsizetype expected = option.takesFile ? 2 : 1;
        if (arguments.size() != expected) {
            parsed.action = CommandLine::Action::Wrong;
            parsed.error = option.takesFile && arguments.size() < 2
                               ? QStringLiteral("%1 needs a file.").arg(first)
                               : QStringLiteral("Unexpected argument: %1").arg(arguments.at(expected));
            return parsed;
        }
        parsed.action = option.action;
        if (option.takesFile)
            parsed.file = arguments.at(1);
        return parsed;
    }
    // Any first argument not in the table, e.g. "-x", is Wrong.
    parsed.action = CommandLine::Action::Wrong;
    parsed.error = QStringLiteral("Unknown option: %1").arg(first);
    return parsed;
}

QString CommandLineHelp()
{
    QString help = QStringLiteral("Usage: larkspur-organizer [OPTION]\n"
                                  "Without an option, starts the organizer. When it is running already, the running\n"
                                  "one does the work of an option, so that its lists follow at once.\n\n");
    for (const Option& option : Options)
        help += QStringLiteral("  ") + QString::fromLatin1(option.help) + u'\n';
    return help;
}
