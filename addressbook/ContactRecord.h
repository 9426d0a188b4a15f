#pragma once

#include "store/ContactStore.h"

#include <QDate>

#include <optional>

class TDataModule1;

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
