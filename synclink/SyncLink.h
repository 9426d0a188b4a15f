#pragma once

#include "sync/SyncReport.h"
#include "synclink/SyncModule.h"
#include "synclink/SyncModuleLibrary.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// The program's hold on synchronisation: loads the module the first time something needs it,
// and passes on the start and end of every synchronisation as signals, for the settings page
// and the command line. A module that cannot be loaded is said once in failure(), never a crash.
class SyncLink : public QObject {
    Q_OBJECT
public:
    // Makes the module, or gives null and says why.
    using Loader = std::function<std::unique_ptr<SyncModule>(SyncModuleFailure& failure)>;

    explicit SyncLink(Loader loader, QObject* parent = nullptr);
    ~SyncLink() override;

    // Loads it on the first call; null when it cannot be loaded (failure() then says why).
    SyncModule* module();
    // Without loading it.
    SyncModule* loadedModule() const { return module_.get(); }
    const SyncModuleFailure& failure() const { return failure_; }

signals:
    void started();
    void finished(const SyncReport& report);

private:
    Loader loader_;
    std::unique_ptr<SyncModule> module_;
    SyncModuleFailure failure_;
    bool tried_ = false;
};
