#pragma once

#include "core/Codes.h"

#include <QDate>
#include <QString>

#include <optional>

class Database;
class TDataModule1;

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

// The items of the editor's group box, in their order; each shows the toolbar picture of its index.
enum GroupItem : int { giNotAssigned = 0, giFamily = 1, giJob = 2, giFriends = 3 };
// Any code other than family, job or friends reads as not assigned.
int GroupItemOfCode(qint64 code);
// No selection (-1) stores not assigned.
qint64 GroupCodeOfItem(int item);

// The birthday to store for the chosen day: none when it is today, which stands for "no birthday".
std::optional<QDate> BirthdayToStore(const QDate& chosen, const QDate& today);

// The contact of that key, read with the data module's qrPerson; nothing unless the key
// selects exactly one row.
std::optional<ContactRecord> LoadContact(TDataModule1& dataModule, qint32 abid);
// Inserts the contact (key 0) or updates it, every value given afresh: an empty name as a
// single blank, so that the list's name of the contact is never null; every other empty text,
// and a missing birthday, as null. Throws DatabaseError when the statement fails.
void SaveContact(TDataModule1& dataModule, const ContactRecord& contact);
void DeleteContact(Database& db, qint32 abid);
