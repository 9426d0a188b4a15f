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
    // 3: what a task, plan or holiday read from a calendar file keeps that its row cannot show:
    // the UID it is known by outside, its SEQUENCE and LAST-MODIFIED (UTC, 20240131T093000Z),
    // the item as read (a VCALENDAR with its zones; NULL for a row made here that was only
    // written out) and the row as mapped from it, the base of "changed here". RingsFromKept:
    // the item rings at times of its own (several alarms, an alarm of a plan, a rule the row
    // cannot express), at NextRing (NULL: no more) instead of by the row's own timing.
    "CREATE TABLE ToDoOrigin ("
    "  TDID          INTEGER PRIMARY KEY,"
    "  UID           TEXT NOT NULL UNIQUE,"
    "  Sequence      INTEGER NOT NULL DEFAULT 0,"
    "  LastModified  TEXT,"
    "  Original      BLOB,"
    "  ReadAs        BLOB,"
    "  RingsFromKept INTEGER NOT NULL DEFAULT 0,"
    "  NextRing      REAL"
    ")",
    // 4: the engine's question "what rings next" among the kept items.
    "CREATE INDEX ToDoOrigin_NextRing ON ToDoOrigin (NextRing) WHERE RingsFromKept = 1",
    // 5: a deleted row takes what it kept with it.
    "CREATE TRIGGER ToDoOrigin_RowDeleted AFTER DELETE ON ToDo"
    " BEGIN DELETE FROM ToDoOrigin WHERE TDID = OLD.TDID; END",
    // 6: the same for a contact read from a vCard.
    "CREATE TABLE AddressBookOrigin ("
    "  ABID          INTEGER PRIMARY KEY,"
    "  UID           TEXT NOT NULL UNIQUE,"
    "  Sequence      INTEGER NOT NULL DEFAULT 0,"
    "  LastModified  TEXT,"
    "  Original      BLOB,"
    "  ReadAs        BLOB"
    ")",
    // 7
    "CREATE TRIGGER AddressBookOrigin_RowDeleted AFTER DELETE ON AddressBook"
    " BEGIN DELETE FROM AddressBookOrigin WHERE ABID = OLD.ABID; END",
    // 8: the one-time tasks that are done: answered "Done" when they came due, or read as
    // completed from a calendar file or server. A task that comes due is not done yet; one that
    // waits again (postponed, edited) or is deleted is no longer.
    "CREATE TABLE ToDoDone ("
    "  TDID INTEGER PRIMARY KEY"
    ")",
    // 9
    "CREATE TRIGGER ToDoDone_RowWaits AFTER UPDATE OF MesType ON ToDo WHEN NEW.MesType < 10"
    " BEGIN DELETE FROM ToDoDone WHERE TDID = NEW.TDID; END",
    // 10
    "CREATE TRIGGER ToDoDone_RowDeleted AFTER DELETE ON ToDo"
    " BEGIN DELETE FROM ToDoDone WHERE TDID = OLD.TDID; END",
    // 11: a task that came due before and is not on screen was taken as done until now.
    "INSERT INTO ToDoDone (TDID) SELECT TDID FROM ToDo"
    " WHERE MesType >= 10 AND TDID NOT IN (SELECT TDID FROM OpenReminders)",
    // 12: the time-zone definitions (VTIMEZONE, as read) that the items of ToDoOrigin carry,
    // each kept once instead of in every item's Original.
    "CREATE TABLE KeptZones ("
    "  ZID        INTEGER PRIMARY KEY,"
    "  Definition BLOB NOT NULL UNIQUE"
    ")",
    // 13: the zones an Original was kept without, in their order, as ZIDs separated by blanks;
    // they go back before its first component. NULL: the Original holds its own zones, as every
    // row kept before this step does.
    "ALTER TABLE ToDoOrigin ADD COLUMN Zones TEXT",
    // 14, 15: the reminder of an item imported from a calendar file that rings by alarms of its
    // own shows the item's own time, not the ring: what it is (1 appointment, 2 all-day event,
    // 3 to-do) and that time. NULL for every other reminder.
    "ALTER TABLE OpenReminders ADD COLUMN ItemKind INTEGER",
    "ALTER TABLE OpenReminders ADD COLUMN ItemTime REAL",
    // 16: a NextRing the user postponed a ring of a row kept from a calendar item to: the item's
    // own time of the occurrence it was for, so that an edit that leaves that occurrence where
    // it was keeps the postponement. NULL while NextRing is a ring of the item itself.
    "ALTER TABLE ToDoOrigin ADD COLUMN PostponedFor REAL",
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
