#pragma once

#include "formats/Calendar.h"
#include "formats/Contacts.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <vector>

// What an import will do, told to the user before anything is written: so many tasks, plans,
// holidays and contacts come in or are updated, so many are unchanged, these are skipped and
// why. Items are known by their UID; an item of the file updates its row only when it is newer
// (a higher SEQUENCE, or the same with a later LAST-MODIFIED or REV), so that importing the
// same file again changes nothing and duplicates nothing.
namespace Formats {

enum class FileKind { Unknown, Calendar, Contacts };
// By the file's first content line.
FileKind KindOf(QByteArrayView text);

// A row that came from outside (or was written out) before, by its UID.
struct KnownItem {
    qint64 rowId = 0;
    qint32 sequence = 0;
    QString lastModified;
};
using KnownItems = QHash<QString, KnownItem>;

struct KindCounts {
    int tasks = 0;
    int plans = 0;
    int holidays = 0;
    int contacts = 0;

    int total() const { return tasks + plans + holidays + contacts; }
    bool operator==(const KindCounts&) const = default;
};

struct ImportPlan {
    std::vector<ToDoItem> toDoInserts;
    std::vector<ToDoItem> toDoUpdates;  // row.id: the row each replaces
    std::vector<ContactItem> contactInserts;
    std::vector<ContactItem> contactUpdates;
    KindCounts inserts;
    KindCounts updates;
    KindCounts unchanged;
    std::vector<Notice> skipped;
    std::vector<Notice> notes;

    bool writesNothing() const { return inserts.total() == 0 && updates.total() == 0; }
};

// Takes the items read, which are many.
ImportPlan PlanImport(CalendarRead read, const KnownItems& known);
ImportPlan PlanImport(ContactsRead read, const KnownItems& known);

}  // namespace Formats
