#pragma once

#include "exchange/ItemBridge.h"
#include "platform/Settings.h"
#include "sync/SecretStore.h"
#include "sync/SyncScheduler.h"
#include "sync/SyncSession.h"
#include "syncing/StoreLocalSide.h"

#include <QObject>

class QWidget;
class TDataModule1;

// The program's synchronisation: the account of the settings, the rows through the item
// bridge, and when to run: after the first paint, after a change made here, at the interval,
// on demand and when the network returns. Switched off while no collection is chosen.
class ProgramSync : public QObject {
    Q_OBJECT
public:
    explicit ProgramSync(TDataModule1& dataModule, QObject* parent = nullptr);
    ~ProgramSync() override;

    SyncScheduler& scheduler() { return scheduler_; }
    StoreLocalSide& local() { return local_; }

    // Once the window has painted (at once when it is not shown), after a short pause, the
    // first synchronisation; then the scheduler's times.
    void beginAfterFirstPaint(QWidget* window, int pauseMs = 2'000);

private:
    void readSettings();
    bool eventFilter(QObject* watched, QEvent* event) override;

    ItemBridge bridge_;
    StoreLocalSide local_;
    SecretStore secrets_;
    SyncSession session_;
    SyncScheduler scheduler_;
    Settings::Subscription settingsChanged_;
    QWidget* painted_ = nullptr;
    int pauseMs_ = 0;
    bool followingNetwork_ = false;
};
