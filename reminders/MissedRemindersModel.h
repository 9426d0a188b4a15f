#pragma once

#include "data/Announcement.h"

#include <QAbstractTableModel>
#include <QSet>

#include <span>

#include <functional>

// The rows of the missed reminders' list: one announcement each, with its time, title and the
// occurrences missed, and a Done and a Postpone cell to answer it by.
class MissedRemindersModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Time, Title, Missed, Done, Postpone, ColumnCount };

    // lookup gives the texts of the headers and the answer cells by message key.
    explicit MissedRemindersModel(std::function<QString(const QString&)> lookup, QObject* parent = nullptr);

    void append(std::span<const Announcement> announcements);
    // The row of the announcement's record; -1 when it is not listed.
    int rowOf(qint64 reminderId) const;
    // The rows of these records go, the others keep their order.
    void remove(const QSet<qint64>& reminderIds);
    const Announcement& at(int row) const { return rows_.at(static_cast<size_t>(row)); }
    const Announcements& announcements() const { return rows_; }
    // The header and cell texts are looked up again.
    void retranslate();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::function<QString(const QString&)> lookup_;
    Announcements rows_;
    QString doneText_;
    QString postponeText_;
};
