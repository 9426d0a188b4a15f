/*
 * Finds the module file in the folder, resolves its entry and calls it with this interface's
 * version; each failure records its kind and path.
 */
#include "synclink/SyncModuleLibrary.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

std::unique_ptr<SyncModule> LoadSyncModule(const QString& folder, const SyncModuleContext& context, SyncModuleFailure& failure)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(SyncModuleFile));
    if (!QFileInfo::exists(path)) {
        failure = {SyncModuleFailure::Kind::Missing, path, {}};
        return nullptr;
    }
    // Never unloaded: objects and callbacks of it live until the program ends.
    QLibrary library(path);
    // resolve() loads the file first; a file the system cannot load and one without the entry both
    // give null here.
    auto create = reinterpret_cast<CreateSyncModule>(library.resolve(LARKSPUR_SYNC_MODULE_ENTRY));
    if (!create) {
        failure = {SyncModuleFailure::Kind::NotLoadable, path, library.errorString()};
        return nullptr;
    }
    std::unique_ptr<SyncModule> module(create(SyncModuleVersion, context));
    if (!module)
        failure = {SyncModuleFailure::Kind::OtherVersion, path, {}};
    return module;
}
