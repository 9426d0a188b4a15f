#include "data/SchemaUpgrade.h"

#include "database/Database.h"
#include "database/Query.h"

#include <algorithm>
#include <iterator>

namespace {

// The steps, in order: step N takes a file of version N - 1 to version N. A new step goes at
// the end; a step once shipped never changes, since users' files have run it.
const char* const Steps[] = {
    // 1: the reminders on screen that have not been answered yet, kept across a crash, a kill or
    // a log-out, so that the next start shows them again. TaskTime is the time the window shows,
    // CaptionKey the language key of its caption.
    "CREATE TABLE OpenReminders ("
    "  ORID        INTEGER PRIMARY KEY AUTOINCREMENT,"
    "  TDID        INTEGER NOT NULL,"
    "  CaptionKey  TEXT NOT NULL,"
    "  TaskTime    REAL NOT NULL,"
    "  Missed      INTEGER NOT NULL DEFAULT 0,"
    "  MissedSince REAL NOT NULL DEFAULT 0"
    ")",
    // 2: the contacts' birthdays announced: for each contact the birthday (its day) last
    // announced, and until when it is postponed (0: not). Their open reminders are kept in
    // OpenReminders with the contact's key negated as TDID.
    "CREATE TABLE BirthdayReminders ("
    "  ABID        INTEGER PRIMARY KEY,"
    "  Announced   REAL NOT NULL,"
    "  PostponedTo REAL NOT NULL DEFAULT 0"
    ")",
};

int VersionOf(Database& database)
{
    Query query(database);
    query.add(QStringLiteral("PRAGMA user_version"));
    query.open();
    return static_cast<int>(query.field(QStringLiteral("user_version")).asInteger());
}

void Execute(Database& database, const QString& statement)
{
    Query query(database);
    query.add(statement);
    query.execSQL();
}

}  // namespace

int LatestSchemaVersion()
{
    return static_cast<int>(std::size(Steps));
}

void UpgradeSchema(Database& database)
{
    // Most openings find the file up to date and take no write lock.
    if (VersionOf(database) >= LatestSchemaVersion())
        return;
    Transaction transaction(database);
    const int version = VersionOf(database);
    for (int step = std::max(version, 0); step < LatestSchemaVersion(); ++step)
        Execute(database, QString::fromLatin1(Steps[step]));
    if (version < LatestSchemaVersion())
        Execute(database, QStringLiteral("PRAGMA user_version = %1").arg(LatestSchemaVersion()));
    transaction.commit();
}
