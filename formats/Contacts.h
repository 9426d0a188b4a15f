#pragma once

#include "formats/Limits.h"
#include "formats/Notice.h"
#include "formats/Rows.h"
#include "formats/VCard.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

// The address book's contacts as vCards: N, FN, BDAY, TEL (home, work, cell), ADR, EMAIL, URL,
// ICQ as IMPP, NOTE, the group as CATEGORIES and the photo embedded (JPEG or PNG, at most
// MaxPhotoBytes). A contact keeps its card as read; writing it out again changes only the
// properties whose fields were changed here.
namespace Formats {

struct ContactsRead {
    std::optional<Notice> error;  // the file cannot be read: none of it comes in
    bool cancelled = false;
    std::vector<ContactItem> items;  // row ids are 0
    std::vector<qint64> lines;
    std::vector<Notice> skipped;
    std::vector<Notice> notes;
};

ContactsRead ReadContacts(QByteArrayView text, const Progress& progress = {});

struct ContactsWritten {
    QByteArray text;
    // The UID each contact was written with (new ones for contacts that had none).
    std::vector<QString> uids;
};

// zone and now: the user's zone and the current time (day number), for REV.
ContactsWritten WriteContacts(const std::vector<ContactItem>& items, VCardVersion version, const QString& zone, double now);

}  // namespace Formats
