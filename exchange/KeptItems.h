#pragma once

#include "formats/ImportPlan.h"
#include "formats/Rows.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

class Database;
class Query;

// What rows of ToDo and AddressBook keep of the items they were read from or written out as
// (ToDoOrigin, AddressBookOrigin): the UID they are known by outside, the item as read and the
// row as mapped from it. Written inside the transaction that writes the row; a deleted row
// takes its own with it.
class KeptItems {
public:
    explicit KeptItems(Database& connection);
    ~KeptItems();
    KeptItems(const KeptItems&) = delete;
    KeptItems& operator=(const KeptItems&) = delete;

    Formats::KnownItems knownToDos();
    Formats::KnownItems knownContacts();

    std::optional<qint64> toDoByUid(const QString& uid);
    std::optional<qint64> contactByUid(const QString& uid);
    std::optional<Formats::Origin> toDoOrigin(qint64 tdid);
    std::optional<Formats::Origin> contactOrigin(qint64 abid);

    // nextRing: when an item that rings from what it keeps rings next; none when no more.
    // zones: the time-zone definitions the original carries (ToDoItem::zones), kept once for
    // all items; an original kept with them is read back the same.
    void keepToDo(qint64 tdid, const Formats::Origin& origin, std::optional<double> nextRing,
                  const std::vector<QByteArray>& zones = {});
    // The same for a row just inserted, which keeps nothing yet.
    void keepNewToDo(qint64 tdid, const Formats::Origin& origin, std::optional<double> nextRing,
                     const std::vector<QByteArray>& zones);
    void keepContact(qint64 abid, const Formats::Origin& origin);
    // The version and the time of change of a row the user edited here; what else it keeps stays.
    void stampToDo(qint64 tdid, const Formats::Origin& stamped);
    // When a row that rings from what it keeps rings next: none for another row, an empty
    // value when it rings no more.
    std::optional<std::optional<double>> nextRing(qint64 tdid);
    // A ring of the item itself (a postponement ends).
    void setNextRing(qint64 tdid, std::optional<double> nextRing);
    // Of a row whose next ring is a postponement: the item's own time of the occurrence it is for.
    std::optional<double> postponedFor(qint64 tdid);

    // The saves of many items in one transaction: while it is open, the key of each zone kept
    // is remembered instead of looked up for every item. Opened inside the transaction, so
    // that a zone rolled back is forgotten with it.
    class Batch {
    public:
        explicit Batch(KeptItems& kept);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        KeptItems& kept_;
    };

private:
    void writeToDoOrigin(std::unique_ptr<Query>& statement, const QString& insert, qint64 tdid,
                         const Formats::Origin& origin, std::optional<double> nextRing,
                         const std::vector<QByteArray>& zones);
    // The ZIDs of the zones an original was kept without, as ToDoOrigin.Zones holds them.
    QString zoneKeysText(const std::vector<QByteArray>& zones);
    qint64 zoneKey(const QByteArray& definition);

    Database& connection_;
    // Prepared once for the many items of an import.
    std::unique_ptr<Query> toDoByUid_;
    std::unique_ptr<Query> keepToDo_;
    std::unique_ptr<Query> keepNewToDo_;
    std::unique_ptr<Query> zoneByDefinition_;
    std::unique_ptr<Query> newZone_;
    // While a batch is open: each zone's key by its definition, and the zones last kept with
    // their ZIDs as text.
    struct BatchZones {
        QHash<QByteArray, qint64> keys;
        std::vector<QByteArray> lastZones;
        QString lastText;
    };
    std::optional<BatchZones> batchZones_;
};
