#pragma once

#include "core/Codes.h"
#include "database/Query.h"
#include "store/TableStore.h"

#include <QDate>
#include <QString>

#include <optional>

// One contact of the address book as the editor and the viewer use it; a null text reads as
// an empty one.
struct ContactRecord {
    qint32 abid = 0;  // 0: a new contact
    QString firstName;
    QString lastName;
    QString photo;  // the picture file's path as stored, empty for none
    std::optional<QDate> birthday;
    QString homePhone;
    QString jobPhone;
    QString mobilePhone;
    QString address;
    QString mail;
    QString icq;
    QString webSite;
    QString comment;
    qint64 group = cgNotAssigned;  // as stored; null reads as 0
};

// The one writer of AddressBook, with the address book's insert and update statements.
class ContactStore final : public TableStore {
public:
    explicit ContactStore(Database& connection);

    // Inserts the contact (key 0) or updates it, every value given afresh: an empty name as a
    // single blank, so that the list's name of the contact is never null; every other empty
    // text, and a missing birthday, as null. The row's key. Throws DatabaseError when the
    // statement fails.
    qint32 SaveContact(const ContactRecord& contact, ChangeOrigin origin);
    void DeleteContact(qint32 abid, ChangeOrigin origin);

private:
    Query qrInsContact;
    Query qrUpdContact;
};
