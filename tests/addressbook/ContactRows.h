#pragma once

#include "data/uDataModule.h"
#include "database/Query.h"

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>

// Contacts written straight into AddressBook and read back column by column, for the tests
// of the address book's windows.
namespace ContactRows {

// The key of the contact added last.
inline qint32 LastKey(TDataModule1& dm)
{
    Query key(dm.connVO);
    key.add(QStringLiteral("SELECT Max(ABID) AS K FROM AddressBook"));
    key.open();
    return static_cast<qint32>(key.field(QStringLiteral("K")).asInteger());
}

// Inserts a row with the given columns (null for the others) and returns its key.
inline qint32 Insert(TDataModule1& dm, std::initializer_list<std::pair<const char*, QVariant>> columns)
{
    QStringList names, markers;
    for (const auto& column : columns) {
        names << (QString::fromLatin1(column.first) == QLatin1String("Group") ? QStringLiteral("[Group]")
                                                                               : QString::fromLatin1(column.first));
        markers << QStringLiteral(":") + QString::fromLatin1(column.first);
    }
    Query insert(dm.connVO);
    insert.add(QStringLiteral("INSERT INTO AddressBook (%1) VALUES (%2)").arg(names.join(u','), markers.join(u',')));
    for (const auto& column : columns) {
        const int type = column.second.typeId();
        insert.param(QString::fromLatin1(column.first))
            .setType(type == QMetaType::Int      ? ParamType::Integer
                     : type == QMetaType::Double ? ParamType::DateTime
                                                 : ParamType::Text)
            .setValue(column.second);
    }
    insert.execSQL();
    return LastKey(dm);
}

// A column of a contact as stored; an invalid QVariant for null.
inline QVariant Column(TDataModule1& dm, qint32 abid, const char* column)
{
    Query read(dm.connVO);
    read.add(QStringLiteral("SELECT * FROM AddressBook WHERE ABID = :ABID"));
    read.param(QStringLiteral("ABID")).setType(ParamType::Integer).setValue(abid);
    read.open();
    return read.eof() ? QVariant() : read.field(QString::fromLatin1(column)).value();
}

inline int Count(TDataModule1& dm)
{
    Query count(dm.connVO);
    count.add(QStringLiteral("SELECT Count(*) AS N FROM AddressBook"));
    count.open();
    return static_cast<int>(count.field(QStringLiteral("N")).asInteger());
}

// Changes since the connection was opened: a test sees whether anything was written.
inline int Changes(TDataModule1& dm)
{
    Query changes(dm.connVO);
    changes.add(QStringLiteral("SELECT total_changes() AS N"));
    changes.open();
    return static_cast<int>(changes.field(QStringLiteral("N")).asInteger());
}

}  // namespace ContactRows
