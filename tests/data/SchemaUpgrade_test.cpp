#include "tests/support/ProgramFolderFixture.h"

#include "data/SchemaUpgrade.h"
#include "database/Database.h"
#include "database/Query.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

// The file as another connection sees it: its version and whether a table exists.
struct FileState {
    int version;
    bool openReminders;
    bool operator==(const FileState&) const = default;
};

FileState StateOf(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr);
    sqlite3_step(statement);
    const int version = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_prepare_v2(db, "SELECT Count(*) FROM sqlite_master WHERE name = 'OpenReminders'", -1, &statement,
                       nullptr);
    sqlite3_step(statement);
    const bool table = sqlite3_column_int(statement, 0) == 1;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return {version, table};
}

void Execute(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A file made by an earlier program (the shipped schema, version 0) gets the new tables when
// the program opens it, once; its rows stay.
TEST(SchemaUpgrade, AnEarlierFileIsUpgradedOnceAtOpening)
{
    ProgramFolderFixture folder;
    EXPECT_EQ(StateOf(folder.databasePath()), (FileState{0, false}));
    Execute(folder.databasePath(), "INSERT INTO ToDo (Title) VALUES ('kept')");
    {
        Database db(folder.databasePath());
        db.setOnOpen(UpgradeSchema);
        db.open();
    }
    EXPECT_EQ(StateOf(folder.databasePath()), (FileState{LatestSchemaVersion(), true}));

    Database again(folder.databasePath());
    again.setOnOpen(UpgradeSchema);
    Query rows(again);
    rows.add(QStringLiteral("SELECT Title FROM ToDo"));
    rows.open();
    EXPECT_EQ(rows.field(QStringLiteral("Title")).asString(), QStringLiteral("kept"));
    EXPECT_EQ(StateOf(folder.databasePath()), (FileState{LatestSchemaVersion(), true}));
}

// A file of a later program is left as it is.
TEST(SchemaUpgrade, ALaterFileIsLeftAlone)
{
    ProgramFolderFixture folder;
    Execute(folder.databasePath(), "PRAGMA user_version = 99");
    Database db(folder.databasePath());
    db.setOnOpen(UpgradeSchema);
    db.open();
    EXPECT_EQ(StateOf(folder.databasePath()), (FileState{99, false}));
}

// A step that fails leaves the file as it was, and the opening fails.
TEST(SchemaUpgrade, AFailingStepChangesNothing)
{
    ProgramFolderFixture folder;
    Execute(folder.databasePath(), "CREATE VIEW OpenReminders AS SELECT 1");
    Database db(folder.databasePath());
    db.setOnOpen(UpgradeSchema);
    EXPECT_THROW(db.open(), DatabaseError);
    EXPECT_FALSE(db.isOpen());
    EXPECT_EQ(StateOf(folder.databasePath()).version, 0);
}

// Another program holding the file: the opening fails as a lock does, and works once it is free.
TEST(SchemaUpgrade, ALockedFileIsUpgradedWhenFree)
{
    ProgramFolderFixture folder;
    sqlite3* other = nullptr;
    sqlite3_open_v2(folder.databasePath().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Database db(folder.databasePath());
    db.setBusyTimeoutForTests(20);
    db.setOnOpen(UpgradeSchema);
    try {
        db.open();
        ADD_FAILURE() << "opened under another program's lock";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.isBusy()) << error.what();
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    db.open();
    EXPECT_EQ(StateOf(folder.databasePath()), (FileState{LatestSchemaVersion(), true}));
}

}  // namespace
