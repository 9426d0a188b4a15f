/*
 * Wraps one SQLite connection that opens itself the first time handle() is needed: it checks that
 * the file is a database, registers the program's SQL functions, passes row writes to the observer
 * through the update hook, then runs the onOpen step. Engine failures become DatabaseError
 * carrying the primary result code. Transaction takes the write lock at once and rolls back unless
 * committed; InTransaction joins one already open.
 */
#include "database/Database.h"

#include "database/SqlFunctions.h"

#include <sqlite3.h>

#include <utility>

namespace {

void RowWritten(void* observer, int operation, const char* /*database*/, const char* table, sqlite3_int64 rowid)
{
    // Any operation but an insert or a delete is reported as an update.
    const RowWrite write = operation == SQLITE_INSERT   ? RowWrite::Inserted
                           : operation == SQLITE_DELETE ? RowWrite::Deleted
                                                        : RowWrite::Updated;
    static_cast<WriteObserver*>(observer)->rowWritten(table, write, rowid);
}

}  // namespace

bool DatabaseError::isBusy() const
{
    return code_ == SQLITE_BUSY || code_ == SQLITE_LOCKED;
}

Database::Database(QString path) : path_(std::move(path)) {}

Database::~Database()
{
    close();
}

void Database::setPath(const QString& path)
{
    if (path == path_)
        return;
    close();
    path_ = path;
}

void Database::open()
{
    if (db_)
        return;
    sqlite3* db = nullptr;
    const QByteArray file = path_.toUtf8();
    // A connection is only ever used on the thread that opened it: SQLite need not lock it
    // around every call.
    const int rc = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        // Masking keeps the primary code, so an extended one such as 517 (SQLITE_BUSY_SNAPSHOT)
        // becomes 5, SQLITE_BUSY, which isBusy tests.
        throw DatabaseError(QStringLiteral("%1: %2").arg(message, path_).toStdString(), rc & 0xff);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs_);
    // SQLite reads the header only on the first statement; read it now so that a file that is
    // not a database fails here.
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        const int code = sqlite3_errcode(db) & 0xff;
        sqlite3_close(db);
        throw DatabaseError(QStringLiteral("%1: %2").arg(message, path_).toStdString(), code);
    }
    SqlFunctions::registerAll(db);
    if (writeObserver_)
        sqlite3_update_hook(db, RowWritten, writeObserver_);
    // Set before onOpen_ runs: its statements reach the connection through handle(), which would
    // otherwise call open() again.
    db_ = db;
    if (onOpen_) {
        try {
            onOpen_(*this);
        } catch (...) {
            // Closed so that the next statement opens the file again and reruns onOpen_, rather
            // than going on with a connection whose onOpen_ failed.
            close();
            throw;
        }
    }
}

void Database::close()
{
    if (!db_)
        return;
    // sqlite3_close_v2 lets Query objects that still hold statements finalize them later;
    // Query::prepare sees that their handle differs and prepares anew.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Database::setWriteObserver(WriteObserver* observer)
{
    writeObserver_ = observer;
    if (db_)
        sqlite3_update_hook(db_, observer ? RowWritten : nullptr, observer);
}

sqlite3* Database::handle()
{
    open();
    return db_;
}

void Database::setBusyTimeoutForTests(int milliseconds)
{
    busyTimeoutMs_ = milliseconds;
    if (db_)
        sqlite3_busy_timeout(db_, milliseconds);
}

qint64 Database::lastInsertRowId() const
{
    // Does not open the connection: 0 before the first statement.
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

bool Database::inTransaction() const
{
    return db_ && sqlite3_get_autocommit(db_) == 0;
}

void Database::transactionEnded(bool committed)
{
    if (writeObserver_)
        writeObserver_->transactionEnded(committed);
}

void Database::fail() const
{
    if (!db_)
        throw DatabaseError("database is not open");
    const int code = sqlite3_errcode(db_) & 0xff;
    const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
    switch (code) {
    // Failures of the file rather than of a statement say which file: a full disk, a read-only
    // or vanished file, a broken one.
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        throw DatabaseError(QStringLiteral("%1: %2").arg(message, path_).toStdString(), code);
    default:
        throw DatabaseError(message.toStdString(), code);
    }
}

Transaction::Transaction(Database& database) : database_(database)
{
    // IMMEDIATE takes the write lock at the start, so another program's lock fails the begin,
    // after the busy timeout, rather than some later write.
    execute("BEGIN IMMEDIATE");
    open_ = true;
}

Transaction::~Transaction()
{
    if (!open_)
        return;
    // The rollback's result is ignored: a destructor that threw would end the program.
    sqlite3_exec(database_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    database_.transactionEnded(false);
}

void Transaction::commit()
{
    execute("COMMIT");
    // A failed COMMIT throws before open_ is cleared, so the destructor still rolls back.
    open_ = false;
    database_.transactionEnded(true);
}

void Transaction::execute(const char* statement)
{
    database_.countStatement();
    if (sqlite3_exec(database_.handle(), statement, nullptr, nullptr, nullptr) != SQLITE_OK)
        database_.fail();
}

void InTransaction(Database& database, const std::function<void()>& statements)
{
    // Nested calls run in the outer transaction, which alone commits; a throw from statements
    // leaves this call's own Transaction to roll back.
    if (database.inTransaction()) {
        statements();
        return;
    }
    Transaction transaction(database);
    statements();
    transaction.commit();
}
