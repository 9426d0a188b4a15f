#pragma once

#include "formats/Rows.h"

#include <QtGlobal>

#include <optional>
#include <vector>

class Database;

// The rows of ToDo and AddressBook as the format library takes them: a plan's missing FirstDT
// as none, the blank the address book stores for an empty name as empty, a contact's picture as
// its bytes.
namespace StoredRows {

std::optional<Formats::ToDoRow> ToDo(Database& connection, qint64 tdid);
std::optional<Formats::ContactRow> Contact(Database& connection, qint64 abid);

// The keys of the rows of the kinds asked for: tasks (at a time or after the start, due or
// come due), holidays, and plans that start within [plansFrom, plansUntil) when given.
struct ToDoSelection {
    bool tasks = false;
    bool plans = false;
    bool holidays = false;
    std::optional<double> plansFrom;
    std::optional<double> plansUntil;
};
std::vector<qint64> ToDoKeys(Database& connection, const ToDoSelection& selection);
std::vector<qint64> ContactKeys(Database& connection);

}  // namespace StoredRows
