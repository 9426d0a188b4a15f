#pragma once

#include "sync/SyncEngine.h"

// The tests' stand-in for the organizer's merge: property by property over the item component
// (a nested component such as an alarm counts as one property). A property changed on one side
// takes that side; changed differently on both, the server's wins and the local version is
// returned as a conflicting copy with a new UID and "(conflicting copy)" after its summary.
MergeOutcome mergeByProperty(const QString& base, const QString& local, const QString& remote);
