/*
 * Moves items between the Formats layer and the organizer's stores. Saving an item writes its row
 * through the task or contact store and records in KeptItems what the row keeps of its origin
 * (UID, ring, zones), inside one transaction. Reading goes the other way: the stored row plus its
 * kept origin becomes an item to write out, and a UID is made and kept the first time a row needs
 * one. While a PhotoJournal is alive, contact saves record the photos they replace, and the
 * journal's destructor restores them unless keep was called.
 */
#include "exchange/ItemBridge.h"

#include "exchange/ReceivedPhotos.h"
#include "exchange/StoredRows.h"

#include "core/DateTime.h"
#include "database/Database.h"
#include "database/Query.h"
#include "store/Stores.h"

namespace {

TaskRow TaskRowOf(const Formats::ToDoRow& row, qint64 tdid)
{
    TaskRow task;
    // The stores key rows by 32-bit numbers, so the key is narrowed here.
    task.tdid = static_cast<qint32>(tdid);
    // A missing first date is stored as 0.0.
    task.firstDT = row.firstDT.value_or(0.0);
    task.showDT = row.showDT;
    task.mesType = row.mesType;
    task.title = row.title;
    task.comment = row.comment;
    task.periodInt = row.periodInt;
    task.periodType = row.periodType;
    task.elapseInt = row.elapseInt;
    task.elapseType = row.elapseType;
    return task;
}

ContactRecord ContactRecordOf(const Formats::ContactRow& row, qint64 abid, const QString& uid,
                              std::vector<ReceivedPhotos::Replaced>* photos)
{
    ContactRecord contact;
    contact.abid = static_cast<qint32>(abid);
    contact.firstName = row.firstName;
    contact.lastName = row.lastName;
    // The photo is stored under the item's UID. photos is the live journal's list, or null when no
    // journal is alive.
    contact.photo = ReceivedPhotos::Store(uid, row.photo, photos);
    if (row.birthday)
        contact.birthday = DateTime::toDate(*row.birthday);
    contact.homePhone = row.homePhone;
    contact.jobPhone = row.jobPhone;
    contact.mobilePhone = row.mobilePhone;
    contact.address = row.address;
    contact.mail = row.mail;
    contact.icq = row.icq;
    contact.webSite = row.webSite;
    contact.comment = row.comment;
    contact.group = row.group;
    return contact;
}

// The ring found when the item was read holds while nothing rang since; else it is found again.
std::optional<double> NextRing(const Formats::ToDoItem& item, const Formats::CalendarContext& context)
{
    // Say an item read at 9:00 found a ring at 10:00. Saved at 9:30 it keeps 10:00. Saved at 10:30
    // that ring has passed, so the next one is found again from the original after now.
    if (const auto& found = item.nextRing; found && found->after <= context.now && (!found->at || *found->at > context.now))
        return found->at;
    return Formats::NextRingAfter(item.origin.original, context.now, context.zone);
}

// One item only: a server's resource, never a file of several.
template <typename Read>
std::optional<Formats::Notice> SingleItemError(const Read& read)
{
    if (read.error)
        return read.error;
    // For zero or several items, the first skipped item's notice explains why if there is one;
    // otherwise a NotOneItem notice gives the count.
    if (read.items.size() != 1)
        return read.skipped.empty() ? Formats::Notice{QStringLiteral("NotOneItem"), 0, {QString::number(read.items.size())}}
                                    : read.skipped.front();
    return std::nullopt;
}

bool Done(Database& connection, qint64 tdid)
{
    Query query(connection);
    query.add(QStringLiteral("SELECT TDID FROM ToDoDone WHERE TDID = :TDID"));
    query.param(QStringLiteral("TDID")).setType(ParamType::Integer).setValue(tdid);
    query.open();
    return !query.eof();
}

}  // namespace

ItemBridge::ItemBridge(Database& connection, Stores& stores, std::function<Formats::CalendarContext()> context)
    : connection_(connection), stores_(stores), context_(std::move(context)), kept_(connection)
{
}

qint64 ItemBridge::saveToDo(const Formats::ToDoItem& item, ChangeOrigin origin, std::optional<qint64> knownRow)
{
    qint64 key = 0;
    InTransaction(connection_, [&] {
        // A row given by the caller spares the UID lookup. 0 stands for no row, and the store then
        // makes a new one.
        const qint64 existing = knownRow ? *knownRow : kept_.toDoByUid(item.origin.uid).value_or(0);
        key = stores_.tasks.SaveRow(TaskRowOf(item.row, existing), item.row.firstDT, origin);
        // Only an item that rings from what it keeps gets a ring, worked out from the moment of
        // saving.
        const std::optional<double> ring = item.origin.ringsFromKept ? NextRing(item, context_()) : std::nullopt;
        if (existing)
            kept_.keepToDo(key, item.origin, ring, item.zones);
        else
            kept_.keepNewToDo(key, item.origin, ring, item.zones);
    });
    return key;
}

qint64 ItemBridge::saveContact(const Formats::ContactItem& item, ChangeOrigin origin, std::optional<qint64> knownRow)
{
    qint64 key = 0;
    InTransaction(connection_, [&] {
        const qint64 existing = knownRow ? *knownRow : kept_.contactByUid(item.origin.uid).value_or(0);
        // photoJournal_ is null unless a PhotoJournal is alive, so only journaled saves record
        // what they replace.
        key = stores_.contacts.SaveContact(ContactRecordOf(item.row, existing, item.origin.uid, photoJournal_), origin);
        kept_.keepContact(key, item.origin);
    });
    return key;
}

ItemBridge::Saved ItemBridge::saveCalendarText(QByteArrayView text, ChangeOrigin origin)
{
    const Formats::CalendarRead read = Formats::ReadCalendar(text, context_());
    if (const auto error = SingleItemError(read))
        return {std::nullopt, error};
    // A text that reads as exactly one item is saved like any other, and a new row gets its key
    // back.
    return {saveToDo(read.items.front(), origin), std::nullopt};
}

ItemBridge::Saved ItemBridge::saveContactText(QByteArrayView text, ChangeOrigin origin)
{
    const Formats::ContactsRead read = Formats::ReadContacts(text);
    if (const auto error = SingleItemError(read))
        return {std::nullopt, error};
    return {saveContact(read.items.front(), origin), std::nullopt};
}

bool ItemBridge::removeToDo(const QString& uid, ChangeOrigin origin)
{
    // The answer says whether the UID was known, not whether the store deleted anything.
    const std::optional<qint64> tdid = kept_.toDoByUid(uid);
    if (tdid)
        stores_.tasks.DeleteTask(static_cast<qint32>(*tdid), origin);
    return tdid.has_value();
}

bool ItemBridge::removeContact(const QString& uid, ChangeOrigin origin)
{
    const std::optional<qint64> abid = kept_.contactByUid(uid);
    if (abid)
        stores_.contacts.DeleteContact(static_cast<qint32>(*abid), origin);
    return abid.has_value();
}

std::optional<Formats::ToDoItem> ItemBridge::toDoItem(qint64 tdid)
{
    std::optional<Formats::ToDoRow> row = StoredRows::ToDo(connection_, tdid);
    if (!row)
        return std::nullopt;
    // A row never written out gets an empty origin, so a writer gives it a new UID.
    return Formats::ToDoItem{*row, kept_.toDoOrigin(tdid).value_or(Formats::Origin{})};
}

std::optional<Formats::ContactItem> ItemBridge::contactItem(qint64 abid)
{
    std::optional<Formats::ContactRow> row = StoredRows::Contact(connection_, abid);
    if (!row)
        return std::nullopt;
    return Formats::ContactItem{*row, kept_.contactOrigin(abid).value_or(Formats::Origin{})};
}

QString ItemBridge::toDoUid(qint64 tdid)
{
    // Only the first call makes a UID; it is kept, so later calls and exports return the same one.
    if (const std::optional<Formats::Origin> origin = kept_.toDoOrigin(tdid))
        return origin->uid;
    Formats::Origin origin;
    origin.uid = Formats::NewUid();
    kept_.keepToDo(tdid, origin, std::nullopt);
    return origin.uid;
}

QString ItemBridge::contactUid(qint64 abid)
{
    if (const std::optional<Formats::Origin> origin = kept_.contactOrigin(abid))
        return origin->uid;
    Formats::Origin origin;
    origin.uid = Formats::NewUid();
    kept_.keepContact(abid, origin);
    return origin.uid;
}

std::optional<QByteArray> ItemBridge::calendarText(const QString& uid)
{
    const std::optional<qint64> tdid = kept_.toDoByUid(uid);
    if (!tdid)
        return std::nullopt;
    std::optional<Formats::ToDoItem> item = toDoItem(*tdid);
    if (!item)
        return std::nullopt;
    // Coming due is not being done: a reminder still on screen, postponed later or missed
    // leaves the task open on the other devices.
    if (item->row.mesType >= mtCameDue && !Done(connection_, *tdid))
        item->row.mesType -= mtCameDue;
    return Formats::WriteCalendarItem(*item, context_()).text;
}

std::optional<QByteArray> ItemBridge::contactText(const QString& uid, Formats::VCardVersion version)
{
    const std::optional<qint64> abid = kept_.contactByUid(uid);
    if (!abid)
        return std::nullopt;
    const std::optional<Formats::ContactItem> item = contactItem(*abid);
    if (!item)
        return std::nullopt;
    const Formats::CalendarContext context = context_();
    // The contact is written alone, in the chosen vCard version, with the current zone and time.
    return Formats::WriteContacts({*item}, version, context.zone, context.now).text;
}

ItemBridge::PhotoJournal::PhotoJournal(ItemBridge& bridge) : bridge_(bridge)
{
    // The bridge sees the journal's list until the destructor clears it.
    bridge_.photoJournal_ = &replaced_;
}

ItemBridge::PhotoJournal::~PhotoJournal()
{
    // The bridge is detached before restoring, so no save can record into a list that is going
    // away.
    bridge_.photoJournal_ = nullptr;
    if (!kept_)
        ReceivedPhotos::Restore(replaced_);
}
