/*
 * Moves contacts between the database and ContactRecord, and maps stored group codes to the items
 * of the editor's group box. LoadContact binds the key to qrPerson and reads a row through
 * readContact. It discards the result when a second row follows, and closes the query in every
 * case. BirthdayToStore turns the date chosen in the editor back into an optional birthday.
 */
#include "addressbook/ContactRecord.h"

#include "core/DateTime.h"
#include "data/uDataModule.h"
#include "database/Query.h"

namespace {

// Column names are Latin-1 literals, so fromLatin1 converts them exactly.
QString text(const Query& query, const char* column)
{
    return query.field(QString::fromLatin1(column)).asString();
}

ContactRecord readContact(const Query& query, qint32 abid)
{
    ContactRecord contact;
    contact.abid = abid;
    contact.firstName = text(query, "FirstName");
    contact.lastName = text(query, "LastName");
    contact.photo = text(query, "Photo");
    // A null Birthday leaves the optional empty instead of storing a date.
    const QueryField birthday = query.field(QStringLiteral("Birthday"));
    if (!birthday.isNull())
        contact.birthday = DateTime::toDate(birthday.asDateTime());
    contact.homePhone = text(query, "HomePhone");
    contact.jobPhone = text(query, "JobPhone");
    contact.mobilePhone = text(query, "MobilePhone");
    contact.address = text(query, "Address");
    contact.mail = text(query, "Mail");
    contact.icq = text(query, "ICQ");
    contact.webSite = text(query, "Web_site");
    contact.comment = text(query, "Comment");
    // The raw group code is kept; GroupItemOfCode maps it to a box item only when the editor shows
    // it.
    contact.group = query.field(QStringLiteral("Group")).asInteger();
    return contact;
}

}  // namespace

int GroupItemOfCode(qint64 code)
{
    switch (code) {
    case cgFamily: return giFamily;
    case cgJob: return giJob;
    case cgFriends: return giFriends;
    default: return giNotAssigned;
    }
}

qint64 GroupCodeOfItem(int item)
{
    switch (item) {
    case giFamily: return cgFamily;
    case giJob: return cgJob;
    case giFriends: return cgFriends;
    default: return cgNotAssigned;
    }
}

std::optional<QDate> BirthdayToStore(const QDate& chosen, const QDate& today)
{
    // An invalid date or today's date means no birthday. For example, if today is chosen, nothing
    // is stored; any other valid day is kept as chosen.
    if (!chosen.isValid() || chosen == today)
        return std::nullopt;
    return chosen;
}

std::optional<ContactRecord> LoadContact(TDataModule1& dataModule, qint32 abid)
{
    Query& query = dataModule.qrPerson;
    query.close();
    // The key is bound while the query is closed, before open runs.
    query.param(QStringLiteral("PersonID")).setValue(abid);
    query.open();
    std::optional<ContactRecord> contact;
    if (!query.eof()) {
        contact = readContact(query, abid);
        // A second row means the key is not unique, so the contact already read is dropped and the
        // caller gets nothing.
        query.next();
        if (!query.eof())
            contact.reset();
    }
    // The query is closed on every path, found or not.
    query.close();
    return contact;
}
