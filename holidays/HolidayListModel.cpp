#include "holidays/HolidayListModel.h"

#include "core/DateTime.h"
#include "core/HolidayOccurrence.h"
#include "core/SystemClock.h"
#include "database/Query.h"
#include "lang/uLanguages.h"
#include "platform/LocaleFormats.h"

namespace {

// 40 exceeds any day number, so the key orders by month, then by day; holidays on the same
// day come in the order they were entered.
const char* const HolidayListStatement[] = {
    "SELECT TDID, FirstDT, Title, ElapseInt, Comment",
    "FROM ToDo",
    "WHERE MesType = 2",
    "ORDER BY 40*Month(FirstDT) + Day(FirstDT), TDID",
};

HolidayRow HolidayRowOf(const Query& q)
{
    return {static_cast<qint32>(q.field(QStringLiteral("TDID")).asInteger()),
            q.field(QStringLiteral("FirstDT")).asDateTime(), q.field(QStringLiteral("Title")).asString(),
            static_cast<qint32>(q.field(QStringLiteral("ElapseInt")).asInteger()),
            q.field(QStringLiteral("Comment")).asString()};
}

const QString DateTitle = QStringLiteral("Date");
const QString TitleTitle = QStringLiteral("Title");

}  // namespace

HolidayListModel::HolidayListModel(QObject* parent) : ListGridModel({DateTitle, TitleTitle}, parent) {}

void HolidayListModel::retranslate()
{
    setTitles({GetLangMessageOr(QStringLiteral("HolidayListDate"), DateTitle),
               GetLangMessageOr(QStringLiteral("HolidayListTitle"), TitleTitle)});
}

void HolidayListModel::load(Database& db)
{
    // Ready before the rows are: a view asks for their texts as soon as it is told of them.
    keptDates_.clear();
    loadRows(db, HolidayListStatement, [&](const Query& q) {
        HolidayRow row = HolidayRowOf(q);
        if (const std::optional<std::optional<QDate>> date = KeptRuleDate(db, row.tdid); date && *date)
            keptDates_.insert(row.tdid, **date);
        return row;
    });
}

QVariant HolidayListModel::cell(const HolidayRow& row, int column) const
{
    switch (column) {
    case FirstDT: {
        const auto kept = keptDates_.constFind(row.tdid);
        return kept != keptDates_.constEnd() ? LocaleFormats::dayAndMonth(DateTime::fromDate(*kept))
                                             : LocaleFormats::dayAndMonth(ComingOccurrence(row.firstDT, SystemClock::nowDays()));
    }
    case Title: return row.title;
    default: return {};
    }
}
