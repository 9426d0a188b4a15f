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
        const Formats::CalendarRead read = Formats::ReadCalendar(text, bridge.context(), progress);
        prepared.error = read.error;
        prepared.cancelled = read.cancelled;
        if (!read.error && !read.cancelled)
            prepared.plan = Formats::PlanImport(read, bridge.kept().knownToDos());
        break;
    }
    case Formats::FileKind::Contacts: {
        const Formats::ContactsRead read = Formats::ReadContacts(text, progress);
        prepared.error = read.error;
        prepared.cancelled = read.cancelled;
        if (!read.error && !read.cancelled)
            prepared.plan = Formats::PlanImport(read, bridge.kept().knownContacts());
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
    const qint64 total = static_cast<qint64>(plan.toDoInserts.size() + plan.toDoUpdates.size()
                                             + plan.contactInserts.size() + plan.contactUpdates.size());
    qint64 done = 0;
    const auto step = [&] {
        ++done;
        // Told every hundred items: a progress bar needs no more, and a cancel is felt at once.
        if (progress && (done % 100 == 0 || done == total) && !progress(done, total))
            throw Cancelled{};
    };
    ItemBridge::PhotoJournal photos(bridge);
    try {
        Transaction transaction(bridge.connection());
        const KeptItems::Batch batch(bridge.kept());
        for (const auto* items : {&plan.toDoInserts, &plan.toDoUpdates}) {
            for (const Formats::ToDoItem& item : *items) {
                bridge.saveToDo(item, ChangeOrigin::Import);
                step();
            }
        }
        for (const auto* items : {&plan.contactInserts, &plan.contactUpdates}) {
            for (const Formats::ContactItem& item : *items) {
                bridge.saveContact(item, ChangeOrigin::Import);
                step();
            }
        }
        if (progress && !progress(total, total))
            throw Cancelled{};
        transaction.commit();
        photos.keep();
    } catch (const Cancelled&) {
        return false;
    }
    return true;
}

}  // namespace FileImport
