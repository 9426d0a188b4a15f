#pragma once

#include "database/Database.h"

#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

// Who changed the rows: what a listener needs to tell a user's edit from the engine moving a
// due time, and both from a change it can only learn happened.
enum class ChangeOrigin {
    // The user, in a window.
    User,
    // The reminder engine: a scan's or an answer's new ShowDT or MesType.
    Retiming,
    // Another program wrote the file; which rows is not known.
    OtherProgram,
    // A calendar or contact file the user imported.
    Import,
    // Synchronisation with a calendar server wrote what the server holds.
    Synchronisation,
};

struct RowChange {
    qint64 key;
    RowWrite write;
};

// What one committed write of a table changed, told to the table's listeners after the commit.
struct TableChange {
    ChangeOrigin origin;
    // In the order first written; empty when the origin is another program.
    std::vector<RowChange> rows;

    // Any row may have changed.
    bool rowsUnknown() const { return origin == ChangeOrigin::OtherProgram; }
};

using TableListener = std::function<void(const TableChange&)>;
// A listener hears the changes for as long as its subscription is kept.
using TableSubscription = std::shared_ptr<const TableListener>;
