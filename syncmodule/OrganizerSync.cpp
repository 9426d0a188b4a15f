#include "syncmodule/OrganizerSync.h"

#include "exchange/ProgramContext.h"
#include "store/Stores.h"
#include "sync/DavDiscovery.h"
#include "syncing/ItemMerge.h"

namespace {

// A discovery with the client it asks through; going, it stops both, the discovery first.
class CollectionSearch final : public SyncModule::Search {
public:
    explicit CollectionSearch(const DavServer& server) : client_(server), discovery_(client_) {}

    void start(std::function<void(const DavAccount&)> done) { discovery_.discover(std::move(done)); }

private:
    DavClient client_;
    DavDiscovery discovery_;
};

}  // namespace

OrganizerSync::OrganizerSync(Database& database, Stores& stores, const QString& secretService)
    : bridge_(database, stores, ProgramCalendarContext),
      local_(bridge_, stores),
      secrets_(secretService),
      session_(secrets_, local_, MergeItem),
      scheduler_(session_)
{
    // A change made here, by this program or another one, goes a moment later.
    local_.onChangeWaiting([this] { scheduler_.localChange(); });
    // What changed here since the last synchronisation goes with the next one.
    QObject::connect(&scheduler_, &SyncScheduler::started, &scheduler_, [this] {
        try {
            local_.adoptExisting();
        } catch (const std::exception&) {
            // The rows already here go with a later synchronisation.
        }
    });
}

OrganizerSync::~OrganizerSync() = default;

void OrganizerSync::configure(const SyncAccount& account, int intervalMinutes)
{
    const bool wasOn = session_.account().configured();
    session_.setAccount(account);
    local_.setTargets(account.targets);
    SyncScheduler::Timing timing = scheduler_.timing();
    timing.intervalMs = intervalMinutes * 60'000;
    scheduler_.setTiming(timing);
    if (!account.configured())
        return;
    if (!followingNetwork_)
        followingNetwork_ = scheduler_.followNetwork();
    // A server chosen just now: synchronised at once rather than at the interval (at the
    // start, begin() does the first one).
    if (!wasOn && scheduler_.begun())
        scheduler_.synchroniseNow();
}

void OrganizerSync::begin()
{
    scheduler_.begin();
}

bool OrganizerSync::begun() const
{
    return scheduler_.begun();
}

void OrganizerSync::synchroniseNow()
{
    scheduler_.synchroniseNow();
}

bool OrganizerSync::running() const
{
    return scheduler_.running();
}

std::optional<SyncReport> OrganizerSync::lastReport() const
{
    return scheduler_.lastReport();
}

void OrganizerSync::follow(std::function<void()> started, std::function<void(const SyncReport&)> finished)
{
    QObject::connect(&scheduler_, &SyncScheduler::started, &scheduler_, std::move(started));
    QObject::connect(&scheduler_, &SyncScheduler::finished, &scheduler_, std::move(finished));
}

void OrganizerSync::readPassword(const QString& key, std::function<void(const SecretResult&)> done)
{
    secrets_.read(key, std::move(done));
}

void OrganizerSync::storePassword(const QString& key, const QString& password, std::function<void(const SecretResult&)> done)
{
    secrets_.store(key, password, std::move(done));
}

std::unique_ptr<SyncModule::Search> OrganizerSync::findCollections(const DavServer& server, std::function<void(const DavAccount&)> done)
{
    auto search = std::make_unique<CollectionSearch>(server);
    search->start(std::move(done));
    return search;
}
