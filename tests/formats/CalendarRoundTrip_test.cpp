#include "tests/formats/FormatFixtures.h"

#include "formats/ImportPlan.h"

#include "core/Codes.h"

#include <QRandomGenerator>
#include <QSet>
#include <QUuid>

using namespace Formats;
using namespace FormatFixtures;

namespace {

const QStringList Titles = {
    QStringLiteral("Zahnarzt; Termin, 10 Uhr \\ \"bitte\": pünktlich"),
    QStringLiteral("День рождения"),
    QStringLiteral("会議の準備 🎉"),
    QStringLiteral("עברית ועוד"),
    QString(10000, QChar(u'x')) + QStringLiteral("ü"),
    QString(),
};

// A time on the whole millisecond, as the table holds them.
double RandomTime(QRandomGenerator& random, int fromYear, int toYear)
{
    const QDate date = QDate(fromYear, 1, 1).addDays(random.bounded(QDate(fromYear, 1, 1).daysTo(QDate(toYear, 12, 31))));
    return DateTime::encode(date, QTime::fromMSecsSinceStartOfDay(random.bounded(86400) * 1000 + (random.bounded(4) == 0 ? random.bounded(1000) : 0)));
}

ToDoRow RandomRow(QRandomGenerator& random, double systemStart)
{
    ToDoRow row;
    row.title = Titles.at(random.bounded(Titles.size()));
    row.comment = random.bounded(2) ? QStringLiteral("Zeile 1\nZeile 2; mit, allem\n\nЁ") : QString();
    switch (random.bounded(4)) {
    case 0: {  // a task at an exact time, one-time or repeating, waiting, postponed or come due
        row.mesType = mtTask;
        row.firstDT = RandomTime(random, 1601, 2999);
        const bool repeats = random.bounded(2);
        row.periodInt = repeats ? 1 + random.bounded(random.bounded(2) ? 30 : 32767) : 0;
        row.periodType = repeats || random.bounded(3) == 0 ? static_cast<qint32>(1 + random.bounded(6)) : qint32{0};
        row.showDT = random.bounded(2) ? *row.firstDT : RandomTime(random, 1601, 2999);
        if (!repeats && random.bounded(2))
            row.mesType += mtCameDue;
        row.elapseInt = random.bounded(500);
        row.elapseType = 1 + random.bounded(3);
        break;
    }
    case 1: {  // after system start, in minutes or hours as the editor stores them
        row.mesType = mtAfterStart + (random.bounded(3) == 0 ? qint64{mtCameDue} : 0);
        const int count = 1 + random.bounded(600);
        row.firstDT = random.bounded(2) ? count / 24.0 : count / 24.0 / 60.0;
        row.showDT = systemStart + *row.firstDT + (random.bounded(2) ? 0.0 : 0.25);
        if (row.mesType == mtAfterStart && random.bounded(2)) {
            row.periodInt = 1 + random.bounded(100);
            row.periodType = 1 + random.bounded(6);
        }
        row.elapseInt = 1 + random.bounded(60);
        row.elapseType = 1 + random.bounded(3);
        break;
    }
    case 2: {  // a holiday, timed by the engine or never timed yet
        row.mesType = mtHoliday;
        row.firstDT = DateTime::fromDate(DateTime::toDate(RandomTime(random, 1601, 2024)));
        row.showDT = random.bounded(2) ? 0.0 : *row.firstDT + 365 - random.bounded(10);
        row.periodInt = 1;
        row.periodType = ptYears;
        row.elapseInt = random.bounded(30);
        row.elapseType = ptDays;
        if (row.comment.isNull())
            row.comment = QStringLiteral("");
        break;
    }
    default: {  // a plan over its half-hour slots
        row.mesType = mtPlan;
        const int slot = random.bounded(48);
        // The schedule counts slots forward from a day number, which matches the stored form from
        // 1900 on.
        row.showDT = DateTime::fromDate(DateTime::toDate(RandomTime(random, 1900, 2999))) + DateTime::wholeSecondsOfDay(slot * 1800);
        row.elapseInt = 1 + random.bounded(48 - slot);
        row.comment.clear();
        break;
    }
    }
    return row;
}

// Rows written out and read back, in order.
std::vector<ToDoRow> ThroughAFile(const std::vector<ToDoItem>& items, const CalendarContext& context)
{
    const CalendarWritten written = WriteCalendar(items, context);
    EXPECT_TRUE(written.skipped.empty());
    const CalendarRead read = ReadCalendar(written.text, context);
    EXPECT_FALSE(read.error) << (read.error ? qPrintable(EnglishText(*read.error)) : "");
    EXPECT_TRUE(read.skipped.empty()) << (read.skipped.empty() ? "" : qPrintable(EnglishText(read.skipped.front())));
    std::vector<ToDoRow> rows;
    for (const ToDoItem& item : read.items)
        rows.push_back(item.row);
    return rows;
}

}  // namespace

// Every kind of row, random repeats and active times, far dates, long and non-Latin texts:
// exported and imported, each comes back as it was.
TEST(CalendarRoundTrip, EveryKindOfRowComesBackEqual)
{
    QRandomGenerator random(24);
    const CalendarContext context = Context();
    std::vector<ToDoItem> items;
    for (int i = 0; i < 400; ++i)
        items.push_back({RandomRow(random, context.systemStart), {}});
    // The far ends of what the file can hold.
    items.push_back({ToDoRow{0, mtTask, At(1601, 1, 1, 0, 0, 1), At(1601, 1, 1, 0, 0, 1), QStringLiteral("early"), {}, 0, 0, 1, 2}, {}});
    items.push_back({ToDoRow{0, mtTask, At(2999, 12, 31, 23, 59, 59), At(2999, 12, 31, 23, 59, 59), QStringLiteral("late"), {}, 2, ptYears, 1, 3}, {}});

    const std::vector<ToDoRow> rows = ThroughAFile(items, context);
    ASSERT_EQ(rows.size(), items.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i], items[i].row) << i << ": " << Described(items[i].row) << "\n   read " << Described(rows[i]);
    }
}

// Rows made here get a UID when written; with those kept, importing the file again finds every
// row and changes nothing.
TEST(CalendarRoundTrip, ImportingTheExportAgainChangesNothing)
{
    QRandomGenerator random(7);
    const CalendarContext context = Context();
    std::vector<ToDoItem> items;
    for (int i = 0; i < 40; ++i)
        items.push_back({RandomRow(random, context.systemStart), {}});
    const CalendarWritten written = WriteCalendar(items, context);
    ASSERT_EQ(written.uids.size(), items.size());
    KnownItems known;
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_FALSE(written.uids[i].isEmpty());
        known.insert(written.uids[i], KnownItem{static_cast<qint64>(i + 1), 0, {}});
    }
    EXPECT_EQ(QSet<QString>(written.uids.begin(), written.uids.end()).size(), static_cast<qsizetype>(items.size()));

    const ImportPlan plan = PlanImport(ReadCalendar(written.text, context), known);
    EXPECT_TRUE(plan.writesNothing());
    EXPECT_EQ(plan.unchanged.total(), static_cast<int>(items.size()));
    EXPECT_TRUE(plan.skipped.empty());
}

// libical's times end with the year 3000: a row beyond it is left out of the file, and said so.
TEST(CalendarRoundTrip, RowBeyondTheYear3000IsLeftOutAndNamed)
{
    const std::vector<ToDoItem> items = {
        {ToDoRow{0, mtTask, At(3001, 1, 1, 9), At(3001, 1, 1, 9), QStringLiteral("Too far"), {}, 0, 0, 1, ptHours}, {}},
        {ToDoRow{0, mtTask, At(2030, 1, 1, 9), At(2030, 1, 1, 9), QStringLiteral("Near"), {}, 0, 0, 1, ptHours}, {}},
    };
    const CalendarWritten written = WriteCalendar(items, Context());
    ASSERT_EQ(written.skipped.size(), 1u);
    EXPECT_EQ(written.skipped.front().key, QStringLiteral("SkipFarDate"));
    EXPECT_EQ(written.skipped.front().args.value(0), QStringLiteral("Too far"));
    const CalendarRead read = ReadCalendar(written.text, Context());
    ASSERT_EQ(read.items.size(), 1u);
    EXPECT_EQ(read.items.front().row.title, QStringLiteral("Near"));
}

// A UID made here is a random (version 4) UUID, another each time.
TEST(NewUid, EachIsARandomUuidOfItsOwn)
{
    constexpr int Count = 1000;
    QSet<QString> seen;
    for (int i = 0; i < Count; ++i) {
        const QString uid = NewUid();
        ASSERT_TRUE(uid.endsWith(QStringLiteral("@larkspur"))) << uid.toStdString();
        const QUuid uuid(QStringView(uid).chopped(9));
        EXPECT_EQ(uuid.version(), QUuid::Random) << uid.toStdString();
        EXPECT_EQ(uuid.variant(), QUuid::DCE) << uid.toStdString();
        seen.insert(uid);
    }
    EXPECT_EQ(seen.size(), Count);
}
