#pragma once

#include "sync/SyncEngine.h"

// The organizer's merge of an item changed on both sides, property by property (a calendar item
// or a contact, by what the texts hold), with a conflicting copy where both changed the same.
MergeOutcome MergeItem(const QString& base, const QString& local, const QString& remote);
