#include "syncing/StoreLocalSide.h"

#include "core/Codes.h"
#include "database/Database.h"
#include "database/Query.h"
#include "exchange/ItemBridge.h"
#include "store/Stores.h"
#include "sync/ComponentUid.h"
#include "sync/SyncStateSchema.h"

#include <sqlite3.h>

#include <initializer_list>
#include <map>

namespace {

// Which row of ToDo or AddressBook an item of the server is: a deleted row's UID is gone with
// what the row kept, and its deletion must still reach the server.
constexpr char SyncRowSchema[] = R"sql(
CREATE TABLE IF NOT EXISTS SyncRow (
    Kind   INTEGER NOT NULL,
    RowKey INTEGER NOT NULL,
    Uid    TEXT NOT NULL,
    PRIMARY KEY (Kind, RowKey)
);
CREATE INDEX IF NOT EXISTS SyncRow_Uid ON SyncRow (Kind, Uid);
-- A row's change asks which collection has its UID, and takes the next revision.
CREATE INDEX IF NOT EXISTS SyncItem_Uid ON SyncItem (Uid);
CREATE INDEX IF NOT EXISTS SyncPending_Uid ON SyncPending (Uid);
CREATE INDEX IF NOT EXISTS SyncPending_Revision ON SyncPending (Revision);
)sql";

// Every row written, by this program or another one (which the stores cannot name), noted by
// the database itself; synchronisation takes the notes as changes made here, except its own.
constexpr char SyncWrittenSchema[] = R"sql(
CREATE TABLE IF NOT EXISTS SyncWritten (
    Kind    INTEGER NOT NULL,
    RowKey  INTEGER NOT NULL,
    Deleted INTEGER NOT NULL,
    PRIMARY KEY (Kind, RowKey)
) WITHOUT ROWID;
CREATE TRIGGER IF NOT EXISTS SyncWritten_ToDoInserted AFTER INSERT ON ToDo
    BEGIN INSERT OR REPLACE INTO SyncWritten VALUES (0, NEW.TDID, 0); END;
CREATE TRIGGER IF NOT EXISTS SyncWritten_ToDoUpdated AFTER UPDATE ON ToDo
    BEGIN INSERT OR REPLACE INTO SyncWritten VALUES (0, NEW.TDID, 0); END;
CREATE TRIGGER IF NOT EXISTS SyncWritten_ToDoDeleted AFTER DELETE ON ToDo
    BEGIN INSERT OR REPLACE INTO SyncWritten VALUES (0, OLD.TDID, 1); END;
CREATE TRIGGER IF NOT EXISTS SyncWritten_ContactInserted AFTER INSERT ON AddressBook
    BEGIN INSERT OR REPLACE INTO SyncWritten VALUES (1, NEW.ABID, 0); END;
CREATE TRIGGER IF NOT EXISTS SyncWritten_ContactUpdated AFTER UPDATE ON AddressBook
    BEGIN INSERT OR REPLACE INTO SyncWritten VALUES (1, NEW.ABID, 0); END;
CREATE TRIGGER IF NOT EXISTS SyncWritten_ContactDeleted AFTER DELETE ON AddressBook
    BEGIN INSERT OR REPLACE INTO SyncWritten VALUES (1, OLD.ABID, 1); END;
)sql";

// A named parameter, written without its colon; the value's type decides how it is bound.
struct Bound {
    const char* name;
    QVariant value;
};

// One statement with its text and integer parameters.
void prepare(Query& query, const QString& sql, std::initializer_list<Bound> values)
{
    query.add(sql);
    for (const Bound& bound : values) {
        // A QString binds as text and anything else as an integer: {"Uid", uid} is text, while
        // {"Key", key} and qint64(deleted) are integers.
        const ParamType type = bound.value.typeId() == QMetaType::QString ? ParamType::Text : ParamType::Integer;
        query.param(QString::fromLatin1(bound.name)).setType(type).setValue(bound.value);
    }
}

void execute(Database& connection, const QString& sql, std::initializer_list<Bound> values = {})
{
    Query query(connection);
    prepare(query, sql, values);
    query.execSQL();
}

ItemState stateOf(const Query& query)
{
    return {query.field(QStringLiteral("Uid")).asString(), query.field(QStringLiteral("Href")).asString(),
            query.field(QStringLiteral("ETag")).asString(), query.field(QStringLiteral("Base")).asString()};
}

std::vector<ItemState> selectStates(Database& connection, const QString& where, std::initializer_list<Bound> values)
{
    Query query(connection);
    // where is appended to a fixed select, and its parameters must be named in values.
    prepare(query, QStringLiteral("SELECT Uid, Href, ETag, Base FROM SyncItem WHERE ") + where, values);
    query.open();
    std::vector<ItemState> states;
    for (; !query.eof(); query.next())
        states.push_back(stateOf(query));
    return states;
}

// Tasks and plans go to a calendar; holidays stay here.
bool isSynchronisedTask(qint64 mesType)
{
    // The remainder by mtCameDue is compared with mtTask and mtAfterStart, while mtPlan must match
    // the whole value.
    const qint64 kind = mesType % mtCameDue;
    return kind == mtTask || kind == mtAfterStart || mesType == mtPlan;
}

qint64 kindCode(CollectionKind kind)
{
    return kind == CollectionKind::Calendar ? 0 : 1;
}

}  // namespace

StoreLocalSide::StoreLocalSide(ItemBridge& bridge, Stores& stores) : bridge_(bridge)
{
    // Each store's changes reach heard with the kind of collection its rows go to.
    tasks_ = stores.tasks.listen([this](const TableChange& change) { heard(CollectionKind::Calendar, change); });
    contacts_ = stores.contacts.listen([this](const TableChange& change) { heard(CollectionKind::AddressBook, change); });
}

void StoreLocalSide::ensureTables()
{
    // Made once synchronisation is switched on: a program that never synchronises never writes them.
    if (tablesMade_)
        return;
    for (const char* schema : {static_cast<const char*>(SyncStateSchema), static_cast<const char*>(SyncRowSchema),
                               static_cast<const char*>(SyncWrittenSchema)}) {
        char* error = nullptr;
        // sqlite3_exec runs every statement in the string; its message is copied before it is
        // freed.
        if (sqlite3_exec(bridge_.connection().handle(), schema, nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error ? error : "cannot create the synchronisation tables";
            sqlite3_free(error);
            throw DatabaseError(message);
        }
    }
    // Set only once all three succeeded, so a failure is tried again on the next call.
    tablesMade_ = true;
}

void StoreLocalSide::setTargets(const std::vector<SyncTarget>& targets)
{
    targets_ = targets;
    // kinds_ is rebuilt from scratch; where two targets share a key, the later target's kind
    // holds.
    kinds_.clear();
    for (const SyncTarget& target : targets_)
        kinds_.insert(target.key(), target.kind);
    if (targets_.empty())
        return;
    try {
        ensureTables();
    } catch (const DatabaseError&) {
        // Tried again before the first synchronisation, which reports it.
    }
}

CollectionKind StoreLocalSide::kindOf(const QString& collection) const
{
    // A collection that is not among the targets counts as a calendar.
    return kinds_.value(collection, CollectionKind::Calendar);
}

void StoreLocalSide::heard(CollectionKind kind, const TableChange& change)
{
    // What synchronisation wrote came from the server; its notes go with its own commit.
    if (change.origin == ChangeOrigin::Synchronisation || targets_.empty())
        return;
    bool marked = false;
    try {
        ensureTables();
        // The marks of all rows and the clearing of SyncWritten commit together.
        Transaction transaction(bridge_.connection());
        // The rows told include one without a write of its own: a task answered "Done".
        std::vector<WrittenRow> told;
        for (const RowChange& row : change.rows)
            told.push_back({kind, row.key, row.write == RowWrite::Deleted});
        marked = takeWritten(told);
        transaction.commit();
    } catch (const std::exception&) {
        // The notes stay; the next change or synchronisation takes them.
        return;
    }
    // Called only after a commit that marked something, and only when a listener is set.
    if (marked && changeWaiting_)
        changeWaiting_();
}

bool StoreLocalSide::takeWritten(const std::vector<WrittenRow>& told)
{
    Database& connection = bridge_.connection();
    // Each row once; the database's note of its last write holds.
    std::map<std::pair<CollectionKind, qint64>, bool> rows;
    // The map is keyed by kind and then row key, so calendar rows come first, each kind in
    // ascending key order.
    for (const WrittenRow& row : told)
        rows[{row.kind, row.key}] = row.deleted;
    Query written(connection);
    written.add(QStringLiteral("SELECT Kind, RowKey, Deleted FROM SyncWritten"));
    written.open();
    const bool noted = !written.eof();
    for (; !written.eof(); written.next()) {
        const CollectionKind kind = written.field(QStringLiteral("Kind")).asInteger() == 0 ? CollectionKind::Calendar : CollectionKind::AddressBook;
        // A row told as written but noted here as deleted is handled as a deletion.
        rows[{kind, written.field(QStringLiteral("RowKey")).asInteger()}] = written.field(QStringLiteral("Deleted")).asInteger() != 0;
    }
    // Closed before rowChanged runs its own queries and writes.
    written.close();
    bool marked = false;
    for (const auto& [row, deleted] : rows)
        marked = rowChanged(row.first, row.second, deleted) || marked;
    // SyncWritten is cleared only when it held notes, inside the caller's transaction.
    if (noted)
        execute(connection, QStringLiteral("DELETE FROM SyncWritten"));
    return marked;
}

bool StoreLocalSide::synchronised(CollectionKind kind, qint64 key)
{
    // Every contact synchronises; a task only while its row exists and its MesType qualifies.
    if (kind == CollectionKind::AddressBook)
        return true;
    Query query(bridge_.connection());
    prepare(query, QStringLiteral("SELECT MesType FROM ToDo WHERE TDID = :Key"), {{"Key", key}});
    query.open();
    return !query.eof() && isSynchronisedTask(query.field(QStringLiteral("MesType")).asInteger());
}

bool StoreLocalSide::rowChanged(CollectionKind kind, qint64 key, bool deleted)
{
    // The row is gone, so only a UID that SyncRow remembered can be sent as deleted; an unknown
    // row returns false.
    if (deleted) {
        Query known(bridge_.connection());
        prepare(known, QStringLiteral("SELECT Uid FROM SyncRow WHERE Kind = :Kind AND RowKey = :Key"), {{"Kind", kindCode(kind)}, {"Key", key}});
        known.open();
        if (known.eof())
            return false;
        const QString uid = known.field(QStringLiteral("Uid")).asString();
        known.close();
        execute(bridge_.connection(), QStringLiteral("DELETE FROM SyncRow WHERE Kind = :Kind AND RowKey = :Key"),
                {{"Kind", kindCode(kind)}, {"Key", key}});
        const QString collection = collectionFor(kind, uid);
        if (!collection.isEmpty())
            markWaiting(collection, uid, true);
        return !collection.isEmpty();
    }
    // A written row that does not synchronise, or whose kind has no collection, is not marked.
    if (!synchronised(kind, key))
        return false;
    const QString uid = kind == CollectionKind::Calendar ? bridge_.toDoUid(key) : bridge_.contactUid(key);
    const QString collection = collectionFor(kind, uid);
    if (collection.isEmpty())
        return false;
    // Remembered on every write, so that a later deletion finds the UID.
    remember(kind, key, uid);
    markWaiting(collection, uid, false);
    return true;
}

QString StoreLocalSide::collectionFor(CollectionKind kind, const QString& uid)
{
    // A collection that already holds or awaits this UID wins, provided it is still a target of
    // the same kind; SyncItem is searched before SyncPending.
    for (const char* table : {"SyncItem", "SyncPending"}) {
        Query query(bridge_.connection());
        prepare(query, QStringLiteral("SELECT Collection FROM %1 WHERE Uid = :Uid").arg(QLatin1String(table)), {{"Uid", uid}});
        query.open();
        for (; !query.eof(); query.next()) {
            const QString collection = query.field(QStringLiteral("Collection")).asString();
            if (kinds_.contains(collection) && kinds_.value(collection) == kind)
                return collection;
        }
    }
    // Otherwise the first target of the kind takes the item, and an empty key means there is no
    // target of that kind. A UID new to both tables goes to the first calendar target.
    for (const SyncTarget& target : targets_) {
        if (target.kind == kind)
            return target.key();
    }
    return {};
}

void StoreLocalSide::markWaiting(const QString& collection, const QString& uid, bool deleted)
{
    // One counter for the table: a change made during a synchronisation is never taken for the
    // one it uploaded.
    execute(bridge_.connection(),
            QStringLiteral("INSERT OR REPLACE INTO SyncPending (Collection, Uid, Revision, Deleted) VALUES "
                           "(:Collection, :Uid, (SELECT COALESCE(MAX(Revision), 0) + 1 FROM SyncPending), :Deleted)"),
            {{"Collection", collection}, {"Uid", uid}, {"Deleted", qint64(deleted)}});
}

void StoreLocalSide::remember(CollectionKind kind, qint64 key, const QString& uid)
{
    // Keyed by kind and row key, so a row's UID is replaced rather than added to.
    execute(bridge_.connection(), QStringLiteral("INSERT OR REPLACE INTO SyncRow (Kind, RowKey, Uid) VALUES (:Kind, :Key, :Uid)"),
            {{"Kind", kindCode(kind)}, {"Key", key}, {"Uid", uid}});
}

void StoreLocalSide::forgetRow(CollectionKind kind, const QString& uid)
{
    // Removes every row of this kind that carries the UID.
    execute(bridge_.connection(), QStringLiteral("DELETE FROM SyncRow WHERE Kind = :Kind AND Uid = :Uid"),
            {{"Kind", kindCode(kind)}, {"Uid", uid}});
}

// Links rows that existed before synchronisation to the collection where new items go, once per
// collection. Rows whose UID has no state in any collection are marked as waiting.
void StoreLocalSide::adoptExisting()
{
    ensureTables();
    Transaction transaction(bridge_.connection());
    // Written while this program did not follow (another program, synchronisation not loaded).
    const bool marked = takeWritten();
    bool adopted[2] = {false, false};
    for (const SyncTarget& target : targets_) {
        const qint64 code = kindCode(target.kind);
        // Only the collection that takes new rows, once.
        if (adopted[code] || collectionFor(target.kind, {}) != target.key())
            continue;
        adopted[code] = true;
        Query known(bridge_.connection());
        prepare(known, QStringLiteral("SELECT Url FROM SyncCollection WHERE Url = :Url"), {{"Url", target.key()}});
        known.open();
        // A URL already in SyncCollection, whether adopted before or written by a commit, is left
        // alone.
        if (!known.eof())
            continue;
        // Stored with an empty token and tag; its presence keeps this adoption from repeating.
        execute(bridge_.connection(), QStringLiteral("INSERT INTO SyncCollection (Url) VALUES (:Url)"), {{"Url", target.key()}});
        Query rows(bridge_.connection());
        rows.add(target.kind == CollectionKind::Calendar ? QStringLiteral("SELECT TDID AS RowKey, MesType FROM ToDo ORDER BY TDID")
                                                         : QStringLiteral("SELECT ABID AS RowKey, 0 AS MesType FROM AddressBook ORDER BY ABID"));
        rows.open();
        // The keys are gathered first, so the query is read through before the bridge is asked for
        // UIDs.
        std::vector<qint64> keys;
        for (; !rows.eof(); rows.next()) {
            if (target.kind == CollectionKind::AddressBook || isSynchronisedTask(rows.field(QStringLiteral("MesType")).asInteger()))
                keys.push_back(rows.field(QStringLiteral("RowKey")).asInteger());
        }
        for (const qint64 key : keys) {
            const QString uid = target.kind == CollectionKind::Calendar ? bridge_.toDoUid(key) : bridge_.contactUid(key);
            remember(target.kind, key, uid);
            // Every row is remembered, but a UID that already has state in some collection is not
            // marked.
            if (selectStates(bridge_.connection(), QStringLiteral("Uid = :Uid"), {{"Uid", uid}}).empty())
                markWaiting(target.key(), uid, false);
        }
    }
    transaction.commit();
    // Only marks from takeWritten call changeWaiting_; the adopted rows do not.
    if (marked && changeWaiting_)
        changeWaiting_();
}

int StoreLocalSide::waitingCount()
{
    Query query(bridge_.connection());
    query.add(QStringLiteral("SELECT COUNT(*) AS Waiting FROM SyncPending"));
    query.open();
    // Counts the waiting changes of every collection, not of one.
    return static_cast<int>(query.field(QStringLiteral("Waiting")).asInteger());
}

CollectionState StoreLocalSide::collectionState(const QString& collection)
{
    Query query(bridge_.connection());
    prepare(query, QStringLiteral("SELECT SyncToken, CTag FROM SyncCollection WHERE Url = :Url"), {{"Url", collection}});
    query.open();
    // An unknown collection gives an empty state.
    if (query.eof())
        return {};
    return {query.field(QStringLiteral("SyncToken")).asString(), query.field(QStringLiteral("CTag")).asString()};
}

std::optional<ItemState> StoreLocalSide::stateByHref(const QString& collection, const QString& href)
{
    std::vector<ItemState> found = selectStates(bridge_.connection(), QStringLiteral("Collection = :Collection AND Href = :Href"),
                                                {{"Collection", collection}, {"Href", href}});
    return found.empty() ? std::nullopt : std::optional(found.front());
}

std::optional<ItemState> StoreLocalSide::stateByUid(const QString& collection, const QString& uid)
{
    std::vector<ItemState> found = selectStates(bridge_.connection(), QStringLiteral("Collection = :Collection AND Uid = :Uid"),
                                                {{"Collection", collection}, {"Uid", uid}});
    return found.empty() ? std::nullopt : std::optional(found.front());
}

std::vector<ItemState> StoreLocalSide::states(const QString& collection)
{
    return selectStates(bridge_.connection(), QStringLiteral("Collection = :Collection"), {{"Collection", collection}});
}

std::vector<LocalChange> StoreLocalSide::pendingChanges(const QString& collection)
{
    Query query(bridge_.connection());
    // Ordered by revision, oldest change first.
    prepare(query, QStringLiteral("SELECT Uid, Revision, Deleted FROM SyncPending WHERE Collection = :Collection ORDER BY Revision"),
            {{"Collection", collection}});
    query.open();
    std::vector<LocalChange> changes;
    for (; !query.eof(); query.next()) {
        changes.push_back({query.field(QStringLiteral("Uid")).asString(), {}, query.field(QStringLiteral("Deleted")).asInteger() != 0,
                           query.field(QStringLiteral("Revision")).asInteger()});
    }
    const bool calendar = kindOf(collection) == CollectionKind::Calendar;
    for (LocalChange& change : changes) {
        if (change.deleted)
            continue;
        // Deletions need no text; any other change fetches its current text by UID, as calendar or
        // contact text according to the collection's kind.
        const std::optional<QByteArray> text = calendar ? bridge_.calendarText(change.uid) : bridge_.contactText(change.uid);
        // Gone meanwhile without its deletion heard: a deletion all the same.
        change.deleted = !text;
        change.text = text ? QString::fromUtf8(*text) : QString();
    }
    return changes;
}

void StoreLocalSide::setState(const QString& collection, const ItemState& state)
{
    // Through the unique index SyncItem_Href, INSERT OR REPLACE also removes another item of the
    // collection that holds the same Href.
    execute(bridge_.connection(),
            QStringLiteral("INSERT OR REPLACE INTO SyncItem (Collection, Uid, Href, ETag, Base) VALUES (:Collection, :Uid, :Href, :ETag, :Base)"),
            {{"Collection", collection}, {"Uid", state.uid}, {"Href", state.href}, {"ETag", state.etag}, {"Base", state.base}});
}

CommitResult StoreLocalSide::commit(const QString& collection, const SyncBatch& batch)
{
    CommitResult result;
    const CollectionKind kind = kindOf(collection);
    // Saved with ChangeOrigin::Synchronisation, an origin for which heard returns early; rowId is
    // empty when the text cannot be held.
    auto save = [this, kind](const QString& text) -> std::optional<qint64> {
        const QByteArray bytes = text.toUtf8();
        const ItemBridge::Saved saved = kind == CollectionKind::Calendar ? bridge_.saveCalendarText(bytes, ChangeOrigin::Synchronisation)
                                                                          : bridge_.saveContactText(bytes, ChangeOrigin::Synchronisation);
        return saved.rowId;
    };
    bool marked = false;
    try {
        Database& connection = bridge_.connection();
        Transaction transaction(connection);
        // Another program's writes first, as changes made here; what follows notes only this one's.
        marked = takeWritten();
        for (const ItemUpdate& update : batch.items) {
            Query waiting(connection);
            prepare(waiting, QStringLiteral("SELECT Revision FROM SyncPending WHERE Collection = :Collection AND Uid = :Uid"),
                    {{"Collection", collection}, {"Uid", update.uid}});
            waiting.open();
            // An item with no waiting entry reads as revision 0.
            const qint64 revision = waiting.eof() ? 0 : waiting.field(QStringLiteral("Revision")).asInteger();
            // The item changed here after the engine read it: pending revision 9 against an
            // expected 8 is stale. Nothing is written, the change stays waiting, and only
            // stateIfStale is recorded.
            if (revision != update.expectedRevision) {
                result.staleUids.append(update.uid);
                if (update.stateIfStale)
                    setState(collection, *update.stateIfStale);
                continue;
            }
            if (update.text == ItemUpdate::Text::Write) {
                // An item the organizer cannot hold (a journal, a broken text) stays on the
                // server only; its state is kept so that it is not fetched again and again.
                if (const std::optional<qint64> key = save(update.newText))
                    remember(kind, *key, update.uid);
            } else if (update.text == ItemUpdate::Text::Remove) {
                // SyncRow forgets the UID first, so the removal that follows cannot be found there
                // and marked as a deletion to send.
                forgetRow(kind, update.uid);
                if (kind == CollectionKind::Calendar)
                    bridge_.removeToDo(update.uid, ChangeOrigin::Synchronisation);
                else
                    bridge_.removeContact(update.uid, ChangeOrigin::Synchronisation);
            }
            if (update.state == ItemUpdate::State::Set)
                setState(collection, update.newState);
            else if (update.state == ItemUpdate::State::Forget)
                execute(connection, QStringLiteral("DELETE FROM SyncItem WHERE Collection = :Collection AND Uid = :Uid"),
                        {{"Collection", collection}, {"Uid", update.uid}});
            // Clears the waiting entry only at the revision the server took.
            if (update.acknowledge)
                execute(connection, QStringLiteral("DELETE FROM SyncPending WHERE Collection = :Collection AND Uid = :Uid AND Revision = :Revision"),
                        {{"Collection", collection}, {"Uid", update.uid}, {"Revision", update.expectedRevision}});
        }
        for (const QString& text : batch.newItems) {
            // The same copy made on another device and received already: one item, whose row
            // (perhaps edited since) stays as it is.
            const QString copyUid = componentUid(text);
            const std::optional<qint64> known = kind == CollectionKind::Calendar ? bridge_.kept().toDoByUid(copyUid)
                                                                                 : bridge_.kept().contactByUid(copyUid);
            if (known)
                continue;
            // The copy gets a row of its own and a waiting entry, so it goes to the server like a
            // change made here.
            if (const std::optional<qint64> key = save(text)) {
                const QString uid = kind == CollectionKind::Calendar ? bridge_.toDoUid(*key) : bridge_.contactUid(*key);
                remember(kind, *key, uid);
                markWaiting(collection, uid, false);
            }
        }
        // Token and tag are stored only when the batch brings them, in the same transaction as the
        // items.
        if (batch.collectionState) {
            execute(connection, QStringLiteral("INSERT OR REPLACE INTO SyncCollection (Url, SyncToken, CTag) VALUES (:Url, :Token, :CTag)"),
                    {{"Url", collection}, {"Token", batch.collectionState->syncToken}, {"CTag", batch.collectionState->ctag}});
        }
        // The rows written here came from the server (conflicting copies are marked above).
        execute(connection, QStringLiteral("DELETE FROM SyncWritten"));
        transaction.commit();
        result.committed = true;
    } catch (const std::exception& error) {
        // On failure nothing counts as committed, the stale list is dropped, and changeWaiting_ is
        // not called.
        result = {false, QString::fromUtf8(error.what()), {}};
        return result;
    }
    if (marked && changeWaiting_)
        changeWaiting_();
    return result;
}
