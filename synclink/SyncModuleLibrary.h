#pragma once

#include "synclink/SyncModule.h"

#include <QString>

#include <memory>

// Why the module could not be had, for a sentence in the user's language.
struct SyncModuleFailure {
    enum class Kind { None, Missing, NotLoadable, OtherVersion };
    Kind kind = Kind::None;
    QString path;
    QString detail; // the system loader's own words
};

// Loads the synchronisation module from the folder (the program folder, where the build and the
// install put it beside the executable) and makes a synchronisation over the context. Null when
// the file is missing, cannot be loaded or belongs to another version; failure then says which.
std::unique_ptr<SyncModule> LoadSyncModule(const QString& folder, const SyncModuleContext& context, SyncModuleFailure& failure);
