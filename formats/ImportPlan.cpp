/*
 * Sorts items read from a calendar or contacts file against the stored ones, matched by UID. Each
 * item is judged by its sequence, then its last-modified time: new ones go to the insert list,
 * newer ones to the update list with the stored row id, equal and older ones are only counted,
 * older ones also getting a SkipNewerHere notice. KindOf tells the two file kinds apart by the
 * first non-blank content line.
 */
#include "formats/ImportPlan.h"

#include "formats/ContentLines.h"

#include "core/Codes.h"

namespace Formats {
namespace {

enum class Standing { New, Newer, Same, Older };

Standing StandingOf(const Origin& origin, const KnownItems& known, qint64& rowId)
{
    // rowId is written only for a known UID.
    const auto it = known.constFind(origin.uid);
    if (it == known.constEnd())
        return Standing::New;
    rowId = it->rowId;
    // The sequence decides before the time: stored 2 against read 1 is Older even if the read item
    // was modified later.
    if (origin.sequence != it->sequence)
        return origin.sequence > it->sequence ? Standing::Newer : Standing::Older;
    if (origin.lastModified != it->lastModified)
        return origin.lastModified > it->lastModified ? Standing::Newer : Standing::Older;
    return Standing::Same;
}

int& CountOf(KindCounts& counts, const ToDoRow& row)
{
    // The kind is mesType modulo mtCameDue; anything but mtPlan or mtHoliday counts as a task.
    switch (row.mesType % mtCameDue) {
    case mtPlan: return counts.plans;
    case mtHoliday: return counts.holidays;
    default: return counts.tasks;
    }
}

int& CountOf(KindCounts& counts, const ContactRow&)
{
    return counts.contacts;
}

QString NameOf(const ToDoRow& row, const Origin& origin)
{
    return row.title.isEmpty() ? origin.uid : row.title;
}

QString NameOf(const ContactRow& row, const Origin&)
{
    // Each part and the whole are trimmed, so a contact with only a last name gets no leading
    // space.
    return (row.firstName.trimmed() + u' ' + row.lastName.trimmed()).trimmed();
}

template <typename Item, typename Read>
void Plan(Read& read, const KnownItems& known, std::vector<Item>& inserts, std::vector<Item>& updates,
          ImportPlan& plan)
{
    plan.skipped = std::move(read.skipped);
    plan.notes = std::move(read.notes);
    for (std::size_t i = 0; i < read.items.size(); ++i) {
        Item item = std::move(read.items[i]);
        qint64 rowId = 0;
        switch (StandingOf(item.origin, known, rowId)) {
        case Standing::New:
            ++CountOf(plan.inserts, item.row);
            inserts.push_back(std::move(item));
            break;
        case Standing::Newer:
            ++CountOf(plan.updates, item.row);
            // Read items carry row id 0; the stored row's id makes this an update of that row.
            item.row.id = rowId;
            updates.push_back(std::move(item));
            break;
        case Standing::Same:
            ++CountOf(plan.unchanged, item.row);
            break;
        case Standing::Older:
            ++CountOf(plan.unchanged, item.row);
            // lines runs parallel to items, giving the file line where item i began.
            plan.skipped.push_back({QStringLiteral("SkipNewerHere"), read.lines[i], {NameOf(item.row, item.origin)}});
            break;
        }
    }
    // Stable, so notices on one line keep the order they were added in, the read's own first.
    std::stable_sort(plan.skipped.begin(), plan.skipped.end(), [](const Notice& a, const Notice& b) { return a.line < b.line; });
}

}  // namespace

FileKind KindOf(QByteArrayView text)
{
    LineReader lines(text.first(std::min<qsizetype>(text.size(), 64 * 1024)));
    ContentLine line;
    while (lines.next(line)) {
        const QByteArrayView content = line.text.trimmed();
        if (content.isEmpty())
            continue;
        // A byte order mark some programs write first.
        const QByteArrayView plain = content.startsWith("\xEF\xBB\xBF") ? content.sliced(3) : content;
        if (plain.compare("BEGIN:VCALENDAR", Qt::CaseInsensitive) == 0)
            return FileKind::Calendar;
        if (plain.compare("BEGIN:VCARD", Qt::CaseInsensitive) == 0)
            return FileKind::Contacts;
        // Only the first non-blank line counts; anything else there means Unknown.
        return FileKind::Unknown;
    }
    return FileKind::Unknown;
}

ImportPlan PlanImport(CalendarRead read, const KnownItems& known)
{
    ImportPlan plan;
    Plan(read, known, plan.toDoInserts, plan.toDoUpdates, plan);
    return plan;
}

ImportPlan PlanImport(ContactsRead read, const KnownItems& known)
{
    ImportPlan plan;
    Plan(read, known, plan.contactInserts, plan.contactUpdates, plan);
    return plan;
}

}  // namespace Formats
