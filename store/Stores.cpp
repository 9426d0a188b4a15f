#include "store/Stores.h"

#include "database/Query.h"
#include "store/DatabaseWatch.h"

#include <QString>

namespace {

bool SameTable(std::string_view table, const char* name)
{
    return QLatin1String(table.data(), static_cast<qsizetype>(table.size()))
               .compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

}  // namespace

Stores::Stores(Database& connection) : tasks(connection), contacts(connection), connection_(connection)
{
    connection_.setWriteObserver(this);
}

Stores::~Stores()
{
    connection_.setWriteObserver(nullptr);
}

void Stores::rowWritten(std::string_view table, RowWrite write, qint64 rowid)
{
    if (SameTable(table, "ToDo"))
        tasks.rowWritten(write, rowid);
    else if (SameTable(table, "AddressBook"))
        contacts.rowWritten(write, rowid);
}

void Stores::transactionEnded(bool committed)
{
    tasks.transactionEnded(committed);
    contacts.transactionEnded(committed);
}

void Stores::watchFile()
{
    if (watch_)
        return;
    watch_ = std::make_unique<DatabaseWatch>(connection_.path(), [this] { fileChanged(); });
    try {
        dataVersion_ = dataVersion();
    } catch (const std::exception&) {
        // Read at the first notification then.
    }
}

// The program's own writes leave the connection's data version as it was: only another
// program's change is told. A version that cannot be read is told as a change, so the
// listeners look, and meet the failure themselves.
void Stores::fileChanged()
{
    try {
        const qint64 version = dataVersion();
        if (version == dataVersion_)
            return;
        dataVersion_ = version;
    } catch (const std::exception&) {
    }
    tasks.otherProgramChanged();
    contacts.otherProgramChanged();
}

qint64 Stores::dataVersion()
{
    Query query(connection_);
    query.add(QStringLiteral("PRAGMA data_version"));
    query.open();
    return query.field(QStringLiteral("data_version")).asInteger();
}
