/*
 * Manages the XDG autostart desktop entry. setOn writes an entry whose Exec runs the launch
 * command, or removes the file; isOn reads the Exec line back and accepts it only when it names
 * this program. execValue and programOf are inverses: the first applies the Exec quoting rules and
 * then the string escapes, the second undoes the escapes and then the quoting. The launch command
 * prefers the installed command whenever it resolves to the running executable.
 */
#include "platform/Autorun.h"

#include "core/Codes.h"
#include "core/ProgramFolder.h"
#include "platform/FileReplace.h"
#include "platform/Profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace Autorun {
namespace {

const QString EntryName = QString::fromLatin1(ApplicationTitle);
// The installed command's name and the icon's.
const QString DesktopName = QString::fromLatin1(DesktopEntryName);

// Characters that make a desktop entry's Exec argument need double quotes.
const QString Reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");

QString configHome()
{
    // A relative or unset value is ignored, and the folder falls back to .config under the home
    // folder.
    const QString configured = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return configured;
    return QDir::homePath() + QStringLiteral("/.config");
}

// The string-value escapes of desktop entries, applied before the Exec quoting rules.
QString escapeValue(const QString& text)
{
    QString escaped;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': escaped += QStringLiteral("\\\\"); break;
        case '\n': escaped += QStringLiteral("\\n"); break;
        case '\t': escaped += QStringLiteral("\\t"); break;
        case '\r': escaped += QStringLiteral("\\r"); break;
        default: escaped += c;
        }
    }
    return escaped;
}

QString unescapeValue(const QString& text)
{
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A lone backslash at the end is kept as it is; an unknown escape such as a backslash
        // before ';' yields just the character after it.
        if (text[i] != u'\\' || i + 1 == text.size()) {
            plain += text[i];
            continue;
        }
        switch (text[++i].unicode()) {
        case 's': plain += u' '; break;
        case 'n': plain += u'\n'; break;
        case 't': plain += u'\t'; break;
        case 'r': plain += u'\r'; break;
        default: plain += text[i];
        }
    }
    return plain;
}

}  // namespace

QString launchCommand()
{
    const QString executable = ProgramFolder::executablePath();
    const QDir folder(ProgramFolder::path());
    // The installed command is tried only when the program folder carries the desktop name, and it
    // is used only if it resolves to the same file as the executable, so a command that points
    // elsewhere is never written.
    if (folder.dirName() == DesktopName) {
        const QString command = QDir::cleanPath(folder.absoluteFilePath(QStringLiteral("../../bin/") + DesktopName));
        const QString target = QFileInfo(command).canonicalFilePath();
        if (!target.isEmpty() && target == QFileInfo(executable).canonicalFilePath())
            return command;
    }
    return executable;
}

QString entryPath()
{
    return configHome() + QStringLiteral("/autostart/") + EntryName + QStringLiteral(".desktop");
}

QString execValue(const QString& program)
{
    QString argument = program;
    // Percent signs are doubled because Exec treats % as a field code; for example, /opt/a%b
    // becomes /opt/a%%b.
    argument.replace(u'%', QStringLiteral("%%"));
    const bool needsQuotes = std::any_of(argument.begin(), argument.end(),
                                         [](QChar c) { return Reserved.contains(c); });
    if (needsQuotes) {
        QString quoted = QStringLiteral("\"");
        for (const QChar c : argument) {
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
                quoted += u'\\';
            quoted += c;
        }
        argument = quoted + u'"';
    }
    return escapeValue(argument);
}

QString programOf(const QString& value)
{
    const QString exec = unescapeValue(value);
    QString program;
    if (exec.startsWith(u'"')) {
        qsizetype i = 1;
        // Inside the quotes a backslash takes the next character literally, which undoes
        // execValue's quoting.
        for (; i < exec.size() && exec[i] != u'"'; ++i) {
            if (exec[i] == u'\\' && i + 1 < exec.size())
                ++i;
            program += exec[i];
        }
        if (i + 1 != exec.size())  // unclosed quote or more arguments
            return {};
    } else {
        // An unquoted value holding a reserved character may carry arguments or shell syntax, so
        // it is not taken as a single program.
        if (std::any_of(exec.begin(), exec.end(), [](QChar c) { return Reserved.contains(c); }))
            return {};
        program = exec;
    }
    // %% is turned back into % only after the quoting is undone, mirroring execValue, which
    // doubles it first.
    return program.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

bool isOn()
{
    const QString path = entryPath();
    if (!QFileInfo(path).isFile())
        return false;
    const QString exec = Profile::readString(path, QStringLiteral("Desktop Entry"), QStringLiteral("Exec"), {});
    const QString program = programOf(exec);
    // Both the executable path and the launch command count, so an entry written while running
    // from an install or from elsewhere is recognised either way.
    return !program.isEmpty() && (program == ProgramFolder::executablePath() || program == launchCommand());
}

void setOn(bool on)
{
    const QString path = entryPath();
    if (!on) {
        QFile::remove(path);
        return;
    }
    // The autostart folder may not exist yet; mkpath creates it together with any missing parents.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString command = launchCommand();
    // TryExec gets only the string escapes and not the Exec quoting, because it holds a path and
    // not a command line.
    const QByteArray entry = QStringLiteral("[Desktop Entry]\n"
                                            "Type=Application\n"
                                            "Name=%1\n"
                                            "Exec=%2\n"
                                            "TryExec=%3\n"
                                            "Icon=%4\n"
                                            "X-GNOME-Autostart-enabled=true\n")
                                 .arg(EntryName, execValue(command), escapeValue(command), DesktopName)
                                 .toUtf8();
    // The entry is written whole, so a failed write leaves any old entry untouched and throws.
    FileReplace::write(path, entry);
}

}  // namespace Autorun
