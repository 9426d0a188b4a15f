#pragma once

#include "sync/LocalSide.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

struct sqlite3;

// The organizer's side for the tests: items as component texts in a SQLite file, with the
// synchronisation state tables beside them, every commit one transaction. A second object on
// the same file sees what the first committed, as a restarted program would.
class SqliteLocalSide : public LocalSide {
public:
    explicit SqliteLocalSide(const QString& path);
    ~SqliteLocalSide() override;
    SqliteLocalSide(const SqliteLocalSide&) = delete;
    SqliteLocalSide& operator=(const SqliteLocalSide&) = delete;

    // What the user does here: create or change an item, delete one.
    void edit(const QString& collection, const QString& uid, const QString& text);
    void remove(const QString& collection, const QString& uid);
    // Many creations or changes in one transaction, as an import would make them.
    void editAll(const QString& collection, const std::vector<std::pair<QString, QString>>& uidsAndTexts);

    QString text(const QString& collection, const QString& uid) const;
    QStringList uids(const QString& collection) const; // sorted
    int waitingCount(const QString& collection) const;

    // Runs once, at the start of the next commit (a user edit that lands while the
    // synchronisation is under way); the commit fails when this throws.
    std::function<void()> beforeCommit;

    CollectionState collectionState(const QString& collection) override;
    std::optional<ItemState> stateByHref(const QString& collection, const QString& href) override;
    std::optional<ItemState> stateByUid(const QString& collection, const QString& uid) override;
    std::vector<ItemState> states(const QString& collection) override;
    std::vector<LocalChange> pendingChanges(const QString& collection) override;
    CommitResult commit(const QString& collection, const SyncBatch& batch) override;

private:
    void execute(const char* sql) const;
    void setState(const QString& collection, const ItemState& state);
    void markWaiting(const QString& collection, const QString& uid, bool deleted);
    std::vector<ItemState> selectStates(const char* where, const QString& collection, const QString& key) const;

    sqlite3* db_ = nullptr;
};
