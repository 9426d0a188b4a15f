#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <vector>

// An item's original (Origin::original) stored without the VTIMEZONE definitions it carries,
// which a database keeps once for all the items that name them, and made whole again: the
// same bytes as read.
namespace Formats {

struct OriginalApart {
    QByteArray rest;                // the original without its zones
    std::vector<QByteArray> zones;  // the zones taken out, in their order
};

// zones: the definitions the original carries, as a read gives them (ToDoItem::zones). None
// when it carries none, or when putting them back would not give the original exactly.
std::optional<OriginalApart> TakeZonesOut(const QByteArray& original, const std::vector<QByteArray>& zones);
// The zones go back before the first component of the rest, where a read puts them.
QByteArray PutZonesBack(QByteArrayView rest, const std::vector<QByteArray>& zones);

}  // namespace Formats
