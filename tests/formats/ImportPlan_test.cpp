/*
 * Feeds PlanImport with items read by ReadCalendar or ReadContacts and a map of stored items by
 * UID. It then checks the counts per kind, the rows queued for insert and update, and the skip
 * messages. KindOf is checked on raw bytes.
 */
#include "tests/formats/FormatFixtures.h"

#include "formats/ImportPlan.h"

#include "core/Codes.h"

using namespace Formats;
using namespace FormatFixtures;

namespace {

// Builds one VTODO with the same due time on each call; a null modified leaves out LAST-MODIFIED,
// so that item is compared by SEQUENCE alone.
QByteArray Todo(const char* uid, const char* sequence, const char* modified, const char* summary)
{
    return "BEGIN:VTODO\r\nUID:" + QByteArray(uid) + "\r\nSEQUENCE:" + sequence + "\r\n"
           + (modified ? "LAST-MODIFIED:" + QByteArray(modified) + "\r\n" : QByteArray()) + "SUMMARY:" + summary
           + "\r\nDUE:20240701T100000Z\r\nEND:VTODO\r\n";
}

}  // namespace

// Each item of the file is new, newer, the same or older than the row that has its UID: the
// plan inserts, updates (the row it replaces named) or leaves it, and counts by kind.
TEST(ImportPlan, ItemsAreKnownByUidAndVersion)
{
    const QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + Todo("new", "0", nullptr, "New") + Todo("seq", "3", nullptr, "Newer")
                            + Todo("mod", "1", "20240502T000000Z", "Modified later") + Todo("same", "1", "20240501T000000Z", "Same")
                            + Todo("old", "1", nullptr, "Older")
                            + "BEGIN:VEVENT\r\nUID:plan\r\nSUMMARY:Plan\r\nDTSTART:20240701T100000Z\r\nEND:VEVENT\r\n"
                            + "BEGIN:VEVENT\r\nUID:holiday\r\nSUMMARY:Holiday\r\nDTSTART;VALUE=DATE:20240701\r\nRRULE:FREQ=YEARLY\r\nEND:VEVENT\r\n"
                            + "END:VCALENDAR\r\n";
    // Each UID maps to a stored row id, sequence and last-modified stamp. seq has 2 against the
    // file's 3, so it updates; mod ties at 1 but its file stamp is a day later; same ties on both;
    // old has 2 against the file's 1.
    const KnownItems known = {
        {QStringLiteral("seq"), {11, 2, QStringLiteral("20240601T000000Z")}},
        {QStringLiteral("mod"), {12, 1, QStringLiteral("20240501T000000Z")}},
        {QStringLiteral("same"), {13, 1, QStringLiteral("20240501T000000Z")}},
        {QStringLiteral("old"), {14, 2, {}}},
        {QStringLiteral("holiday"), {15, 0, {}}},
    };
    const ImportPlan plan = PlanImport(ReadCalendar(text, Context()), known);
    EXPECT_EQ(plan.inserts, (KindCounts{1, 1, 0, 0}));
    EXPECT_EQ(plan.updates, (KindCounts{2, 0, 0, 0}));
    // old is skipped yet still counted as unchanged, beside same; the yearly all-day holiday has
    // no SEQUENCE, matches its stored 0 and lands in the third slot.
    EXPECT_EQ(plan.unchanged, (KindCounts{2, 0, 1, 0}));
    ASSERT_EQ(plan.toDoInserts.size(), 2u);
    EXPECT_EQ(plan.toDoInserts[0].row.title, QStringLiteral("New"));
    EXPECT_EQ(plan.toDoInserts[1].row.mesType, mtPlan);
    ASSERT_EQ(plan.toDoUpdates.size(), 2u);
    EXPECT_EQ(plan.toDoUpdates[0].row.id, 11);
    EXPECT_EQ(plan.toDoUpdates[1].row.id, 12);
    ASSERT_EQ(plan.skipped.size(), 1u);
    EXPECT_EQ(plan.skipped[0].key, QStringLiteral("SkipNewerHere"));
    EXPECT_EQ(plan.skipped[0].args, QStringList{QStringLiteral("Older")});
}

// The same for contacts, by UID and REV; the kind of a file is told by its first line.
TEST(ImportPlan, ContactsAndTheKindOfAFile)
{
    const QByteArray text = Lines({"BEGIN:VCARD", "VERSION:3.0", "UID:a", "FN:Anna", "REV:20240501T000000Z", "END:VCARD",
                                   "BEGIN:VCARD", "VERSION:3.0", "UID:b", "FN:Bob", "END:VCARD"});
    const ImportPlan plan = PlanImport(ReadContacts(text), {{QStringLiteral("a"), {7, 0, QStringLiteral("20240401T000000Z")}}});
    EXPECT_EQ(plan.inserts, (KindCounts{0, 0, 0, 1}));
    EXPECT_EQ(plan.updates, (KindCounts{0, 0, 0, 1}));
    ASSERT_EQ(plan.contactUpdates.size(), 1u);
    EXPECT_EQ(plan.contactUpdates[0].row.id, 7);

    // A byte-order mark and blank lines before the first line are passed over, and neither case
    // nor LF-only line ends matter.
    EXPECT_EQ(KindOf(QByteArray("\xEF\xBB\xBF\r\n\r\nBEGIN:VCALENDAR\r\n")), FileKind::Calendar);
    EXPECT_EQ(KindOf("begin:vcard\n"), FileKind::Contacts);
    EXPECT_EQ(KindOf("<html>"), FileKind::Unknown);
    EXPECT_EQ(KindOf(""), FileKind::Unknown);
}
