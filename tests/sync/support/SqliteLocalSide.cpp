/*
 * Keeps a test organizer's items in a SQLite file: one LocalItem row per collection and uid,
 * holding the component text, beside the synchronisation tables from SyncStateSchema. User edits
 * write LocalItem and record a pending change in SyncPending, stamped with the next value of a
 * single shared revision counter. The engine reads states and pending changes through the
 * LocalSide methods and writes back through commit(), which applies a whole batch in one
 * transaction. An update is skipped there when its pending revision has moved on since the engine
 * read it.
 */
#include "tests/sync/support/SqliteLocalSide.h"

#include "sync/ComponentUid.h"
#include "sync/SyncStateSchema.h"

#include <sqlite3.h>

#include <stdexcept>

namespace {

// One prepared statement with its parameters bound in order; texts bind as UTF-8.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters are numbered from 1 in call order, so each bind fills the next placeholder.
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the local UTF-8 buffer can end with this
    // call.
    Statement& bind(const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(statement_, ++index_, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(qint64 number)
    {
        sqlite3_bind_int64(statement_, ++index_, number);
        return *this;
    }
    // True while a row is ready, false once the statement is done; any other result code throws
    // with the connection's message.
    bool step()
    {
        const int result = sqlite3_step(statement_);
        if (result != SQLITE_ROW && result != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db_));
        return result == SQLITE_ROW;
    }
    QString text(int column) const
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement_, column)));
    }
    qint64 number(int column) const { return sqlite3_column_int64(statement_, column); }

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    int index_ = 0;
};

} // namespace

SqliteLocalSide::SqliteLocalSide(const QString& path)
{
    // A failed open throws, and the destructor does not run then.
    if (sqlite3_open(path.toUtf8().constData(), &db_) != SQLITE_OK)
        throw std::runtime_error("cannot open the test database");
    // Every table is created only if missing, so a second object on the same file finds the rows
    // the first one wrote.
    execute(SyncStateSchema);
    // The counter table is seeded with 0 only when it is empty, so reopening a file keeps the
    // count reached.
    execute("CREATE TABLE IF NOT EXISTS LocalItem (Collection TEXT NOT NULL, Uid TEXT NOT NULL, Text TEXT NOT NULL,"
            " PRIMARY KEY (Collection, Uid));"
            "CREATE TABLE IF NOT EXISTS RevisionCounter (Value INTEGER NOT NULL);"
            "INSERT INTO RevisionCounter SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM RevisionCounter);");
}

SqliteLocalSide::~SqliteLocalSide()
{
    sqlite3_close(db_);
}

void SqliteLocalSide::execute(const char* sql) const
{
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "unknown";
        sqlite3_free(message);
        throw std::runtime_error(text);
    }
}

// Needs a transaction opened by its caller. The counter is shared by every collection, so
// revisions only grow across the whole file: after edits to a and b the counter is 2, and a new
// edit to a stamps its pending row with 3.
void SqliteLocalSide::markWaiting(const QString& collection, const QString& uid, bool deleted)
{
    execute("UPDATE RevisionCounter SET Value = Value + 1");
    Statement(db_, "INSERT OR REPLACE INTO SyncPending (Collection, Uid, Revision, Deleted)"
                   " VALUES (?, ?, (SELECT Value FROM RevisionCounter), ?)")
        .bind(collection).bind(uid).bind(qint64(deleted)).step();
}

void SqliteLocalSide::edit(const QString& collection, const QString& uid, const QString& text)
{
    editAll(collection, {{uid, text}});
}

void SqliteLocalSide::editAll(const QString& collection, const std::vector<std::pair<QString, QString>>& uidsAndTexts)
{
    // IMMEDIATE takes the write lock at the start, so a connection on the same file cannot write
    // between the item row and its pending row.
    execute("BEGIN IMMEDIATE");
    for (const auto& [uid, text] : uidsAndTexts) {
        Statement(db_, "INSERT OR REPLACE INTO LocalItem (Collection, Uid, Text) VALUES (?, ?, ?)").bind(collection).bind(uid).bind(text).step();
        markWaiting(collection, uid, false);
    }
    execute("COMMIT");
}

void SqliteLocalSide::remove(const QString& collection, const QString& uid)
{
    execute("BEGIN IMMEDIATE");
    Statement(db_, "DELETE FROM LocalItem WHERE Collection = ? AND Uid = ?").bind(collection).bind(uid).step();
    markWaiting(collection, uid, true);
    execute("COMMIT");
}

QString SqliteLocalSide::text(const QString& collection, const QString& uid) const
{
    Statement select(db_, "SELECT Text FROM LocalItem WHERE Collection = ? AND Uid = ?");
    select.bind(collection).bind(uid);
    return select.step() ? select.text(0) : QString();
}

QStringList SqliteLocalSide::uids(const QString& collection) const
{
    Statement select(db_, "SELECT Uid FROM LocalItem WHERE Collection = ? ORDER BY Uid");
    select.bind(collection);
    QStringList uids;
    while (select.step())
        uids.append(select.text(0));
    return uids;
}

// COUNT(*) always returns one row, so the step's result is not checked.
int SqliteLocalSide::waitingCount(const QString& collection) const
{
    Statement select(db_, "SELECT COUNT(*) FROM SyncPending WHERE Collection = ?");
    select.bind(collection);
    select.step();
    return static_cast<int>(select.number(0));
}

CollectionState SqliteLocalSide::collectionState(const QString& collection)
{
    Statement select(db_, "SELECT SyncToken, CTag FROM SyncCollection WHERE Url = ?");
    select.bind(collection);
    // Without a row for that collection the answer is an empty state.
    if (!select.step())
        return {};
    return {select.text(0), select.text(1)};
}

// The where text is appended to a query that already binds the collection. The key is bound as a
// second parameter only when it is not null; states() passes a null QString because its condition
// adds no placeholder.
std::vector<ItemState> SqliteLocalSide::selectStates(const char* where, const QString& collection, const QString& key) const
{
    const QByteArray sql = QByteArray("SELECT Uid, Href, ETag, Base FROM SyncItem WHERE Collection = ?") + where;
    Statement select(db_, sql.constData());
    select.bind(collection);
    if (!key.isNull())
        select.bind(key);
    std::vector<ItemState> states;
    while (select.step())
        states.push_back({select.text(0), select.text(1), select.text(2), select.text(3)});
    return states;
}

std::optional<ItemState> SqliteLocalSide::stateByHref(const QString& collection, const QString& href)
{
    auto states = selectStates(" AND Href = ?", collection, href);
    return states.empty() ? std::nullopt : std::optional<ItemState>(states.front());
}

std::optional<ItemState> SqliteLocalSide::stateByUid(const QString& collection, const QString& uid)
{
    auto states = selectStates(" AND Uid = ?", collection, uid);
    return states.empty() ? std::nullopt : std::optional<ItemState>(states.front());
}

std::vector<ItemState> SqliteLocalSide::states(const QString& collection)
{
    return selectStates("", collection, QString());
}

std::vector<LocalChange> SqliteLocalSide::pendingChanges(const QString& collection)
{
    // The LEFT JOIN keeps pending deletions, whose LocalItem row is already gone; their text comes
    // back empty. Changes come in revision order, which is the order they were made.
    Statement select(db_, "SELECT p.Uid, COALESCE(i.Text, ''), p.Deleted, p.Revision FROM SyncPending p"
                          " LEFT JOIN LocalItem i ON i.Collection = p.Collection AND i.Uid = p.Uid"
                          " WHERE p.Collection = ? ORDER BY p.Revision");
    select.bind(collection);
    std::vector<LocalChange> changes;
    while (select.step())
        changes.push_back({select.text(0), select.text(1), select.number(2) != 0, select.number(3)});
    return changes;
}

void SqliteLocalSide::setState(const QString& collection, const ItemState& state)
{
    // One href belongs to one uid: a state row of another uid at the same href is deleted before
    // this uid's row is written.
    Statement(db_, "DELETE FROM SyncItem WHERE Collection = ? AND Href = ? AND Uid <> ?").bind(collection).bind(state.href).bind(state.uid).step();
    Statement(db_, "INSERT OR REPLACE INTO SyncItem (Collection, Uid, Href, ETag, Base) VALUES (?, ?, ?, ?, ?)")
        .bind(collection).bind(state.uid).bind(state.href).bind(state.etag).bind(state.base).step();
}

CommitResult SqliteLocalSide::commit(const QString& collection, const SyncBatch& batch)
{
    CommitResult result;
    try {
        // The hook is moved out and cleared before it runs, so it runs once even if it throws. A
        // throw lands in the catch below before any transaction has begun.
        if (beforeCommit) {
            auto hook = std::move(beforeCommit);
            beforeCommit = nullptr;
            hook();
        }
        execute("BEGIN IMMEDIATE");
        for (const ItemUpdate& update : batch.items) {
            Statement waiting(db_, "SELECT Revision FROM SyncPending WHERE Collection = ? AND Uid = ?");
            waiting.bind(collection).bind(update.uid);
            // An item with no pending row counts as revision 0. Example: the engine read revision
            // 3 and sent it, then a user edit during the synchronisation stamped 4. Now 4 differs
            // from 3, the uid is listed as stale, its text and pending row are kept, and only
            // stateIfStale is written, when given.
            const qint64 revision = waiting.step() ? waiting.number(0) : 0;
            if (revision != update.expectedRevision) {
                result.staleUids.append(update.uid);
                if (update.stateIfStale)
                    setState(collection, *update.stateIfStale);
                continue;
            }
            if (update.text == ItemUpdate::Text::Write)
                Statement(db_, "INSERT OR REPLACE INTO LocalItem (Collection, Uid, Text) VALUES (?, ?, ?)").bind(collection).bind(update.uid).bind(update.newText).step();
            else if (update.text == ItemUpdate::Text::Remove)
                Statement(db_, "DELETE FROM LocalItem WHERE Collection = ? AND Uid = ?").bind(collection).bind(update.uid).step();
            if (update.state == ItemUpdate::State::Set)
                setState(collection, update.newState);
            else if (update.state == ItemUpdate::State::Forget) {
                Statement(db_, "DELETE FROM SyncItem WHERE Collection = ? AND Uid = ?").bind(collection).bind(update.uid).step();
            }
            // Removes the pending row only at the revision the engine saw, so a later edit stays
            // waiting.
            if (update.acknowledge)
                Statement(db_, "DELETE FROM SyncPending WHERE Collection = ? AND Uid = ? AND Revision = ?").bind(collection).bind(update.uid).bind(update.expectedRevision).step();
        }
        // Items that are new to this side are written and marked waiting like user edits, with the
        // uid taken from the component text.
        for (const QString& text : batch.newItems) {
            const QString uid = componentUid(text);
            Statement(db_, "INSERT OR REPLACE INTO LocalItem (Collection, Uid, Text) VALUES (?, ?, ?)").bind(collection).bind(uid).bind(text).step();
            markWaiting(collection, uid, false);
        }
        if (batch.collectionState) {
            Statement(db_, "INSERT OR REPLACE INTO SyncCollection (Url, SyncToken, CTag) VALUES (?, ?, ?)")
                .bind(collection).bind(batch.collectionState->syncToken).bind(batch.collectionState->ctag).step();
        }
        execute("COMMIT");
        result.committed = true;
    } catch (const std::exception& error) {
        // The result code of ROLLBACK is not checked, because the failure may have come before
        // BEGIN.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        // A failed commit reports no stale uids, even those found before the failure.
        result = {false, QString::fromUtf8(error.what()), {}};
    }
    return result;
}
