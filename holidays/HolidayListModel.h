#pragma once

#include "holidays/HolidayRow.h"
#include "windowkit/ListGridModel.h"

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
};
