/*
 * Keeps the contact rows read with qrContactList in memory and serves them to a one-column table
 * view. load binds the four group values, reads the name and ABID of each row, and reorders the
 * rows with a case-insensitive collator. It then swaps them in between beginResetModel and
 * endResetModel, so a view never sees a half-filled list. close empties the rows and clears the
 * open flag. The lookups by row number answer 0, an empty string or -1 outside the list.
 */
#include "addressbook/ContactListModel.h"

#include "data/uDataModule.h"

#include <QCollator>

#include <algorithm>
#include <vector>

namespace {

// The query's parameter names, matched by index to GroupValues; load indexes this array with
// positions 0 to 3 of that four-entry array.
const char* const GroupParameters[] = {"Group1", "Group2", "Group3", "Group4"};

// SQLite orders text by its bytes, which puts "anna" after "Zoe" and "Özil" after both.
void sortAsPeopleRead(QList<ContactListModel::Row>& rows)
{
    // A default-constructed collator follows the default locale, so the order matches the user's
    // language rather than the bytes SQLite compares.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Each name's sort key is computed once, not at every comparison. The row's original index
    // rides along so that the rows can be moved after only the keys are sorted.
    std::vector<std::pair<QCollatorSortKey, qsizetype>> keys;
    keys.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        keys.emplace_back(collator.sortKey(rows[i].name), i);
    // The sort is stable, so names that collate as equal, such as "anna" and "Anna", keep the
    // order the query returned them in.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    QList<ContactListModel::Row> sorted;
    sorted.reserve(rows.size());
    for (const auto& key : keys)
        sorted.append(std::move(rows[key.second]));
    rows = std::move(sorted);
}

}  // namespace

void ContactListModel::load(TDataModule1& dataModule, const GroupValues& groups)
{
    Query& query = dataModule.qrContactList;
    // The query is closed before its parameters are rebound, so a read left open elsewhere cannot
    // keep old values.
    query.close();
    for (std::size_t i = 0; i < groups.size(); ++i)
        query.param(QString::fromLatin1(GroupParameters[i])).setValue(groups[i]);
    QList<Row> rows;
    // The rows are appended in query order; sortAsPeopleRead reorders them afterwards.
    for (query.open(); !query.eof(); query.next()) {
        rows.append({query.field(QStringLiteral("ContactName")).asString(),
                     static_cast<qint32>(query.field(QStringLiteral("ABID")).asInteger())});
    }
    // The query holds nothing between refreshes; the rows live only in the model.
    query.close();
    // Sorting happens before beginResetModel, so the view is told of the reset only once the new
    // list is complete.
    sortAsPeopleRead(rows);
    beginResetModel();
    rows_ = std::move(rows);
    open_ = true;
    endResetModel();
}

void ContactListModel::close()
{
    beginResetModel();
    rows_.clear();
    open_ = false;
    endResetModel();
}

qint32 ContactListModel::abidAt(int row) const
{
    // Any row out of range, such as the -1 an empty grid gives, yields key 0.
    return row >= 0 && row < rows_.size() ? rows_[row].abid : 0;
}

QString ContactListModel::nameAt(int row) const
{
    return row >= 0 && row < rows_.size() ? rows_[row].name : QString();
}

int ContactListModel::rowStartingWith(const QString& text) const
{
    if (text.isEmpty())
        return -1;
    // The scan runs in the collated order, so the first match is also the first name as people
    // read them. For example, "an" against Andreas and Anna returns the row of Andreas.
    const auto found = std::find_if(rows_.cbegin(), rows_.cend(),
                                    [&text](const Row& row) { return row.name.startsWith(text, Qt::CaseInsensitive); });
    return found == rows_.cend() ? -1 : static_cast<int>(found - rows_.cbegin());
}

int ContactListModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows, and a valid parent has none.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ContactListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant ContactListModel::data(const QModelIndex& index, int role) const
{
    // Only the display role carries the name; any other role, an invalid index or a row past the
    // end gets an empty variant.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_.size())
        return {};
    return rows_[index.row()].name;
}
