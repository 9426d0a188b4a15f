#pragma once

#include "formats/Rows.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The row as it was mapped from an item when the item was read (Origin::readAs): what differs
// from it now is what the user changed here. A contact's picture is kept as its digest only.
namespace Formats {

QByteArray EncodeReadAs(const ToDoRow& row);
QByteArray EncodeReadAs(const ContactRow& row);
std::optional<ToDoRow> DecodeToDoReadAs(QByteArrayView text);
// The photo field holds the digest of the picture (PhotoDigest), not its bytes.
std::optional<ContactRow> DecodeContactReadAs(QByteArrayView text);
QByteArray PhotoDigest(const QByteArray& photo);

}  // namespace Formats
