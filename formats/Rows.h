#pragma once

#include "core/Codes.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <utility>
#include <vector>

// The organizer's rows as plain values, column by column, with date-times as the day numbers
// the database stores (local wall-clock time of the user's zone).
namespace Formats {

// One row of ToDo: a task at an exact time (MesType 0, come due 10), a task after system start
// (3, 13), a plan (1) or a holiday (2).
struct ToDoRow {
    qint64 id = 0;  // TDID; 0 for a row that is not in the table yet
    qint64 mesType = 0;
    std::optional<double> firstDT;  // plans write none
    double showDT = 0.0;
    QString title;
    QString comment;
    qint32 periodInt = 0;
    qint32 periodType = 0;
    qint32 elapseInt = 0;
    qint32 elapseType = 0;

    bool operator==(const ToDoRow&) const = default;
};

// One row of AddressBook; the picture travels as its bytes (JPEG or PNG), not as the path the
// table keeps: where a picture is stored is the program's choice, never a file's.
struct ContactRow {
    qint64 id = 0;  // ABID; 0 for a row that is not in the table yet
    QString lastName;
    QString firstName;
    std::optional<double> birthday;
    QString homePhone;
    QString jobPhone;
    QString mobilePhone;
    QString address;
    QString mail;
    QString icq;
    QString webSite;
    QString comment;
    qint32 group = cgNotAssigned;
    QByteArray photo;

    bool operator==(const ContactRow&) const = default;
};

// What a row keeps that it cannot show: the name the item is known by outside, its version,
// and the item exactly as it was read, so that writing it out again changes only what was
// changed here.
struct Origin {
    QString uid;
    qint32 sequence = 0;
    // UTC in the basic form 20240131T093000Z; empty when unknown. The store stamps it when the
    // user changes the row, so that a later export reads as newer.
    QString lastModified;
    // The item as read: one VCALENDAR with its time zones, or one VCARD. Empty for a row made
    // here that never came from outside.
    QByteArray original;
    // The row as it was mapped from original (EncodeReadAs); what differs from it now is what
    // the user changed here.
    QByteArray readAs;
    // The item rings at times the row cannot express (several alarms, an alarm of a plan, a
    // rule of its own): the engine takes them from NextRingAfter and the row's own timing does
    // not announce it.
    bool ringsFromKept = false;

    bool operator==(const Origin&) const = default;
};

// The next ring of an item that rings from what it keeps, found from the item as it was read:
// the first ring after `after`, none when it rings no more.
struct FoundRing {
    double after = 0.0;
    std::optional<double> at;
};

struct ToDoItem {
    ToDoItem() = default;
    ToDoItem(ToDoRow read, Origin kept) : row(std::move(read)), origin(std::move(kept)) {}

    ToDoRow row;
    Origin origin;
    // Set by a read, so that saving the item need not read its original again.
    std::optional<FoundRing> nextRing;
    // Set by a read: the VTIMEZONE definitions the original carries, in its order (the items of
    // a file share them), so that what keeps the item can keep each zone once.
    std::vector<QByteArray> zones;
};

struct ContactItem {
    ContactRow row;
    Origin origin;
};

}  // namespace Formats
