#pragma once

#include <QAbstractTableModel>
#include <QList>

#include <array>

class TDataModule1;

// The rows of the address book: the display name and key of every contact of the chosen
// groups, read once per refresh with the data module's qrContactList and kept in memory, so
// that the search and the moves between rows cost no query.
class ContactListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Row {
        QString name;
        qint32 abid;
    };
    // The values of Group1 to Group4: a group's code, or 0 for a group that is not listed.
    using GroupValues = std::array<qint64, 4>;

    using QAbstractTableModel::QAbstractTableModel;

    // Reads the list afresh. Names are ordered as people read them, ignoring letter case.
    void load(TDataModule1& dataModule, const GroupValues& groups);
    // Forgets the rows; the list counts as closed until the next load.
    void close();
    bool isOpen() const { return open_; }

    const QList<Row>& rows() const { return rows_; }
    // The key and name of a row; 0 and empty outside the list.
    qint32 abidAt(int row) const;
    QString nameAt(int row) const;
    // The first row whose name begins with the text, ignoring letter case; -1 when none does
    // or the text is empty.
    int rowStartingWith(const QString& text) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<Row> rows_;
    bool open_ = false;
};
