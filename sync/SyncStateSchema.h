#pragma once

// The tables in which a local side keeps what synchronisation knows, in the organizer's
// database beside the rows they describe, so both change in one transaction. Safe to run on
// every opening of the database.
inline constexpr char SyncStateSchema[] = R"sql(
-- A collection on the server, keyed by its URL; its token or tag after the last pull.
CREATE TABLE IF NOT EXISTS SyncCollection (
    Url        TEXT PRIMARY KEY NOT NULL,
    SyncToken  TEXT NOT NULL DEFAULT '',
    CTag       TEXT NOT NULL DEFAULT ''
);

-- An item both sides have: where it lives on the server, the version seen there, and the
-- text both last agreed on (the base of a three-way merge).
CREATE TABLE IF NOT EXISTS SyncItem (
    Collection TEXT NOT NULL,
    Uid        TEXT NOT NULL,
    Href       TEXT NOT NULL,
    ETag       TEXT NOT NULL DEFAULT '',
    Base       TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (Collection, Uid)
);
CREATE UNIQUE INDEX IF NOT EXISTS SyncItem_Href ON SyncItem (Collection, Href);

-- A change made here that the server has not taken yet. Revision grows with each change of
-- the item (one counter for the table), so a change made during a synchronisation is never
-- taken for the one it uploaded.
CREATE TABLE IF NOT EXISTS SyncPending (
    Collection TEXT NOT NULL,
    Uid        TEXT NOT NULL,
    Revision   INTEGER NOT NULL,
    Deleted    INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (Collection, Uid)
);
)sql";
