/*
 * Exercises the database layer against a real file made by the program-folder fixture. A Query
 * collects SQL text with add(), turns each :Name into a typed parameter, runs with open() or
 * execSQL(), and reads fields by name. Its Database opens the connection only when the first
 * statement runs, after any step set with setOnOpen. The tests expect names to match in any letter
 * case, a value to be refused before its type, and every failure to come out as DatabaseError
 * carrying the engine's text.
 */
#include "database/Database.h"
#include "database/Query.h"
#include "tests/support/ProgramFolderFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sqlite3.h>

namespace {

TEST(Query, TypedParametersAndNullsRoundTrip)
{
    ProgramFolderFixture folder;
    Database db(folder.databasePath());
    // The two add() calls form one statement, and every :Name in the joined text becomes a
    // parameter.
    Query insert(db);
    insert.add(QStringLiteral("INSERT INTO ToDo (MesType, FirstDT, ShowDT, Title, Comment)"));
    insert.add(QStringLiteral("VALUES (:MesType, :FirstDT, :ShowDT, :Title, :Comment)"));
    // A type must be set before a value; the reverse order throws std::logic_error, as the second
    // test checks.
    insert.param(QStringLiteral("MesType")).setType(ParamType::Integer).setValue(3);
    insert.param(QStringLiteral("FirstDT")).setType(ParamType::DateTime).setNull();
    // Written in lower case, the name still finds :ShowDT.
    insert.param(QStringLiteral("showdt")).setType(ParamType::DateTime).setValue(45000.5);
    // A value that looks like SQL stays a value.
    insert.param(QStringLiteral("Title")).setType(ParamType::Text).setValue(QStringLiteral("it's'); DROP TABLE ToDo;--"));
    insert.param(QStringLiteral("Comment")).setType(ParamType::LongText).setValue(QStringLiteral("line 1\nline 2 ü"));
    insert.execSQL();
    EXPECT_EQ(insert.rowsAffected(), 1);

    Query read(db);
    read.add(QStringLiteral("SELECT * FROM ToDo"));
    // open() runs the SELECT and stands on its first row; eof() turns true only after next() has
    // passed the last one.
    read.open();
    ASSERT_FALSE(read.eof());
    EXPECT_GE(read.field(QStringLiteral("tdid")).asInteger(), 1);
    EXPECT_EQ(read.field(QStringLiteral("MesType")).asInteger(), 3);
    // setNull() stored SQL NULL, which isNull() tells apart from a zero value.
    EXPECT_TRUE(read.field(QStringLiteral("FirstDT")).isNull());
    EXPECT_DOUBLE_EQ(read.field(QStringLiteral("ShowDT")).asDateTime(), 45000.5);
    EXPECT_EQ(read.field(QStringLiteral("Title")).asString(), QStringLiteral("it's'); DROP TABLE ToDo;--"));
    EXPECT_EQ(read.field(QStringLiteral("Comment")).asString(), QStringLiteral("line 1\nline 2 ü"));
    // PeriodInt was not in the INSERT and is expected to read as 0.
    EXPECT_EQ(read.field(QStringLiteral("PeriodInt")).asInteger(), 0);
    read.next();
    EXPECT_TRUE(read.eof());
}

TEST(Query, ValueBeforeTypeAndUnknownParameterAreRefused)
{
    ProgramFolderFixture folder;
    Database db(folder.databasePath());
    Query q(db);
    // The :NotAParameter inside the quoted literal is text, not a parameter, so params() holds
    // TDID alone and asking for the other throws.
    q.add(QStringLiteral("SELECT * FROM ToDo WHERE TDID = :TDID AND Title <> ':NotAParameter'"));
    EXPECT_THROW(q.param(QStringLiteral("TDID")).setValue(1), std::logic_error);
    EXPECT_THROW(q.param(QStringLiteral("NotAParameter")), DatabaseError);
    EXPECT_EQ(q.params().size(), 1);
}

TEST(Query, ReopenedStatementTakesNewValues)
{
    ProgramFolderFixture folder;
    Database db(folder.databasePath());
    Query q(db);
    q.add(QStringLiteral("SELECT Descript FROM TimePeriods WHERE TPID = :Code"));
    q.param(QStringLiteral("Code")).setType(ParamType::Integer);
    QStringList names;
    // One Query serves all six rounds: each round sets a new value, opens, reads one field and
    // closes before the next value is set.
    for (int code = 1; code <= 6; ++code) {
        q.param(QStringLiteral("Code")).setValue(code);
        q.open();
        names.append(q.field(QStringLiteral("Descript")).asString());
        q.close();
    }
    EXPECT_EQ(names, QStringList({"minutes", "hours", "days", "weeks", "months", "years"}));
    // There is one open per round, so six rounds leave the count at 6.
    EXPECT_EQ(db.statementCount(), 6u);
}

TEST(Database, OpensOnFirstStatementOnly)
{
    ProgramFolderFixture folder;
    Database db(folder.databasePath());
    Query q(db);
    q.add(QStringLiteral("SELECT Count(*) AS N FROM Halfhours"));
    // Building the Database and the Query touches no file; only open() opens the connection.
    EXPECT_FALSE(db.isOpen());
    q.open();
    EXPECT_TRUE(db.isOpen());
    EXPECT_EQ(q.field(QStringLiteral("N")).asInteger(), 48);
}

// One broken-file case: name labels the test instance, content is written where the database
// belongs, and message must appear in the error text.
struct BrokenFile {
    const char* name;
    QByteArray content;  // empty: no file at all
    const char* message;
};

class DatabaseFailure : public ::testing::TestWithParam<BrokenFile> {};

// The file is never created, and the error carries the engine's message.
TEST_P(DatabaseFailure, ThrowsWithTheEnginesMessage)
{
    ProgramFolderFixture folder;
    // The fixture's database is removed first, so the only file present is whatever the case
    // writes.
    QFile::remove(folder.databasePath());
    if (!GetParam().content.isEmpty())
        folder.writeFile(QStringLiteral("Ls.lsb"), GetParam().content);
    Database db(folder.databasePath());
    Query q(db);
    q.add(QStringLiteral("SELECT * FROM ToDo"));
    try {
        q.open();
        FAIL() << "no error";
    } catch (const DatabaseError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
    // The missing case must not have created the file by trying to open it, and the garbage file
    // stays where it was.
    EXPECT_EQ(QFile::exists(folder.databasePath()), !GetParam().content.isEmpty());
}

// The last argument names each instance after its case, as in
// Files/DatabaseFailure.ThrowsWithTheEnginesMessage/garbage.
INSTANTIATE_TEST_SUITE_P(Files, DatabaseFailure,
                         ::testing::Values(BrokenFile{"missing", {}, "unable to open database file"},
                                           BrokenFile{"garbage", QByteArray(4096, 'x'), "file is not a database"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(Database, FailingStatementThrowsAndConnectionGoesOn)
{
    ProgramFolderFixture folder;
    Database db(folder.databasePath());
    Query bad(db);
    bad.add(QStringLiteral("SELECT NoSuchColumn FROM ToDo"));
    EXPECT_THROW(bad.open(), DatabaseError);
    Query good(db);
    good.add(QStringLiteral("SELECT Count(*) AS N FROM TimePeriods"));
    good.open();
    EXPECT_EQ(good.field(QStringLiteral("N")).asInteger(), 6);
}

TEST(Database, LockedFileIsReportedAfterTheBusyTimeout)
{
    ProgramFolderFixture folder;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(folder.databasePath().toUtf8().constData(), &other), SQLITE_OK);
    // The exclusive transaction on the second connection blocks every read through db until it
    // ends.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    Database db(folder.databasePath());
    Query q(db);
    q.add(QStringLiteral("SELECT * FROM ToDo"));
    try {
        q.open();
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError& error) {
        EXPECT_NE(std::string(error.what()).find("locked"), std::string::npos) << error.what();
        EXPECT_TRUE(error.isBusy());
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // A lock held for a moment is waited for, a few seconds.
    Query timeout(db);
    timeout.add(QStringLiteral("PRAGMA busy_timeout"));
    timeout.open();
    EXPECT_EQ(timeout.field(QStringLiteral("timeout")).asInteger(), Database::BusyTimeoutMs);
    EXPECT_GE(Database::BusyTimeoutMs, 2000);
}

// What runs at opening can refuse the file: the connection is closed again, and the next
// statement opens anew.
TEST(Database, AFailingOpeningStepLeavesTheConnectionClosed)
{
    ProgramFolderFixture folder;
    Database db(folder.databasePath());
    int openings = 0;
    db.setOnOpen([&openings](Database&) {
        if (++openings == 1)
            throw DatabaseError("refused", SQLITE_BUSY);
    });
    Query q(db);
    q.add(QStringLiteral("SELECT Count(*) AS N FROM TimePeriods"));
    EXPECT_THROW(q.open(), DatabaseError);
    // The failed opening step must leave db closed, so the retry opens anew and runs the step a
    // second time, which passes.
    EXPECT_FALSE(db.isOpen());
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("N")).asInteger(), 6);
    EXPECT_EQ(openings, 2);
}

}  // namespace
