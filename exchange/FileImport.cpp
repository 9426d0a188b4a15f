/*
 * Imports calendar and contacts files in two stages. Prepare refuses oversized or unreadable
 * files. PrepareText detects the kind, reads the items and plans them against the UIDs already
 * kept. Apply then saves the plan in one transaction through ItemBridge, reporting progress. When
 * progress asks to stop, it throws Cancelled through the transaction so nothing commits. A
 * PhotoJournal restores the contact photos replaced on the way unless the commit succeeds.
 */
#include "exchange/FileImport.h"

#include "exchange/ItemBridge.h"

#include "core/RegularFile.h"
#include "database/Database.h"
#include "store/TableChange.h"

#include <QFileInfo>

namespace {

// Thrown through the transaction to roll it back.
struct Cancelled {};

}  // namespace

namespace FileImport {

Prepared Prepare(const QString& path, ItemBridge& bridge, const Formats::Progress& progress)
{
    // The size is checked from the file's metadata before anything is read, and the read itself is
    // bounded by the same limit. The notice gives the limit in whole megabytes through integer
    // division.
    if (QFileInfo(path).size() > Formats::MaxFileBytes) {
        Prepared refused;
        refused.error = Formats::Notice{QStringLiteral("FileTooLarge"), 0,
                                        {QString::number(Formats::MaxFileBytes / (1024 * 1024))}};
        return refused;
    }
    const std::optional<QByteArray> content = ReadRegularFile(path, Formats::MaxFileBytes);
    if (!content) {
        Prepared refused;
        refused.error = Formats::Notice{QStringLiteral("Unreadable"), 0, {QFileInfo(path).fileName()}};
        return refused;
    }
    return PrepareText(*content, bridge, progress);
}

Prepared PrepareText(QByteArrayView text, ItemBridge& bridge, const Formats::Progress& progress)
{
    Prepared prepared;
    prepared.kind = Formats::KindOf(text);
    switch (prepared.kind) {
    case Formats::FileKind::Calendar: {
        Formats::CalendarRead read = Formats::ReadCalendar(text, bridge.context(), progress);
        prepared.error = read.error;
        prepared.cancelled = read.cancelled;
        // A plan is made only from a read that neither failed nor was cancelled; otherwise the
        // plan stays empty.
        if (!read.error && !read.cancelled)
            prepared.plan = Formats::PlanImport(std::move(read), bridge.kept().knownToDos());
        break;
    }
    case Formats::FileKind::Contacts: {
        Formats::ContactsRead read = Formats::ReadContacts(text, progress);
        prepared.error = read.error;
        prepared.cancelled = read.cancelled;
        if (!read.error && !read.cancelled)
            prepared.plan = Formats::PlanImport(std::move(read), bridge.kept().knownContacts());
        break;
    }
    case Formats::FileKind::Unknown:
        prepared.error = Formats::Notice{QStringLiteral("NotCalendarOrContacts"), 0, {}};
        break;
    }
    return prepared;
}

bool Apply(const Formats::ImportPlan& plan, ItemBridge& bridge, const Formats::Progress& progress)
{
    // The total covers inserts and updates of both kinds, so progress runs across the whole plan.
    const qint64 total = static_cast<qint64>(plan.toDoInserts.size() + plan.toDoUpdates.size()
                                             + plan.contactInserts.size() + plan.contactUpdates.size());
    qint64 done = 0;
    // With 250 items, progress hears 100, 200 and 250.
    const auto step = [&] {
        ++done;
        // Told every hundred items: a progress bar needs no more, and a cancel is felt at once.
        if (progress && (done % 100 == 0 || done == total) && !progress(done, total))
            throw Cancelled{};
    };
    // The journal is built outside the try, so its destructor runs after the transaction has
    // ended. It restores the replaced photos unless keep was reached.
    ItemBridge::PhotoJournal photos(bridge);
    try {
        Transaction transaction(bridge.connection());
        const KeptItems::Batch batch(bridge.kept());
        // The rows known by UID now, read once: the plan's may be older than this transaction.
        const auto saveAll = [&](const auto& inserts, const auto& updates, const auto& knownNow, const auto& save) {
            if (inserts.empty() && updates.empty())
                return;
            // The UIDs are read again inside the transaction. Each item is saved with the row its
            // UID names now, so saving it needs no lookup of its own.
            const Formats::KnownItems known = knownNow();
            // Inserts are written before updates, and each item counts as one step.
            for (const auto* items : {&inserts, &updates}) {
                for (const auto& item : *items) {
                    save(item, known.value(item.origin.uid).rowId);
                    step();
                }
            }
        };
        saveAll(plan.toDoInserts, plan.toDoUpdates, [&] { return bridge.kept().knownToDos(); },
                [&](const Formats::ToDoItem& item, qint64 row) { bridge.saveToDo(item, ChangeOrigin::Import, row); });
        saveAll(plan.contactInserts, plan.contactUpdates, [&] { return bridge.kept().knownContacts(); },
                [&](const Formats::ContactItem& item, qint64 row) { bridge.saveContact(item, ChangeOrigin::Import, row); });
        // A final report lets a cancel at the very end still roll everything back. It is made even
        // when the plan is empty.
        if (progress && !progress(total, total))
            throw Cancelled{};
        transaction.commit();
        // keep comes only after a successful commit. Any throw, Cancelled or DatabaseError, leaves
        // the journal to restore the photos.
        photos.keep();
    } catch (const Cancelled&) {
        // By now the transaction has been destroyed without a commit. A DatabaseError is not
        // caught here and reaches the caller.
        return false;
    }
    return true;
}

}  // namespace FileImport
