/*
 * Writes the AddressBook table: it saves a contact as an insert or an update, and it deletes a
 * contact by key. The constructor builds the insert and update statements once and declares their
 * parameter types. SaveContact fills one of those statements and runs it through the inherited
 * write, so the commit tells the table's listeners with the given origin. DeleteContact builds its
 * own statement on each call.
 */
#include "store/ContactStore.h"

#include "core/DateTime.h"
#include "database/Database.h"

namespace {

const QString EmptyName = QStringLiteral(" ");

// Birthday is a date-time, Comment a long text, Group an integer, every other column a text.
void declareContactParameters(Query& query)
{
    // Both statements use the same parameter names, so one declaration keeps their types alike.
    // PersonID is used only by the update, so it is declared separately.
    for (const char* name : {"LastName", "FirstName", "Photo", "HomePhone", "JobPhone", "MobilePhone", "Address",
                             "Mail", "ICQ", "Web_site"})
        query.param(QString::fromLatin1(name)).setType(ParamType::Text);
    query.param(QStringLiteral("Birthday")).setType(ParamType::DateTime);
    query.param(QStringLiteral("Comment")).setType(ParamType::LongText);
    query.param(QStringLiteral("Group")).setType(ParamType::Integer);
}

void setTextOrNull(Query& query, const char* name, const QString& text)
{
    QueryParameter& parameter = query.param(QString::fromLatin1(name));
    if (text.isEmpty())
        parameter.setNull();
    else
        parameter.setValue(text);
}

}  // namespace

ContactStore::ContactStore(Database& connection)
    : TableStore(connection), qrInsContact(connection), qrUpdContact(connection)
{
    // Group is an SQL keyword, so the column name is bracketed; the parameter name :Group needs no
    // brackets.
    qrInsContact.add(QStringLiteral("INSERT INTO AddressBook (LastName, FirstName, Photo, Birthday, HomePhone, "
                                    "JobPhone, MobilePhone, Address, Mail, ICQ, Web_site, Comment, [Group])"));
    qrInsContact.add(QStringLiteral("VALUES (:LastName, :FirstName, :Photo, :Birthday, :HomePhone, :JobPhone, "
                                    ":MobilePhone, :Address, :Mail, :ICQ, :Web_site, :Comment, :Group)"));
    declareContactParameters(qrInsContact);

    qrUpdContact.add(QStringLiteral("UPDATE AddressBook"));
    qrUpdContact.add(QStringLiteral(
        "SET LastName = :LastName, FirstName = :FirstName, Photo = :Photo, Birthday = :Birthday, "
        "HomePhone = :HomePhone, JobPhone = :JobPhone, MobilePhone = :MobilePhone, Address = :Address, "
        "Mail = :Mail, ICQ = :ICQ, Web_site = :Web_site, Comment = :Comment, [Group] = :Group"));
    qrUpdContact.add(QStringLiteral("WHERE ABID = :PersonID"));
    declareContactParameters(qrUpdContact);
    qrUpdContact.param(QStringLiteral("PersonID")).setType(ParamType::Integer);
}

qint32 ContactStore::SaveContact(const ContactRecord& contact, ChangeOrigin origin)
{
    qint32 key = contact.abid;
    write(origin, [&] {
        // The two statements are kept between calls, so each save gives every parameter a value or
        // null. Nothing an earlier contact set may be left behind.
        Query& query = contact.abid != 0 ? qrUpdContact : qrInsContact;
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
        // The new key is read right after the insert, inside the same write, before any other
        // statement runs. For example, a new contact stored as row 57 returns 57. An update
        // returns the given key unchanged.
        if (contact.abid == 0)
            key = static_cast<qint32>(connection_.lastInsertRowId());
    });
    return key;
}

void ContactStore::DeleteContact(qint32 abid, ChangeOrigin origin)
{
    write(origin, [&] {
        Query query(connection_);
        query.add(QStringLiteral("DELETE FROM AddressBook"));
        // A key that matches no row deletes nothing.
        query.add(QStringLiteral("WHERE ABID = :ABID"));
        query.param(QStringLiteral("ABID")).setType(ParamType::Integer).setValue(abid);
        query.execSQL();
    });
}
