/*
 * Ties the synchronisation link to the settings. The link's factory loads the module from the
 * given folder, or from the program folder when none is given, and configures it with the account
 * and interval from the configuration file. The constructor subscribes to setting changes, and
 * each synchronisation setting re-runs readSettings. beginAfterFirstPaint waits for the watched
 * window's first paint, or for nothing when that window is missing or hidden, and then for a
 * pause. After that, begin sets begun_ and reads the settings, and only from then on can a
 * synchronisation start.
 */
#include "app/ProgramSync.h"

#include "core/ConfigFile.h"
#include "core/ProgramFolder.h"
#include "data/uDataModule.h"
#include "settings/SyncPage.h"
#include "settings/SyncSettings.h"
#include "synclink/SyncModuleLibrary.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

ProgramSync::ProgramSync(TDataModule1& dataModule, const QString& moduleFolder, QObject* parent)
    : QObject(parent),
      link_([&dataModule, folder = moduleFolder.isEmpty() ? ProgramFolder::path() : moduleFolder](SyncModuleFailure& failure) {
          std::unique_ptr<SyncModule> module = LoadSyncModule(folder, {dataModule.connVO, dataModule.stores}, failure);
          if (!module) {
              std::fprintf(stderr, "%s\n", qPrintable(SyncUnavailableInLanguage(failure)));
              return module;
          }
          const SyncChoice choice = ReadSyncChoice(ConfigFilePath());
          module->configure(choice.account, choice.intervalMinutes);
          return module;
      })
{
    settingsChanged_ = Settings::listen([this](const SettingName& name) {
        if (IsSyncSetting(name))
            readSettings();
    });
}

ProgramSync::~ProgramSync() = default;

void ProgramSync::readSettings()
{
    const SyncChoice choice = ReadSyncChoice(ConfigFilePath());
    if (SyncModule* module = link_.loadedModule()) {
        module->configure(choice.account, choice.intervalMinutes);
    } else if (!begun_ || !choice.account.configured() || !link_.module()) {
        // Switched off, or before the first paint: nothing is loaded yet. (Loaded, it has read
        // the settings itself.)
        return;
    }
    // Either branch reaches here with a module at hand, because the short-circuit above calls
    // link_.module() only once begun_ is set and an account is chosen. Before begin, a setting
    // change only reconfigures a module already loaded.
    if (begun_ && choice.account.configured())
        link_.loadedModule()->begin();
}

void ProgramSync::begin()
{
    begun_ = true;
    readSettings();
}

void ProgramSync::beginAfterFirstPaint(QWidget* window, int pauseMs)
{
    pauseMs_ = pauseMs;
    if (!window || !window->isVisible()) {
        QTimer::singleShot(pauseMs_, this, &ProgramSync::begin);
        return;
    }
    painted_ = window;
    window->installEventFilter(this);
}

bool ProgramSync::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == painted_ && event->type() == QEvent::Paint) {
        painted_->removeEventFilter(this);
        painted_ = nullptr;
        QTimer::singleShot(pauseMs_, this, &ProgramSync::begin);
    }
    return QObject::eventFilter(watched, event);
}
