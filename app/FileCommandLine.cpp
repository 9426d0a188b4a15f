/*
 * Runs --export and --import on a data module and reduces each to an exit status and text to
 * print. It also defines the UTF-8 messages a later start exchanges with the running instance: the
 * command as verb, tab, path, and the answer as status, line break, text. AnswerCommand decodes a
 * command, runs it through RunFileCommand and encodes the outcome; DecodeAnswer turns it back on
 * the sending side.
 */
#include "app/FileCommandLine.h"

#include "data/uDataModule.h"
#include "exchange/FileExport.h"
#include "exchange/FileImport.h"
#include "exchange/ItemBridge.h"
#include "exchange/ProgramContext.h"
#include "transfer/TransferTexts.h"

#include <QFileInfo>

namespace {

// The suffix is compared in lower case, so "a.VCF" counts as contacts; any other suffix, or none,
// means a calendar file.
bool IsContactsFile(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QStringLiteral("vcf") || suffix == QStringLiteral("vcard");
}

CommandOutcome ExportFile(TDataModule1& dm, const QString& path)
{
    ItemBridge bridge(dm.connVO, dm.stores, ProgramCalendarContext);
    const FileExport::Written written = IsContactsFile(path)
                                            ? FileExport::Contacts(bridge, StoredRows::ContactKeys(dm.connVO))
                                            : FileExport::Calendar(bridge, {true, true, true, {}, {}});
    // Save gives a failure message or nothing; a failure yields status 1 and no count.
    if (const std::optional<QString> failure = FileExport::Save(path, written.text))
        return {1, QStringLiteral("%1: %2").arg(path, *failure)};
    // One line with the count, then one per item that was left out.
    QStringList lines{QStringLiteral("%1 items written to %2").arg(written.items).arg(path)};
    for (const Formats::Notice& notice : written.skipped)
        lines << NoticeText(notice);
    return {0, lines.join(u'\n')};
}

CommandOutcome ImportFile(TDataModule1& dm, const QString& path)
{
    ItemBridge bridge(dm.connVO, dm.stores, ProgramCalendarContext);
    const FileImport::Prepared prepared = FileImport::Prepare(path, bridge);
    // A file Prepare rejects never reaches Apply, so nothing is imported from it.
    if (prepared.error)
        return {1, QStringLiteral("%1: %2").arg(path, NoticeText(*prepared.error))};
    FileImport::Apply(prepared.plan, bridge);
    return {0, ImportSummaryText(prepared.plan)};
}

}  // namespace

CommandOutcome RunFileCommand(TDataModule1& dm, const QString& verb, const QString& path)
{
    // Exceptions thrown by either command become status 1 with their message.
    try {
        if (verb == QStringLiteral("export"))
            return ExportFile(dm, path);
        if (verb == QStringLiteral("import"))
            return ImportFile(dm, path);
    } catch (const std::exception& error) {
        return {1, QString::fromUtf8(error.what())};
    }
    return {1, QStringLiteral("Unknown command: %1").arg(verb)};
}

QByteArray EncodeCommand(const QString& verb, const QString& absolutePath)
{
    return (verb + u'\t' + absolutePath).toUtf8();
}

QByteArray AnswerCommand(TDataModule1& dm, const QByteArray& command)
{
    const QString text = QString::fromUtf8(command);
    const qsizetype tab = text.indexOf(u'\t');
    // Without a tab, left(-1) gives the whole text as the verb and the path is empty.
    return EncodeAnswer(RunFileCommand(dm, text.left(tab), tab < 0 ? QString() : text.mid(tab + 1)));
}

QByteArray EncodeAnswer(const CommandOutcome& outcome)
{
    // Example: {0, "3 items written to /x.ics"} becomes "0\n3 items written to /x.ics".
    return QByteArray::number(outcome.status) + '\n' + outcome.text.toUtf8();
}

CommandOutcome DecodeAnswer(const QByteArray& answer)
{
    const qsizetype newline = answer.indexOf('\n');
    bool ok = false;
    const int status = answer.left(newline).toInt(&ok);
    // An answer without a line break, or whose first line is not a number, such as an empty one,
    // is taken as no answer.
    if (!ok || newline < 0)
        return {1, QStringLiteral("The running organizer gave no answer.")};
    return {status, QString::fromUtf8(answer.mid(newline + 1))};
}
