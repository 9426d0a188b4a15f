/*
 * Carries out the Import and Export menu commands. Each command asks for a file through Dialogs,
 * builds an ItemBridge over the data module's connection and stores for the length of the command,
 * then hands the work to TfrmImport or FileExport. Results, failures and cancellations are
 * reported in message boxes. Every text is looked up in the language file by key, with the English
 * text given here as the fallback.
 */
#include "transfer/FileCommands.h"

#include "transfer/TransferTexts.h"
#include "transfer/uExport.h"
#include "transfer/uImport.h"

#include "data/uDataModule.h"
#include "exchange/FileExport.h"
#include "exchange/ItemBridge.h"
#include "exchange/ProgramContext.h"
#include "lang/uLanguages.h"
#include "windowkit/Dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Returns the language file's text for the key, or the English text when the language has none.
QString Message(const char* key, const char* english)
{
    return GetLangMessageOr(QString::fromLatin1(key), QString::fromUtf8(english));
}

// Only the description is translated; the patterns are appended as they are, so they stay the same
// in every language.
QString CalendarFilter()
{
    return Message("CalendarFiles", "Calendar files") + QStringLiteral(" (*.ics *.ical *.ifb)");
}

QString ContactFilter()
{
    return Message("ContactFiles", "Contact files") + QStringLiteral(" (*.vcf *.vcard)");
}

// Saves the exported text. If saving fails, an error box shows the path and the reason, and
// nothing else is reported. If it succeeds, one box shows the item count and the file name,
// followed by one line per item that was skipped.
void Written(QWidget* parent, const QString& path, const FileExport::Written& written)
{
    if (const std::optional<QString> failure = FileExport::Save(path, written.text)) {
        Dialogs::instance().message(parent, Message("ExportCaption", "Export"),
                                    Message("ExportFailed", "The file \"%1\" cannot be written: %2").arg(path, *failure),
                                    Dialogs::Icon::Error, Dialogs::Buttons::Ok);
        return;
    }
    // For example, 12 items saved to a file larkspur.ics in the home folder give "12 items written
    // to "larkspur.ics"." Only the file name is shown, not the folder.
    QStringList lines{Message("ExportDone", "%1 items written to \"%2\".").arg(written.items).arg(QFileInfo(path).fileName())};
    for (const Formats::Notice& notice : written.skipped)
        lines << NoticeText(notice);
    Dialogs::instance().message(parent, Message("ExportCaption", "Export"), lines.join(u'\n'),
                                Dialogs::Icon::Information, Dialogs::Buttons::Ok);
}

}  // namespace

namespace FileCommands {

void Import(QWidget* parent, TDataModule1& dm, bool contactsFirst)
{
    // The filters are joined with ";;". Contact files come first when the command starts from the
    // address book, and "All files" always comes last.
    const QString filter = contactsFirst ? ContactFilter() + QStringLiteral(";;") + CalendarFilter()
                                         : CalendarFilter() + QStringLiteral(";;") + ContactFilter();
    const QString path = Dialogs::instance().openFile(
        parent, {Message("ImportCaption", "Import"), QDir::homePath(), filter + QStringLiteral(";;") + Message("AllFiles", "All files") + QStringLiteral(" (*)")});
    // An empty path means the file dialog was dismissed without a choice.
    if (path.isEmpty())
        return;
    ItemBridge bridge(dm.connVO, dm.stores, ProgramCalendarContext);
    TfrmImport window(bridge);
    // The window is shown before Prepare, so its progress bar is visible while the file is read.
    window.show();
    const bool prepared = window.Prepare(path);
    // When Prepare returns false with no error text, the reading was cancelled; that case is
    // reported by the outcome check below rather than here.
    if (!prepared && !window.error().isEmpty()) {
        window.hide();
        Dialogs::instance().message(parent, Message("ImportCaption", "Import"),
                                    Message("ImportFailed", "\"%1\" cannot be imported; nothing was written. %2")
                                        .arg(QFileInfo(path).fileName(), window.error()),
                                    Dialogs::Icon::Error, Dialogs::Buttons::Ok);
        return;
    }
    // The dialog runs only when reading succeeded. A cancel during reading has already set the
    // Cancelled outcome.
    if (prepared)
        window.exec();
    // The outcome is Cancelled after a cancel while reading, a Cancel or Close before writing, or
    // a write that did not finish. NothingToImport and Imported end without a message.
    if (window.outcome() == TfrmImport::Outcome::Cancelled)
        Dialogs::instance().message(parent, Message("ImportCaption", "Import"),
                                    Message("ImportCancelled", "The import was cancelled; nothing was written."),
                                    Dialogs::Icon::Information, Dialogs::Buttons::Ok);
}

void ExportCalendar(QWidget* parent, TDataModule1& dm)
{
    TfrmExport choice;
    // The kinds are chosen before the file. Rejecting the choice ends the command without asking
    // for a file.
    if (choice.exec() != QDialog::Accepted)
        return;
    const QString path = Dialogs::instance().saveFile(
        parent, {Message("ExportCaption", "Export"), QDir::home().filePath(QStringLiteral("larkspur.ics")), CalendarFilter()});
    if (path.isEmpty())
        return;
    ItemBridge bridge(dm.connVO, dm.stores, ProgramCalendarContext);
    Written(parent, path, FileExport::Calendar(bridge, choice.selection()));
}

void ExportContacts(QWidget* parent, TDataModule1& dm, const std::vector<qint64>& abids)
{
    const QString path = Dialogs::instance().saveFile(
        parent, {Message("ExportCaption", "Export"), QDir::home().filePath(QStringLiteral("contacts.vcf")), ContactFilter()});
    if (path.isEmpty())
        return;
    ItemBridge bridge(dm.connVO, dm.stores, ProgramCalendarContext);
    // The contacts are exported by the ids given, in the order given.
    Written(parent, path, FileExport::Contacts(bridge, abids));
}

}  // namespace FileCommands
