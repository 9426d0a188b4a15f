#pragma once

#include <QString>

#include <functional>
#include <stdexcept>
#include <string_view>

struct sqlite3;

enum class RowWrite { Inserted, Updated, Deleted };

// Told of every row the statements of a connection write, and of the end of every
// Transaction on it: what the stores build their change notifications on.
class WriteObserver {
public:
    // As the row is written, inside its statement: no statement may run here.
    virtual void rowWritten(std::string_view table, RowWrite write, qint64 rowid) = 0;
    // After a Transaction's commit, or after its rollback.
    virtual void transactionEnded(bool committed) = 0;

protected:
    ~WriteObserver() = default;
};

// A failure of the database engine, carrying the engine's own message and result code.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const std::string& message, int code = 0) : std::runtime_error(message), code_(code) {}
    // The engine's primary result code; 0 for a fault of the statement's use.
    int code() const { return code_; }
    // Another program holds the file for longer than the busy timeout: trying again later may
    // work.
    bool isBusy() const;

private:
    int code_;
};

// One connection to an existing database file. Opened by the first statement that needs it
// and kept open; never creates the file.
class Database {
public:
    explicit Database(QString path = {});
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Closes the connection first when the path changes.
    void setPath(const QString& path);
    // Run on every opening, before any statement; when it throws, the connection is closed
    // again and the next statement tries anew.
    void setOnOpen(std::function<void(Database&)> onOpen) { onOpen_ = std::move(onOpen); }
    const QString& path() const { return path_; }
    // One observer per connection; null for none.
    void setWriteObserver(WriteObserver* observer);

    void open();
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // Opens the connection when it is not open yet.
    sqlite3* handle();

    // Statements executed or opened on this connection so far; lets tests see that an idle
    // path touches no SQL.
    quint64 statementCount() const { return statementCount_; }
    void countStatement() { ++statementCount_; }

    // The key of the row the last insert on this connection made.
    qint64 lastInsertRowId() const;
    // A transaction is open on the connection.
    bool inTransaction() const;
    // Said by Transaction as it ends.
    void transactionEnded(bool committed);

    // Throws DatabaseError with the engine's current message.
    [[noreturn]] void fail() const;

    // How long a statement waits for another program's lock before it fails: a few seconds.
    static constexpr int BusyTimeoutMs = 3000;
    // Tests that hold a lock on purpose wait less.
    void setBusyTimeoutForTests(int milliseconds);

private:
    QString path_;
    std::function<void(Database&)> onOpen_;
    WriteObserver* writeObserver_ = nullptr;
    int busyTimeoutMs_ = BusyTimeoutMs;
    sqlite3* db_ = nullptr;
    quint64 statementCount_ = 0;
};

// All the writes of one operation, or none: begun at once with the write lock taken, committed
// by commit(), rolled back when it goes uncommitted (a failure on the way, a failed commit).
class Transaction {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    void execute(const char* statement);

    Database& database_;
    bool open_ = false;
};

// Runs the statements inside the transaction open on the connection, or in one of their own.
void InTransaction(Database& database, const std::function<void()>& statements);
