#pragma once

#include "holidays/HolidayRow.h"
#include "windowkit/ListGridModel.h"

#include <QDate>
#include <QHash>

// The rows of the holidays list: every holiday by month and day, whatever year it was saved in.
class HolidayListModel : public ListGridModel<HolidayRow> {
public:
    enum Column { FirstDT, Title };

    explicit HolidayListModel(QObject* parent = nullptr);

    // Column titles in the current language.
    void retranslate();

    void load(Database& db) override;

protected:
    QVariant cell(const HolidayRow& row, int column) const override;

private:
    // The coming dates of the holidays that keep an imported rule, by key.
    QHash<qint32, QDate> keptDates_;
};
