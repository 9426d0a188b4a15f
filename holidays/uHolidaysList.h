#pragma once

#include "holidays/HolidayListModel.h"
#include "windowkit/ListForm.h"

class FormOwner;

// The holidays list: every holiday by month and day, with Edit, Add and Delete.
class TfrmHolidayList : public ListForm {
    Q_OBJECT
public:
    explicit TfrmHolidayList(FormOwner& forms);

    void tbEditClick() override;
    void tbNewClick() override;

    HolidayListModel& model() const { return static_cast<HolidayListModel&>(listModel()); }

protected:
    void LanguageChanged() override;

private:
    void dsHolidaysListDataChange();

    FormOwner& forms_;
};
