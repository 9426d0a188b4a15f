#include "addressbook/ContactRecord.h"

#include "core/DateTime.h"
#include "data/uDataModule.h"
#include "database/Query.h"

namespace {

const QString EmptyName = QStringLiteral(" ");

void setTextOrNull(Query& query, const char* name, const QString& text)
{
    QueryParameter& parameter = query.param(QString::fromLatin1(name));
    if (text.isEmpty())
        parameter.setNull();
    else
        parameter.setValue(text);
}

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
    if (!chosen.isValid() || chosen == today)
        return std::nullopt;
    return chosen;
}

std::optional<ContactRecord> LoadContact(TDataModule1& dataModule, qint32 abid)
{
    Query& query = dataModule.qrPerson;
    query.close();
    query.param(QStringLiteral("PersonID")).setValue(abid);
    query.open();
    std::optional<ContactRecord> contact;
    if (!query.eof()) {
        contact = readContact(query, abid);
        query.next();
        if (!query.eof())
            contact.reset();
    }
    query.close();
    return contact;
}

void SaveContact(TDataModule1& dataModule, const ContactRecord& contact)
{
    Query& query = contact.abid != 0 ? dataModule.qrUpdContact : dataModule.qrInsContact;
    if (contact.abid != 0)
        query.param(QStringLiteral("PersonID")).setValue(contact.abid);
    query.param(QStringLiteral("LastName")).setValue(contact.lastName.isEmpty() ? EmptyName : contact.lastName);
    query.param(QStringLiteral("FirstName")).setValue(contact.firstName.isEmpty() ? EmptyName : contact.firstName);
    setTextOrNull(query, "Photo", contact.photo);
    if (contact.birthday)
        query.param(QStringLiteral("Birthday")).setValue(DateTime::fromDate(*contact.birthday));
    else
        query.param(QStringLiteral("Birthday")).setNull();
    setTextOrNull(query, "HomePhone", contact.homePhone);
    setTextOrNull(query, "JobPhone", contact.jobPhone);
    setTextOrNull(query, "MobilePhone", contact.mobilePhone);
    setTextOrNull(query, "Address", contact.address);
    setTextOrNull(query, "Mail", contact.mail);
    setTextOrNull(query, "ICQ", contact.icq);
    setTextOrNull(query, "Web_site", contact.webSite);
    setTextOrNull(query, "Comment", contact.comment);
    query.param(QStringLiteral("Group")).setValue(contact.group);
    query.execSQL();
}

void DeleteContact(Database& db, qint32 abid)
{
    Query query(db);
    query.add(QStringLiteral("DELETE FROM AddressBook"));
    query.add(QStringLiteral("WHERE ABID = :ABID"));
    query.param(QStringLiteral("ABID")).setType(ParamType::Integer).setValue(abid);
    query.execSQL();
}
