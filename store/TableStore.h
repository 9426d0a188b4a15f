#pragma once

#include "store/TableChange.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Database;

// The one writer of a table: its statements run in a transaction, and once that has been
// committed every listener hears which rows changed and by whom. Writes that do not go through
// the store are not told.
class TableStore {
public:
    TableStore(const TableStore&) = delete;
    TableStore& operator=(const TableStore&) = delete;

    // Listeners hear in the order they subscribed. A listener handles its own failures: the
    // rows stay written whatever it does.
    [[nodiscard]] TableSubscription listen(TableListener listener);

protected:
    explicit TableStore(Database& connection);
    ~TableStore() = default;

    // Runs the statements of one write: inside the transaction open on the connection, whose
    // commit then tells the listeners, or in a transaction of their own.
    void write(ChangeOrigin origin, const std::function<void()>& statements);

    // A row written by the write under way; the connection's write observer tells the others.
    void rowWritten(RowWrite write, qint64 key);

    Database& connection_;

private:
    friend class Stores;

    void transactionEnded(bool committed);
    void otherProgramChanged();
    void tell(const TableChange& change);

    // The origin of the write under way; none outside the store's writes.
    std::optional<ChangeOrigin> writing_;
    // The rows written in the open transaction, in order.
    std::vector<std::pair<ChangeOrigin, RowChange>> written_;
    std::vector<std::weak_ptr<const TableListener>> listeners_;
};
