#include "syncmodule/OrganizerSync.h"

#include <type_traits>

// The synchronisation module's one exported function (everything else in it stays inside).
extern "C" __attribute__((visibility("default"))) SyncModule* LarkspurCreateSyncModule(int version, const SyncModuleContext& context)
{
    static_assert(std::is_same_v<decltype(&LarkspurCreateSyncModule), CreateSyncModule>);
    if (version != SyncModuleVersion)
        return nullptr;
    return new OrganizerSync(context.database, context.stores);
}
