#pragma once

#include "formats/ImportPlan.h"
#include "formats/Limits.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

class ItemBridge;

// A calendar or contacts file imported in two steps: read and planned against the rows known by
// their UIDs (what the user is shown and confirms), then written in one transaction through the
// stores, as an import. Importing the same file again plans nothing to write.
namespace FileImport {

struct Prepared {
    Formats::FileKind kind = Formats::FileKind::Unknown;
    // The file cannot be read: none of it comes in.
    std::optional<Formats::Notice> error;
    bool cancelled = false;
    Formats::ImportPlan plan;
};

// progress hears the bytes read so far and may cancel.
Prepared Prepare(const QString& path, ItemBridge& bridge, const Formats::Progress& progress = {});
Prepared PrepareText(QByteArrayView text, ItemBridge& bridge, const Formats::Progress& progress = {});

// Writes what the plan brings in. progress hears the items written of all and may cancel: then
// nothing is written and the answer is false. Throws DatabaseError when the database refuses,
// with nothing written.
bool Apply(const Formats::ImportPlan& plan, ItemBridge& bridge, const Formats::Progress& progress = {});

}  // namespace FileImport
