/*
 * Keeps a vector of announcements as a five-column table: time, title, missed count, and two
 * answer cells whose texts come from the lookup function. Rows are appended with one insert
 * notification. They are removed either as one row in place or, for several ids, by a full model
 * reset. retranslate re-reads the two answer texts and tells views to repaint the headers and
 * those cells. Headers of the first three columns are looked up through HeaderKeys, indexed by
 * column; the answer columns have an empty header.
 */
#include "reminders/MissedRemindersModel.h"

#include "core/ShownText.h"
#include "reminders/TaskTimeText.h"

#include <algorithm>

namespace {

// A title longer than a row can show is cut, as everywhere else.
constexpr qsizetype ListedTitleLength = 200;

// The answer cells have no header of their own.
const char* const HeaderKeys[MissedRemindersModel::Done] = {"MissedListTime", "MissedListTitle", "MissedListCount"};

}  // namespace

MissedRemindersModel::MissedRemindersModel(std::function<QString(const QString&)> lookup, QObject* parent)
    : QAbstractTableModel(parent), lookup_(std::move(lookup))
{
    // Fills doneText_ and postponeText_ before any row exists, so data() has the answer texts from
    // the first append on; rows_ is empty here, so no dataChanged is emitted.
    retranslate();
}

void MissedRemindersModel::append(std::span<const Announcement> announcements)
{
    // Returns early on an empty span because beginInsertRows would otherwise get a last row of
    // first - 1, an invalid range.
    if (announcements.empty())
        return;
    const int first = rowCount();
    // New rows go at the end: with 3 rows listed and 2 appended, rows 3 to 4 are announced.
    beginInsertRows({}, first, first + static_cast<int>(announcements.size()) - 1);
    rows_.insert(rows_.end(), announcements.begin(), announcements.end());
    endInsertRows();
}

int MissedRemindersModel::rowOf(qint64 reminderId) const
{
    // A linear search that stops at the first match, so with duplicate ids only the first row's
    // index is returned.
    const auto found = std::find_if(rows_.begin(), rows_.end(),
                                    [reminderId](const Announcement& row) { return row.reminderId == reminderId; });
    return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
}

void MissedRemindersModel::remove(const QSet<qint64>& reminderIds)
{
    const auto answered = [&reminderIds](const Announcement& row) { return reminderIds.contains(row.reminderId); };
    // One row is taken out where it stands; many at once in one go, which the view takes faster.
    if (reminderIds.size() == 1) {
        // This single-id path removes only the first row carrying that id, and an id that is not
        // listed changes nothing; an empty set falls through to the reset below.
        const int row = rowOf(*reminderIds.begin());
        if (row < 0)
            return;
        beginRemoveRows({}, row, row);
        rows_.erase(rows_.begin() + row);
        endRemoveRows();
        return;
    }
    // The reset makes views drop their current and persistent indexes and re-read the whole model;
    // every row whose id is in the set goes.
    beginResetModel();
    std::erase_if(rows_, answered);
    endResetModel();
}

void MissedRemindersModel::retranslate()
{
    doneText_ = lookup_(QStringLiteral("MissedListDone"));
    postponeText_ = lookup_(QStringLiteral("MissedListPostpone"));
    // Headers are refreshed for every column, but dataChanged covers only Done through Postpone,
    // the cells whose texts come from lookup.
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    if (!rows_.empty())
        emit dataChanged(index(0, Done), index(rowCount() - 1, Postpone));
}

int MissedRemindersModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int MissedRemindersModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant MissedRemindersModel::data(const QModelIndex& index, int role) const
{
    // A row past the end gets an empty variant instead of reaching at(), whose vector::at would
    // throw out_of_range.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Announcement& row = at(index.row());
    if (role == Qt::ToolTipRole && index.column() == Title)
        return row.caption;
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Time:
        return TaskTimeText(row.task, false);
    case Title:
        return ShownText(row.task.Title, ListedTitleLength);
    case Missed:
        // A count of 1 shows an empty cell, so only repeated misses display a number, such as "3".
        return row.missed > 1 ? QString::number(row.missed) : QString();
    case Done:
        return doneText_;
    case Postpone:
        return postponeText_;
    default:
        return {};
    }
}

QVariant MissedRemindersModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    // HeaderKeys has Done (3) entries, so sections 0 to 2 are looked up and sections 3 and 4 get
    // an empty string.
    return section < Done ? lookup_(QString::fromLatin1(HeaderKeys[section])) : QString();
}
