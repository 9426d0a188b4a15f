/*
 * Collects the rows the connection reports while a store write is under way, each tagged with that
 * write's origin. When the transaction ends, it drops them on a rollback, or folds them into one
 * change per origin and tells the listeners. write sets the origin around the statements, and
 * Stores forwards the connection's row and transaction reports. Listeners are held weakly, so a
 * subscription whose holder lets it go is no longer told.
 */
#include "store/TableStore.h"

#include "database/Database.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace {

// The writes of one transaction, one change per origin in the order the origins first wrote,
// each row once: inserted then updated is inserted, any row deleted last is deleted.
std::vector<TableChange> ChangesOf(const std::vector<std::pair<ChangeOrigin, RowChange>>& written)
{
    std::vector<TableChange> changes;
    // Per change, where each key stands in its rows.
    std::vector<std::unordered_map<qint64, std::size_t>> places;
    for (const auto& [origin, row] : written) {
        auto change = std::find_if(changes.begin(), changes.end(),
                                   [origin](const TableChange& candidate) { return candidate.origin == origin; });
        if (change == changes.end()) {
            changes.push_back({origin, {}});
            places.emplace_back();
            change = changes.end() - 1;
        }
        auto& place = places[static_cast<std::size_t>(change - changes.begin())];
        // The key maps to the index the row takes once it is pushed, so later writes of the same
        // key find this first entry.
        const auto [found, isNew] = place.try_emplace(row.key, change->rows.size());
        if (isNew) {
            change->rows.push_back(row);
            continue;
        }
        RowChange& first = change->rows[found->second];
        // Example: key 5 inserted and then updated by the user stays Inserted. Inserted and then
        // deleted becomes Deleted. Deleted and then written again becomes Updated. The same key
        // written by the user and by retiming gets one entry in each origin's change.
        if (row.write == RowWrite::Deleted)
            first.write = RowWrite::Deleted;
        else if (first.write == RowWrite::Deleted)
            first.write = RowWrite::Updated;
    }
    return changes;
}

}  // namespace

TableStore::TableStore(Database& connection) : connection_(connection) {}

TableSubscription TableStore::listen(TableListener listener)
{
    auto subscription = std::make_shared<const TableListener>(std::move(listener));
    listeners_.push_back(subscription);
    return subscription;
}

void TableStore::write(ChangeOrigin origin, const std::function<void()>& statements)
{
    const auto run = [&] {
        // A write started inside another write's statements takes its own origin. It gives the
        // outer origin back afterwards, also when a statement throws, so later rows keep the right
        // origin.
        const std::optional<ChangeOrigin> outer = std::exchange(writing_, origin);
        try {
            statements();
        } catch (...) {
            writing_ = outer;
            throw;
        }
        writing_ = outer;
    };
    InTransaction(connection_, run);
}

void TableStore::rowWritten(RowWrite write, qint64 key)
{
    if (writing_)
        written_.push_back({*writing_, {key, write}});
}

void TableStore::transactionEnded(bool committed)
{
    if (written_.empty())
        return;
    std::vector<std::pair<ChangeOrigin, RowChange>> written;
    // The list is emptied before anyone is told, so a listener that writes again starts a fresh
    // list. On a rollback the rows are discarded without being told.
    written.swap(written_);
    if (!committed)
        return;
    for (const TableChange& change : ChangesOf(written))
        tell(change);
}

void TableStore::otherProgramChanged()
{
    tell({ChangeOrigin::OtherProgram, {}});
}

void TableStore::tell(const TableChange& change)
{
    // Subscriptions whose holders have let them go are pruned before telling.
    std::erase_if(listeners_, [](const std::weak_ptr<const TableListener>& listener) { return listener.expired(); });
    // A listener may subscribe or unsubscribe others while it hears.
    const std::vector<std::weak_ptr<const TableListener>> listeners = listeners_;
    for (const std::weak_ptr<const TableListener>& weak : listeners) {
        if (const TableSubscription listener = weak.lock())
            (*listener)(change);
    }
}
