#include "exchange/StoredRows.h"

#include "exchange/ReceivedPhotos.h"

#include "core/Codes.h"
#include "core/DateTime.h"
#include "database/Database.h"
#include "database/Query.h"

namespace {

// The address book stores an empty name as one blank, so that the list never shows null.
QString NameOf(const QueryField& field)
{
    const QString name = field.asString();
    // Only a name that is exactly one blank becomes empty; two blanks, or a blank around other
    // text, are returned as stored.
    return name == QStringLiteral(" ") ? QString() : name;
}

std::vector<qint64> Keys(Query& query, const QString& column)
{
    std::vector<qint64> keys;
    // The query is opened here, so callers only prepare its text and parameters; an empty result
    // gives an empty vector.
    for (query.open(); !query.eof(); query.next())
        keys.push_back(query.field(column).asInteger());
    return keys;
}

}  // namespace

namespace StoredRows {

std::optional<Formats::ToDoRow> ToDo(Database& connection, qint64 tdid)
{
    Query query(connection);
    query.add(QStringLiteral("SELECT * FROM ToDo WHERE TDID = :TDID"));
    query.param(QStringLiteral("TDID")).setType(ParamType::Integer).setValue(tdid);
    query.open();
    // When no row has that TDID the result is none, not a row of defaults.
    if (query.eof())
        return std::nullopt;
    Formats::ToDoRow row;
    row.id = tdid;
    row.mesType = query.field(QStringLiteral("MesType")).asInteger();
    // A null FirstDT leaves firstDT as none instead of reading it as a zero time.
    if (const QueryField first = query.field(QStringLiteral("FirstDT")); !first.isNull())
        row.firstDT = first.asDateTime();
    row.showDT = query.field(QStringLiteral("ShowDT")).asDateTime();
    row.title = query.field(QStringLiteral("Title")).asString();
    row.comment = query.field(QStringLiteral("Comment")).asString();
    // The stored integers are narrowed by a plain cast into the row's qint32 fields.
    row.periodInt = static_cast<qint32>(query.field(QStringLiteral("PeriodInt")).asInteger());
    row.periodType = static_cast<qint32>(query.field(QStringLiteral("PeriodType")).asInteger());
    row.elapseInt = static_cast<qint32>(query.field(QStringLiteral("ElapseInt")).asInteger());
    row.elapseType = static_cast<qint32>(query.field(QStringLiteral("ElapseType")).asInteger());
    return row;
}

std::optional<Formats::ContactRow> Contact(Database& connection, qint64 abid)
{
    Query query(connection);
    query.add(QStringLiteral("SELECT * FROM AddressBook WHERE ABID = :ABID"));
    query.param(QStringLiteral("ABID")).setType(ParamType::Integer).setValue(abid);
    query.open();
    if (query.eof())
        return std::nullopt;
    Formats::ContactRow row;
    row.id = abid;
    // Both names pass through NameOf, so a stored single blank reads as an empty name.
    row.lastName = NameOf(query.field(QStringLiteral("LastName")));
    row.firstName = NameOf(query.field(QStringLiteral("FirstName")));
    // A null Birthday leaves birthday as none.
    if (const QueryField birthday = query.field(QStringLiteral("Birthday")); !birthday.isNull())
        row.birthday = birthday.asDateTime();
    row.homePhone = query.field(QStringLiteral("HomePhone")).asString();
    row.jobPhone = query.field(QStringLiteral("JobPhone")).asString();
    row.mobilePhone = query.field(QStringLiteral("MobilePhone")).asString();
    row.address = query.field(QStringLiteral("Address")).asString();
    row.mail = query.field(QStringLiteral("Mail")).asString();
    row.icq = query.field(QStringLiteral("ICQ")).asString();
    row.webSite = query.field(QStringLiteral("Web_site")).asString();
    row.comment = query.field(QStringLiteral("Comment")).asString();
    row.group = static_cast<qint32>(query.field(QStringLiteral("Group")).asInteger());
    // The Photo column's text is handed to ReceivedPhotos::Read, and what that returns is the
    // photo the row carries.
    row.photo = ReceivedPhotos::Read(query.field(QStringLiteral("Photo")).asString());
    return row;
}

std::vector<qint64> ToDoKeys(Database& connection, const ToDoSelection& selection)
{
    // Each selected kind adds one parenthesized condition, and they are joined with OR; for
    // example, tasks and holidays give WHERE (MesType % … IN (…)) OR (MesType = …).
    QStringList kinds;
    if (selection.tasks)
        kinds << QStringLiteral("(MesType % %1 IN (%2, %3))").arg(mtCameDue).arg(mtTask).arg(mtAfterStart);
    if (selection.holidays)
        kinds << QStringLiteral("(MesType = %1)").arg(mtHoliday);
    if (selection.plans)
        kinds << QStringLiteral("(MesType = %1 AND ShowDT >= :PlansFrom AND ShowDT < :PlansUntil)").arg(mtPlan);
    // With nothing selected, no query runs and the list is empty.
    if (kinds.isEmpty())
        return {};
    Query query(connection);
    query.add(QStringLiteral("SELECT TDID FROM ToDo WHERE ") + kinds.join(QStringLiteral(" OR ")));
    query.add(QStringLiteral("ORDER BY TDID"));
    // The two parameters appear only in the plans condition, so they are bound only when that
    // condition was added.
    if (selection.plans) {
        // A missing bound becomes a day number far beyond any stored time, which leaves that side
        // of the range open.
        query.param(QStringLiteral("PlansFrom")).setType(ParamType::DateTime).setValue(selection.plansFrom.value_or(-1e9));
        query.param(QStringLiteral("PlansUntil")).setType(ParamType::DateTime).setValue(selection.plansUntil.value_or(1e9));
    }
    return Keys(query, QStringLiteral("TDID"));
}

std::vector<qint64> ContactKeys(Database& connection)
{
    Query query(connection);
    query.add(QStringLiteral("SELECT ABID FROM AddressBook ORDER BY ABID"));
    return Keys(query, QStringLiteral("ABID"));
}

}  // namespace StoredRows
