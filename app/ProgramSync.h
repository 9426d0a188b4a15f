#pragma once

#include "platform/Settings.h"
#include "synclink/SyncLink.h"

#include <QObject>

class QWidget;
class TDataModule1;

// The program's synchronisation: follows the settings, and loads the synchronisation module
// (from the program folder, or the folder given) only when it is needed: once the window has
// painted while an account is chosen, when the settings page or --sync asks for it. Until then
// nothing of the network is loaded.
class ProgramSync : public QObject {
    Q_OBJECT
public:
    explicit ProgramSync(TDataModule1& dataModule, const QString& moduleFolder = {}, QObject* parent = nullptr);
    ~ProgramSync() override;

    SyncLink& link() { return link_; }

    // Once the window has painted (at once when it is not shown), after a short pause, the
    // module when an account is chosen and the first synchronisation; then the module's times.
    void beginAfterFirstPaint(QWidget* window, int pauseMs = 2'000);
    bool begun() const { return begun_; }

private:
    void readSettings();
    void begin();
    bool eventFilter(QObject* watched, QEvent* event) override;

    SyncLink link_;
    Settings::Subscription settingsChanged_;
    QWidget* painted_ = nullptr;
    int pauseMs_ = 0;
    bool begun_ = false;
};
