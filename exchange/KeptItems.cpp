#include "exchange/KeptItems.h"

#include "database/Database.h"
#include "database/Query.h"
#include "formats/Calendar.h"
#include "formats/KeptOriginal.h"

#include <algorithm>

namespace {

struct Side {
    QString table;
    QString key;
};
const Side ToDoSide{QStringLiteral("ToDoOrigin"), QStringLiteral("TDID")};
const Side ContactSide{QStringLiteral("AddressBookOrigin"), QStringLiteral("ABID")};

// Every kept UID of one side with its row key, sequence and last change time, read in one pass
// over the table.
Formats::KnownItems Known(Database& connection, const Side& side)
{
    Query query(connection);
    query.add(QStringLiteral("SELECT %1 AS RowKey, UID, Sequence, LastModified FROM %2").arg(side.key, side.table));
    Formats::KnownItems known;
    for (query.open(); !query.eof(); query.next())
        known.insert(query.field(QStringLiteral("UID")).asString(),
                     {query.field(QStringLiteral("RowKey")).asInteger(),
                      static_cast<qint32>(query.field(QStringLiteral("Sequence")).asInteger()),
                      query.field(QStringLiteral("LastModified")).asString()});
    return known;
}

// A lookup of the row key by UID whose parameter is typed once here, so ByUid only has to set its
// value.
std::unique_ptr<Query> ByUidStatement(Database& connection, const Side& side)
{
    auto query = std::make_unique<Query>(connection);
    query->add(QStringLiteral("SELECT %1 AS RowKey FROM %2 WHERE UID = :UID").arg(side.key, side.table));
    query->param(QStringLiteral("UID")).setType(ParamType::Text);
    return query;
}

// Runs the lookup and closes it again, so the same statement can be reopened for the next UID;
// none when no row holds the UID.
std::optional<qint64> ByUid(Query& query, const QString& uid)
{
    query.param(QStringLiteral("UID")).setValue(uid);
    query.open();
    std::optional<qint64> key;
    if (!query.eof())
        key = query.field(QStringLiteral("RowKey")).asInteger();
    query.close();
    return key;
}

// An original kept without its zones, whole again; a zone that is no longer there is left out
// (the item's TZIDs then resolve by their names).
QByteArray WithZones(Database& connection, const QByteArray& rest, const QString& zoneKeys)
{
    Query query(connection);
    query.add(QStringLiteral("SELECT Definition FROM KeptZones WHERE ZID = :ZID"));
    QueryParameter& key = query.param(QStringLiteral("ZID")).setType(ParamType::Integer);
    std::vector<QByteArray> zones;
    // The ZIDs are looked up in the order kept, e.g. "3 7" reads zone 3 then zone 7; a ZID with no
    // KeptZones row adds nothing, so the list handed to PutZonesBack can be shorter than the one
    // taken out.
    for (const QString& zid : zoneKeys.split(u' ', Qt::SkipEmptyParts)) {
        key.setValue(zid.toLongLong());
        query.open();
        if (!query.eof())
            zones.push_back(query.field(QStringLiteral("Definition")).asBytes());
        query.close();
    }
    return Formats::PutZonesBack(rest, zones);
}

// The kept origin of one row, with a to-do's original made whole again; none when the row keeps
// nothing.
std::optional<Formats::Origin> OriginOf(Database& connection, const Side& side, qint64 key)
{
    Query query(connection);
    query.add(QStringLiteral("SELECT * FROM %1 WHERE %2 = :RowKey").arg(side.table, side.key));
    query.param(QStringLiteral("RowKey")).setType(ParamType::Integer).setValue(key);
    query.open();
    if (query.eof())
        return std::nullopt;
    Formats::Origin origin;
    origin.uid = query.field(QStringLiteral("UID")).asString();
    origin.sequence = static_cast<qint32>(query.field(QStringLiteral("Sequence")).asInteger());
    origin.lastModified = query.field(QStringLiteral("LastModified")).asString();
    origin.original = query.field(QStringLiteral("Original")).asBytes();
    if (&side == &ToDoSide) {
        if (const QueryField zones = query.field(QStringLiteral("Zones")); !zones.isNull())
            origin.original = WithZones(connection, origin.original, zones.asString());
    }
    origin.readAs = query.field(QStringLiteral("ReadAs")).asBytes();
    if (&side == &ToDoSide)
        origin.ringsFromKept = query.field(QStringLiteral("RingsFromKept")).asInteger() != 0;
    return origin;
}

// An empty value is written as NULL, so an empty original or ReadAs reads back empty.
void SetBytesOrNull(Query& query, const QString& name, const QByteArray& bytes)
{
    QueryParameter& parameter = query.param(name).setType(ParamType::Blob);
    if (bytes.isEmpty())
        parameter.setNull();
    else
        parameter.setValue(bytes);
}

// Binds the parameters both origin tables share; the caller brings the statement and binds any
// further columns itself.
void Keep(Query& query, qint64 key, const Formats::Origin& origin)
{
    query.param(QStringLiteral("RowKey")).setType(ParamType::Integer).setValue(key);
    query.param(QStringLiteral("UID")).setType(ParamType::Text).setValue(origin.uid);
    query.param(QStringLiteral("Sequence")).setType(ParamType::Integer).setValue(origin.sequence);
    QueryParameter& modified = query.param(QStringLiteral("LastModified")).setType(ParamType::Text);
    if (origin.lastModified.isEmpty())
        modified.setNull();
    else
        modified.setValue(origin.lastModified);
    SetBytesOrNull(query, QStringLiteral("Original"), origin.original);
    SetBytesOrNull(query, QStringLiteral("ReadAs"), origin.readAs);
}

}  // namespace

KeptItems::KeptItems(Database& connection) : connection_(connection) {}

KeptItems::~KeptItems() = default;

Formats::KnownItems KeptItems::knownToDos()
{
    return Known(connection_, ToDoSide);
}

Formats::KnownItems KeptItems::knownContacts()
{
    return Known(connection_, ContactSide);
}

// Built on the first call; later calls only bind the new UID.
std::optional<qint64> KeptItems::toDoByUid(const QString& uid)
{
    if (!toDoByUid_)
        toDoByUid_ = ByUidStatement(connection_, ToDoSide);
    return ByUid(*toDoByUid_, uid);
}

// Prepares a fresh statement on each call, dropped again when the call returns.
std::optional<qint64> KeptItems::contactByUid(const QString& uid)
{
    return ByUid(*ByUidStatement(connection_, ContactSide), uid);
}

std::optional<Formats::Origin> KeptItems::toDoOrigin(qint64 tdid)
{
    return OriginOf(connection_, ToDoSide, tdid);
}

std::optional<Formats::Origin> KeptItems::contactOrigin(qint64 abid)
{
    return OriginOf(connection_, ContactSide, abid);
}

void KeptItems::keepToDo(qint64 tdid, const Formats::Origin& origin, std::optional<double> nextRing,
                          const std::vector<QByteArray>& zones)
{
    // INSERT OR REPLACE overwrites a row's earlier origin in one statement.
    writeToDoOrigin(keepToDo_, QStringLiteral("INSERT OR REPLACE"), tdid, origin, nextRing, zones);
}

void KeptItems::keepNewToDo(qint64 tdid, const Formats::Origin& origin, std::optional<double> nextRing,
                             const std::vector<QByteArray>& zones)
{
    // Nothing to replace: a plain insert spares SQLite the work of a possible replacement.
    writeToDoOrigin(keepNewToDo_, QStringLiteral("INSERT"), tdid, origin, nextRing, zones);
}

void KeptItems::writeToDoOrigin(std::unique_ptr<Query>& statement, const QString& insert, qint64 tdid,
                                 const Formats::Origin& origin, std::optional<double> nextRing,
                                 const std::vector<QByteArray>& zones)
{
    // The SQL text is fixed when the statement is first prepared, so keepToDo_ and keepNewToDo_
    // each stay with the verb they were made with; insert matters only on that first call.
    if (!statement) {
        statement = std::make_unique<Query>(connection_);
        statement->add(insert + QStringLiteral(" INTO ToDoOrigin (TDID, UID, Sequence, LastModified, Original, ReadAs, "
                                               "RingsFromKept, NextRing, Zones)"));
        statement->add(QStringLiteral("VALUES (:RowKey, :UID, :Sequence, :LastModified, :Original, :ReadAs, "
                                      ":RingsFromKept, :NextRing, :Zones)"));
    }
    Query& query = *statement;
    Keep(query, tdid, origin);
    // Zones is reset to NULL on every call because the statement is reused: without this an item
    // whose zones cannot be taken out would keep the previous item's ZIDs.
    QueryParameter& zoneKeys = query.param(QStringLiteral("Zones")).setType(ParamType::Text);
    zoneKeys.setNull();
    // When TakeZonesOut yields a result, the stored Original becomes its rest, replacing what Keep
    // bound, and Zones gets the keys of the zones taken out; otherwise the original is stored
    // whole.
    if (const std::optional<Formats::OriginalApart> apart = Formats::TakeZonesOut(origin.original, zones)) {
        query.param(QStringLiteral("Original")).setValue(apart->rest);
        zoneKeys.setValue(zoneKeysText(apart->zones));
    }
    query.param(QStringLiteral("RingsFromKept")).setType(ParamType::Integer).setValue(origin.ringsFromKept ? 1 : 0);
    QueryParameter& ring = query.param(QStringLiteral("NextRing")).setType(ParamType::DateTime);
    // NextRing is stored only for an item that rings from what it keeps and has a next ring; every
    // other case stores NULL, which nextRing reads back as no more rings.
    if (origin.ringsFromKept && nextRing)
        ring.setValue(*nextRing);
    else
        ring.setNull();
    query.execSQL();
}

void KeptItems::keepContact(qint64 abid, const Formats::Origin& origin)
{
    // Prepared anew on each call; AddressBookOrigin takes only the shared columns Keep binds.
    Query query(connection_);
    query.add(QStringLiteral("INSERT OR REPLACE INTO AddressBookOrigin (ABID, UID, Sequence, LastModified, Original, "
                             "ReadAs)"));
    query.add(QStringLiteral("VALUES (:RowKey, :UID, :Sequence, :LastModified, :Original, :ReadAs)"));
    Keep(query, abid, origin);
    query.execSQL();
}

// Changes only Sequence and LastModified; when tdid keeps no origin row, nothing changes.
void KeptItems::stampToDo(qint64 tdid, const Formats::Origin& stamped)
{
    Query query(connection_);
    query.add(QStringLiteral("UPDATE ToDoOrigin SET Sequence = :Sequence, LastModified = :LastModified WHERE TDID = :RowKey"));
    query.param(QStringLiteral("RowKey")).setType(ParamType::Integer).setValue(tdid);
    query.param(QStringLiteral("Sequence")).setType(ParamType::Integer).setValue(stamped.sequence);
    query.param(QStringLiteral("LastModified")).setType(ParamType::Text).setValue(stamped.lastModified);
    query.execSQL();
}

// Two levels of none: the outer is empty when the row keeps nothing or does not ring from it
// (RingsFromKept is not 1), the inner when its NextRing is NULL.
std::optional<std::optional<double>> KeptItems::nextRing(qint64 tdid)
{
    Query query(connection_);
    query.add(QStringLiteral("SELECT NextRing FROM ToDoOrigin WHERE TDID = :RowKey AND RingsFromKept = 1"));
    query.param(QStringLiteral("RowKey")).setType(ParamType::Integer).setValue(tdid);
    query.open();
    if (query.eof())
        return std::nullopt;
    const QueryField ring = query.field(QStringLiteral("NextRing"));
    return ring.isNull() ? std::optional<double>() : std::optional<double>(ring.asDateTime());
}

void KeptItems::setNextRing(qint64 tdid, std::optional<double> nextRing)
{
    Query query(connection_);
    query.add(QStringLiteral("UPDATE ToDoOrigin SET NextRing = :NextRing, PostponedFor = NULL WHERE TDID = :RowKey"));
    query.param(QStringLiteral("RowKey")).setType(ParamType::Integer).setValue(tdid);
    QueryParameter& ring = query.param(QStringLiteral("NextRing")).setType(ParamType::DateTime);
    if (nextRing)
        ring.setValue(*nextRing);
    else
        ring.setNull();
    query.execSQL();
}

QString KeptItems::zoneKeysText(const std::vector<QByteArray>& zones)
{
    // The items of one file mostly carry the very same zones, shared with the file's.
    const auto same = [&](const std::vector<QByteArray>& known) {
        return known.size() == zones.size()
               && std::equal(zones.begin(), zones.end(), known.begin(),
                             [](const QByteArray& a, const QByteArray& b) { return a.isSharedWith(b); });
    };
    // isSharedWith compares buffers, not bytes: the same zone list handed on item after item
    // matches at once, while equal bytes in separate buffers fall through and are resolved again
    // to the same text.
    if (batchZones_ && same(batchZones_->lastZones))
        return batchZones_->lastText;
    // The ZIDs follow the zones' order, separated by single spaces, e.g. keys 3 and 7 give "3 7",
    // the form WithZones splits.
    QString text;
    for (const QByteArray& zone : zones) {
        if (!text.isEmpty())
            text += u' ';
        text += QString::number(zoneKey(zone));
    }
    // Remembered only while a batch is open; outside one, each call resolves every zone again.
    if (batchZones_) {
        batchZones_->lastZones = zones;
        batchZones_->lastText = text;
    }
    return text;
}

qint64 KeptItems::zoneKey(const QByteArray& definition)
{
    // A key already met in this batch spares the database lookup.
    if (batchZones_) {
        if (const auto known = batchZones_->keys.constFind(definition); known != batchZones_->keys.constEnd())
            return known.value();
    }
    // Both zone statements are prepared together on first use; the lookup's result is closed
    // before the insert runs on the same connection.
    if (!zoneByDefinition_) {
        zoneByDefinition_ = std::make_unique<Query>(connection_);
        zoneByDefinition_->add(QStringLiteral("SELECT ZID FROM KeptZones WHERE Definition = :Definition"));
        zoneByDefinition_->param(QStringLiteral("Definition")).setType(ParamType::Blob);
        newZone_ = std::make_unique<Query>(connection_);
        newZone_->add(QStringLiteral("INSERT INTO KeptZones (Definition) VALUES (:Definition)"));
        newZone_->param(QStringLiteral("Definition")).setType(ParamType::Blob);
    }
    zoneByDefinition_->param(QStringLiteral("Definition")).setValue(definition);
    zoneByDefinition_->open();
    qint64 key = 0;
    if (!zoneByDefinition_->eof()) {
        key = zoneByDefinition_->field(QStringLiteral("ZID")).asInteger();
        zoneByDefinition_->close();
    } else {
        zoneByDefinition_->close();
        newZone_->param(QStringLiteral("Definition")).setValue(definition);
        newZone_->execSQL();
        // A definition not yet kept gets a new KeptZones row, its key taken from the connection's
        // last insert.
        key = connection_.lastInsertRowId();
    }
    // Found and new keys alike are remembered for the rest of the batch.
    if (batchZones_)
        batchZones_->keys.insert(definition, key);
    return key;
}

// Starts the batch with no remembered keys and no last zone list.
KeptItems::Batch::Batch(KeptItems& kept) : kept_(kept)
{
    kept_.batchZones_.emplace();
}

// With the memories dropped, later calls look every zone up in KeptZones again.
KeptItems::Batch::~Batch()
{
    kept_.batchZones_.reset();
}

// None both when the row keeps nothing and when its PostponedFor is NULL.
std::optional<double> KeptItems::postponedFor(qint64 tdid)
{
    Query query(connection_);
    query.add(QStringLiteral("SELECT PostponedFor FROM ToDoOrigin WHERE TDID = :RowKey"));
    query.param(QStringLiteral("RowKey")).setType(ParamType::Integer).setValue(tdid);
    query.open();
    if (query.eof() || query.field(QStringLiteral("PostponedFor")).isNull())
        return std::nullopt;
    return query.field(QStringLiteral("PostponedFor")).asDateTime();
}
