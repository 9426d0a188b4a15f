/*
 * Gathers stored rows as items through ItemBridge, writes them with the Formats writers, and
 * records the UIDs the writer gave to rows that had none. Save writes the text through QSaveFile,
 * so the target file is replaced only by a complete text.
 */
#include "exchange/FileExport.h"

#include "exchange/ItemBridge.h"

#include "database/Database.h"

#include <QSaveFile>

namespace {

// The UIDs the rows made here were written with, kept in one transaction.
template <typename Item, typename Keep>
void KeepNewUids(Database& connection, const std::vector<Item>& items, const std::vector<QString>& uids, Keep keep)
{
    // Each new UID is kept inside one transaction, committed only after all of them are recorded.
    Transaction transaction(connection);
    // The writer's UIDs match the items by position, and the loop stops at the shorter list.
    for (std::size_t i = 0; i < items.size() && i < uids.size(); ++i) {
        // A row that already has a UID keeps it. Only the ones written with a fresh UID are
        // recorded.
        if (!items[i].origin.uid.isEmpty())
            continue;
        Formats::Origin origin;
        origin.uid = uids[i];
        keep(items[i].row.id, origin);
    }
    transaction.commit();
}

}  // namespace

namespace FileExport {

Written Calendar(ItemBridge& bridge, const StoredRows::ToDoSelection& selection)
{
    std::vector<Formats::ToDoItem> items;
    // A row that can no longer be read is left out rather than failing the export.
    for (const qint64 tdid : StoredRows::ToDoKeys(bridge.connection(), selection)) {
        if (std::optional<Formats::ToDoItem> item = bridge.toDoItem(tdid))
            items.push_back(std::move(*item));
    }
    const Formats::CalendarWritten written = Formats::WriteCalendar(items, bridge.context());
    KeepNewUids(bridge.connection(), items, written.uids, [&](qint64 tdid, const Formats::Origin& origin) {
        bridge.kept().keepToDo(tdid, origin, std::nullopt);
    });
    // The count excludes the skipped items: 10 gathered and 2 skipped reports 8.
    return {written.text, static_cast<int>(items.size() - written.skipped.size()), written.skipped};
}

Written Contacts(ItemBridge& bridge, const std::vector<qint64>& abids, Formats::VCardVersion version)
{
    std::vector<Formats::ContactItem> items;
    for (const qint64 abid : abids) {
        if (std::optional<Formats::ContactItem> item = bridge.contactItem(abid))
            items.push_back(std::move(*item));
    }
    const Formats::CalendarContext context = bridge.context();
    const Formats::ContactsWritten written = Formats::WriteContacts(items, version, context.zone, context.now);
    KeepNewUids(bridge.connection(), items, written.uids, [&](qint64 abid, const Formats::Origin& origin) {
        bridge.kept().keepContact(abid, origin);
    });
    return {written.text, static_cast<int>(items.size()), {}};
}

std::optional<QString> Save(const QString& path, const QByteArray& text)
{
    QSaveFile file(path);
    // The checks short-circuit. The target is replaced only by commit, after every byte is
    // written. A failed file discards its temporary copy.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return file.errorString();
    return std::nullopt;
}

}  // namespace FileExport
