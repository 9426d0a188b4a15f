#pragma once

#include "exchange/StoredRows.h"

#include "formats/Notice.h"
#include "formats/VCard.h"

#include <QByteArray>
#include <QString>

#include <vector>

class ItemBridge;

// The organizer's rows written out as one calendar or contacts file, each row merged with what
// it kept of the item it was read from. A row made here gets its UID now and keeps it, so that
// importing the file again finds the row instead of duplicating it.
namespace FileExport {

struct Written {
    QByteArray text;
    int items = 0;
    std::vector<Formats::Notice> skipped;
};

Written Calendar(ItemBridge& bridge, const StoredRows::ToDoSelection& selection);
Written Contacts(ItemBridge& bridge, const std::vector<qint64>& abids,
                 Formats::VCardVersion version = Formats::VCardVersion::V40);

// Writes the whole text or nothing (the old file stays as it was); the system's reason when it
// cannot.
std::optional<QString> Save(const QString& path, const QByteArray& text);

}  // namespace FileExport
