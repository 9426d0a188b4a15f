#include "data/uDataModule.h"

#include "core/ProgramFolder.h"
#include "data/SchemaUpgrade.h"

TDataModule1::TDataModule1(QObject* parent)
    : QObject(parent),
      qrContactList(connVO),
      qrPerson(connVO),
      MessageLookup([](const QString& key) { return key; })
{
    // A name another program left NULL does not blank the other one: the display name is the
    // first name, two blanks and the last name, trimmed, whichever of them is there.
    qrContactList.add(QStringLiteral("SELECT TRIM(COALESCE(FirstName, '') || '  ' || COALESCE(LastName, '')) AS ContactName, ABID"));
    qrContactList.add(QStringLiteral("FROM AddressBook"));
    qrContactList.add(QStringLiteral("WHERE AddressBook.[Group] in (:Group1, :Group2, :Group3, :Group4)"));
    qrContactList.add(QStringLiteral("ORDER BY 1 "));
    for (const char* name : {"Group1", "Group2", "Group3", "Group4"})
        qrContactList.param(QString::fromLatin1(name)).setType(ParamType::Integer).setValue(0);

    qrPerson.add(QStringLiteral("SELECT AddressBook.*"));
    qrPerson.add(QStringLiteral("FROM AddressBook"));
    qrPerson.add(QStringLiteral("WHERE AddressBook.ABID=:PersonID"));
    qrPerson.param(QStringLiteral("PersonID")).setType(ParamType::Integer);

    tasksChanged_ = stores.tasks.listen([this](const TableChange&) { TasksChanged(); });
    // A contact's birthday saved, changed or deleted, here or by another program.
    contactsChanged_ = stores.contacts.listen([this](const TableChange&) { BirthdaysChanged(); });
    DataModuleCreate();
}

TDataModule1::~TDataModule1() = default;

void TDataModule1::DataModuleCreate()
{
    NextShowDT = NoNextShowDT;
    connVO.close();
    // A file made for an earlier program gets the tables this one uses when it opens.
    connVO.setOnOpen(UpgradeSchema);
    // Not opened here: the first statement opens it.
    connVO.setPath(ProgramFolder::filePath(QStringLiteral("Ls.lsb")));
}
