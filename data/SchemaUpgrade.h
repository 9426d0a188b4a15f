#pragma once

class Database;

// Brings a database file made for an earlier program to the tables this program uses. The file
// records how far it has come in PRAGMA user_version; each step takes it one version further.
// Run when the connection opens: every pending step in one transaction, so a file is either
// upgraded whole or left as it was. A file of a later version is left alone.
void UpgradeSchema(Database& database);

// The version the steps bring a file to.
int LatestSchemaVersion();
