#pragma once

#include "synclink/SyncModule.h"

#include <QString>

#include <memory>

// Loads the synchronisation module from the folder (the program folder, where the build and the
// install put it beside the executable) and makes a synchronisation over the context. Null when
// the file is missing, cannot be loaded or belongs to another version; failure then says so in
// a sentence the user can act on.
std::unique_ptr<SyncModule> LoadSyncModule(const QString& folder, const SyncModuleContext& context, QString& failure);
