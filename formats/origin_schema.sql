-- What a ToDo or AddressBook row keeps of the item it was read from (a file or a calendar
-- server), and the UID it is known by outside. One row per row that has been read or written
-- out; deleting the row deletes this one. The format library reads and writes the columns:
-- UID, Sequence and LastModified are Origin::uid, sequence and lastModified; Original is the
-- item as read (Origin::original: a VCALENDAR with its zones, or a VCARD); ReadAs the row as it
-- was mapped from it (Origin::readAs, in the library's own binary form), the base of "changed
-- here".

CREATE TABLE ToDoOrigin (
    TDID          INTEGER PRIMARY KEY REFERENCES ToDo (TDID) ON DELETE CASCADE,
    UID           TEXT NOT NULL UNIQUE,
    Sequence      INTEGER NOT NULL DEFAULT 0,
    LastModified  TEXT,                       -- UTC, 20240131T093000Z; NULL when unknown
    Original      BLOB,                       -- NULL for a row made here
    ReadAs        BLOB,
    -- The item rings at times of its own (several alarms, an alarm of a plan, a rule the row
    -- cannot express): the engine announces it at NextRing, taken from NextRingAfter, instead of
    -- by the row's own timing.
    RingsFromKept INTEGER NOT NULL DEFAULT 0,
    NextRing      REAL                        -- day number; NULL when it rings no more
);

-- The engine's question "what rings next" among the kept items.
CREATE INDEX ToDoOrigin_NextRing ON ToDoOrigin (NextRing) WHERE RingsFromKept = 1;

CREATE TABLE AddressBookOrigin (
    ABID          INTEGER PRIMARY KEY REFERENCES AddressBook (ABID) ON DELETE CASCADE,
    UID           TEXT NOT NULL UNIQUE,
    Sequence      INTEGER NOT NULL DEFAULT 0,
    LastModified  TEXT,
    Original      BLOB,
    ReadAs        BLOB
);
