#include "tasks/TaskListModel.h"

#include "core/Codes.h"
#include "database/Query.h"
#include "lang/PeriodCounts.h"
#include "lang/uLanguages.h"
#include "platform/LocaleFormats.h"

namespace {

// The counts and units come as numbers: the window words them in the current language.
const char* const TaskListStatement[] = {
    "SELECT TDID, ShowDT, Title, ElapseInt, ElapseType, PeriodInt, PeriodType",
    "FROM ToDo",
    "WHERE (MesType IN (0, 3, 10, 13)) AND (PeriodInt >= 0)",
    "ORDER BY ShowDT, TDID",
};

// The cycle text of a row whose PeriodInt is 0; the statement drops negative ones.
const QString OneTime = QStringLiteral("---");

struct Column {
    const char* key;
    const char* designText;
};
constexpr Column Columns[] = {
    {"TaskListDateTime", "Date - Time"},
    {"TaskListTitle", "Title"},
    {"TaskListActiveTime", "Active time"},
    {"TaskListCycle", "Cycle"},
};

// The same column list serves both title sets: designText returns the built-in text unchanged,
// while GetLangMessageOr receives the key and that text.
QStringList titles(QString (*lookup)(const QString&, const QString&))
{
    QStringList result;
    for (const Column& column : Columns)
        result.append(lookup(QString::fromLatin1(column.key), QString::fromLatin1(column.designText)));
    return result;
}

QString designText(const QString&, const QString& text)
{
    return text;
}

}  // namespace

// The language texts are not looked up here; retranslate sets them.
TaskListModel::TaskListModel(QObject* parent) : ListGridModel(titles(designText), parent) {}

void TaskListModel::retranslate()
{
    setTitles(titles(GetLangMessageOr));
}

void TaskListModel::load(Database& db)
{
    // One PeriodCounts serves every row of the load.
    const PeriodCounts counts;
    const auto rowOf = [&counts](const Query& q) {
        const auto number = [&q](const char* name) { return q.field(QString::fromLatin1(name)).asInteger(); };
        const qint64 periodInt = number("PeriodInt");
        // A row with PeriodInt 0 shows OneTime in its cycle column, while one with PeriodInt 3
        // gets counts.text(3, PeriodType).
        return TaskListRow{static_cast<qint32>(number("TDID")), q.field(QStringLiteral("ShowDT")).asDateTime(),
                           q.field(QStringLiteral("Title")).asString(),
                           counts.text(number("ElapseInt"), number("ElapseType")),
                           periodInt > 0 ? counts.text(periodInt, number("PeriodType")) : OneTime};
    };
    loadRows(db, TaskListStatement, rowOf);
}

QVariant TaskListModel::cell(const TaskListRow& row, int column) const
{
    switch (column) {
    // A task that never comes due (a to-do without a date) has no time to show.
    case ShowDT: return row.showDT >= NoNextShowDT ? QString() : LocaleFormats::shortDateLongTime(row.showDT);
    case Title: return row.title;
    case ActiveTime: return row.activeTime;
    case Cycle: return row.cycle;
    default: return {};
    }
}
