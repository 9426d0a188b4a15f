// Opening the address book on 10 000 contacts and one search keystroke in it, beside the bare
// list statement in SQLite on the same data.
#include "addressbook/ContactListModel.h"
#include "addressbook/uAddressBook.h"
#include "app/Forms.h"
#include "bench/RatioReporter.h"
#include "core/ProgramFolder.h"
#include "data/uDataModule.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int Contacts = 10000;

const char* const BareStatement = "SELECT TRIM(FirstName || '  ' || LastName) AS ContactName, ABID FROM AddressBook "
                                  "WHERE AddressBook.[Group] in (1, 2, 3, 4) ORDER BY 1";

// A program folder whose address book holds Contacts contacts of all four groups, with names
// in no particular order and of both letter cases, and the address book window on it.
class AddressBookFolder {
public:
    AddressBookFolder()
    {
        const QString database = dir_.filePath(QStringLiteral("Ls.lsb"));
        QFile::copy(QStringLiteral(LARKSPUR_FIXTURE_DB), database);
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
        ProgramFolder::setExecutablePathForTests(dir_.filePath(QStringLiteral("L_Organizer")));
        dataModule_ = std::make_unique<TDataModule1>();
        const QByteArray fill =
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO AddressBook (FirstName, LastName, Mail, [Group]) "
                           "SELECT CASE i % 3 WHEN 0 THEN 'anna' WHEN 1 THEN 'Bert' ELSE 'Maria' END "
                           "|| ((i * 7919) % 10007), 'Name' || i, 'contact' || i || '@example.org', 1 + i % 4 FROM n")
                .arg(Contacts)
                .toUtf8();
        sqlite3_exec(dataModule_->connVO.handle(), fill.constData(), nullptr, nullptr, nullptr);
        forms_ = std::make_unique<Forms>(*dataModule_);
    }
    ~AddressBookFolder()
    {
        forms_.reset();
        dataModule_.reset();
        ProgramFolder::setExecutablePathForTests({});
    }

    TfrmAddressBook& book() { return forms_->window<TfrmAddressBook>(); }
    sqlite3* handle() { return dataModule_->connVO.handle(); }

private:
    QTemporaryDir dir_;
    std::unique_ptr<TDataModule1> dataModule_;
    std::unique_ptr<Forms> forms_;
};

// Made in main, after the application object, and gone before it.
std::unique_ptr<AddressBookFolder> data;

AddressBookFolder& folder()
{
    return *data;
}

void BM_AddressBookOpen(benchmark::State& state)
{
    TfrmAddressBook& book = folder().book();
    for (auto _ : state) {
        book.show();
        benchmark::DoNotOptimize(book.currentRow());
        state.PauseTiming();
        book.hide();
        state.ResumeTiming();
    }
    book.show();
    state.counters["rows"] = book.model().rowCount();
    book.hide();
}
BENCHMARK(BM_AddressBookOpen)->Unit(benchmark::kMicrosecond);

// The worst keystrokes: a name near the end of the list, then a text no name begins with.
void BM_AddressBookSearchKeystroke(benchmark::State& state)
{
    TfrmAddressBook& book = folder().book();
    book.show();
    const QString texts[] = {QStringLiteral("maria9"), QStringLiteral("maria9x")};
    int keystroke = 0;
    for (auto _ : state) {
        book.edSearch->setText(texts[keystroke++ % 2]);
        benchmark::DoNotOptimize(book.currentRow());
    }
    state.counters["rows"] = book.model().rowCount();
    book.hide();
}
BENCHMARK(BM_AddressBookSearchKeystroke)->Unit(benchmark::kMicrosecond);

void BM_Floor_ContactListStatement(benchmark::State& state)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(folder().handle(), BareStatement, -1, &stmt, nullptr);
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 0));
            benchmark::DoNotOptimize(sqlite3_column_int(stmt, 1));
            ++rows;
        }
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_Floor_ContactListStatement)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    data = std::make_unique<AddressBookFolder>();
    // A keystroke is far cheaper than the statement, so that pair reads the other way round:
    // what one query per keystroke would cost in keystrokes searched in memory.
    RatioReporter reporter({{"BM_AddressBookOpen", "BM_Floor_ContactListStatement"},
                            {"BM_Floor_ContactListStatement", "BM_AddressBookSearchKeystroke"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    data.reset();
    return 0;
}
