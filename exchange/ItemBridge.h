#pragma once

#include "exchange/KeptItems.h"
#include "exchange/ReceivedPhotos.h"

#include "formats/Calendar.h"
#include "formats/Contacts.h"
#include "store/TableChange.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

class Database;
class Stores;

// One calendar item or contact between the organizer's rows and the text another program or a
// calendar server holds, with what the row keeps of it: what an import, an export and a
// synchronisation do per item. Rows are written only through the stores, each save with what
// it keeps in the transaction open on the connection, or in one of its own.
class ItemBridge {
public:
    // context: the user's zone, the current time and the system's start when asked.
    ItemBridge(Database& connection, Stores& stores, std::function<Formats::CalendarContext()> context);

    KeptItems& kept() { return kept_; }
    Database& connection() { return connection_; }

    // Saves an item as read: into the row known by its UID, or a new row; row.id is not used.
    // knownRow: the row the UID is known by (0: none), when the caller has just looked it up
    // in the same transaction. The row's key.
    qint64 saveToDo(const Formats::ToDoItem& item, ChangeOrigin origin, std::optional<qint64> knownRow = std::nullopt);
    qint64 saveContact(const Formats::ContactItem& item, ChangeOrigin origin,
                       std::optional<qint64> knownRow = std::nullopt);

    // One item as a server holds it (one VCALENDAR with one UID, one VCARD) read and saved;
    // nothing is written when it cannot be read.
    struct Saved {
        std::optional<qint64> rowId;
        std::optional<Formats::Notice> error;
    };
    Saved saveCalendarText(QByteArrayView text, ChangeOrigin origin);
    Saved saveContactText(QByteArrayView text, ChangeOrigin origin);

    // Deletes the row known by the UID, with what it keeps; false when there is none.
    bool removeToDo(const QString& uid, ChangeOrigin origin);
    bool removeContact(const QString& uid, ChangeOrigin origin);

    // The row with what it keeps (none kept: a row made here, without a UID yet).
    std::optional<Formats::ToDoItem> toDoItem(qint64 tdid);
    std::optional<Formats::ContactItem> contactItem(qint64 abid);

    // The UID a row is known by outside; a row made here gets a new one, kept from now on.
    QString toDoUid(qint64 tdid);
    QString contactUid(qint64 abid);

    // One item's text as a calendar server holds it: its row merged with what it keeps, changed
    // only where it was changed here; a one-time task is completed once it is done (answered
    // "Done", or read as completed), not when it comes due. None when no row is known by the UID.
    std::optional<QByteArray> calendarText(const QString& uid);
    std::optional<QByteArray> contactText(const QString& uid, Formats::VCardVersion version = Formats::VCardVersion::V40);

    Formats::CalendarContext context() const { return context_(); }

    // While one is open, the contacts' pictures written are recorded; closed without keep(),
    // they are put back as they were: what an import that is cancelled or fails leaves.
    class PhotoJournal {
    public:
        explicit PhotoJournal(ItemBridge& bridge);
        ~PhotoJournal();
        PhotoJournal(const PhotoJournal&) = delete;
        PhotoJournal& operator=(const PhotoJournal&) = delete;
        void keep() { kept_ = true; }

    private:
        ItemBridge& bridge_;
        std::vector<ReceivedPhotos::Replaced> replaced_;
        bool kept_ = false;
    };

private:
    Database& connection_;
    Stores& stores_;
    std::function<Formats::CalendarContext()> context_;
    KeptItems kept_;
    std::vector<ReceivedPhotos::Replaced>* photoJournal_ = nullptr;
};
