#pragma once

#include "database/Database.h"
#include "store/ContactStore.h"
#include "store/TaskStore.h"

#include <memory>
#include <string_view>

class DatabaseWatch;

// The stores of the organizer's tables on one connection: the only writers of their rows. A
// change another program makes to the file reaches their listeners too, once watched.
class Stores final : public WriteObserver {
public:
    explicit Stores(Database& connection);
    ~Stores();
    Stores(const Stores&) = delete;
    Stores& operator=(const Stores&) = delete;

    TaskStore tasks;
    ContactStore contacts;

    // From now on the file's change notifications tell the listeners of every table when
    // another program has written it; the program's own writes cost one look at the file's
    // version.
    void watchFile();

private:
    void rowWritten(std::string_view table, RowWrite write, qint64 rowid) override;
    void transactionEnded(bool committed) override;
    void fileChanged();
    qint64 dataVersion();

    Database& connection_;
    std::unique_ptr<DatabaseWatch> watch_;
    // Changes only with other connections' commits; -1 until read.
    qint64 dataVersion_ = -1;
};
