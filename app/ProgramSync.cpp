#include "app/ProgramSync.h"

#include "core/ConfigFile.h"
#include "data/uDataModule.h"
#include "exchange/ProgramContext.h"
#include "settings/SyncSettings.h"
#include "syncing/ItemMerge.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

ProgramSync::ProgramSync(TDataModule1& dataModule, QObject* parent)
    : QObject(parent),
      bridge_(dataModule.connVO, dataModule.stores, ProgramCalendarContext),
      local_(bridge_, dataModule.stores),
      session_(secrets_, local_, MergeItem),
      scheduler_(session_)
{
    // A change made here, by this program or another one, goes a moment later.
    local_.onChangeWaiting([this] { scheduler_.localChange(); });
    settingsChanged_ = Settings::listen([this](const SettingName& name) {
        if (IsSyncSetting(name))
            readSettings();
    });
    // What changed here since the last synchronisation goes with the next one.
    connect(&scheduler_, &SyncScheduler::started, this, [this] {
        try {
            local_.adoptExisting();
        } catch (const std::exception&) {
            // The rows already here go with a later synchronisation.
        }
    });
    readSettings();
}

ProgramSync::~ProgramSync() = default;

void ProgramSync::readSettings()
{
    const SyncChoice choice = ReadSyncChoice(ConfigFilePath());
    const bool wasOn = session_.account().configured();
    session_.setAccount(choice.account);
    local_.setTargets(choice.account.targets);
    SyncScheduler::Timing timing = scheduler_.timing();
    timing.intervalMs = choice.intervalMinutes * 60'000;
    scheduler_.setTiming(timing);
    if (!choice.account.configured())
        return;
    if (!followingNetwork_)
        followingNetwork_ = scheduler_.followNetwork();
    // A server chosen just now: synchronised at once rather than at the interval (at the
    // start, begin() does the first one).
    if (!wasOn && scheduler_.begun())
        scheduler_.synchroniseNow();
}

void ProgramSync::beginAfterFirstPaint(QWidget* window, int pauseMs)
{
    pauseMs_ = pauseMs;
    if (!window || !window->isVisible()) {
        QTimer::singleShot(pauseMs_, &scheduler_, &SyncScheduler::begin);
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
        QTimer::singleShot(pauseMs_, &scheduler_, &SyncScheduler::begin);
    }
    return QObject::eventFilter(watched, event);
}
