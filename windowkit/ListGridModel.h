#pragma once

#include "database/Query.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include <utility>

class Database;

// The rows of a list grid of keyed rows, as a list window reads and empties them.
class KeyedRowsModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Reads the whole result afresh.
    virtual void load(Database& db) = 0;
    virtual void clear() = 0;
    // The key of a row, 0 outside the result.
    virtual qint32 tdidAt(int row) const = 0;
};

// The rows of a list grid: the whole result of the list's statement, read afresh at each load.
// A Row carries the key of its ToDo row as `tdid`; the columns are given by their titles.
template <typename Row>
class ListGridModel : public KeyedRowsModel {
public:
    ListGridModel(QStringList columnTitles, QObject* parent) : KeyedRowsModel(parent), titles_(std::move(columnTitles))
    {
    }

    void clear() override { setRows({}); }

    const QList<Row>& rows() const { return rows_; }
    qint32 tdidAt(int row) const override { return row >= 0 && row < rows_.size() ? rows_[row].tdid : 0; }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(titles_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_.size())
            return {};
        return cell(rows_[index.row()], index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        return section >= 0 && section < titles_.size() ? QVariant(titles_[section]) : QVariant();
    }

protected:
    // The text a column shows for a row.
    virtual QVariant cell(const Row& row, int column) const = 0;

    void setTitles(QStringList titles)
    {
        titles_ = std::move(titles);
        emit headerDataChanged(Qt::Horizontal, 0, static_cast<int>(titles_.size()) - 1);
    }

    // Runs the statement, given line by line, and takes every row rowOf reads from it.
    template <std::size_t Lines, typename RowOf>
    void loadRows(Database& db, const char* const (&statement)[Lines], const RowOf& rowOf)
    {
        Query q(db);
        for (const char* line : statement)
            q.add(QString::fromLatin1(line));
        QList<Row> rows;
        for (q.open(); !q.eof(); q.next())
            rows.append(rowOf(q));
        setRows(std::move(rows));
    }

private:
    void setRows(QList<Row> rows)
    {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }

    QStringList titles_;
    QList<Row> rows_;
};
