/*
 * Calls the loader only on the first module() call and relays the loaded module's start and end as
 * signals.
 */
#include "synclink/SyncLink.h"

SyncLink::SyncLink(Loader loader, QObject* parent) : QObject(parent), loader_(std::move(loader)) {}

SyncLink::~SyncLink() = default;

SyncModule* SyncLink::module()
{
    if (tried_)
        return module_.get();
    // Set first, so a failed load is never retried.
    tried_ = true;
    module_ = loader_(failure_);
    if (module_)
        module_->follow([this] { emit started(); }, [this](const SyncReport& report) { emit finished(report); });
    return module_.get();
}
