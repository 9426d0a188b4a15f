#pragma once

#include "exchange/StoredRows.h"
#include "windowkit/Form.h"

class DateField;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

// The choice of what goes into a calendar file: tasks, plans (those that start within the days
// given) and holidays. Made for one export.
class TfrmExport : public Form {
    Q_OBJECT
public:
    TfrmExport();

    // What is chosen; plans until the end of the last day.
    StoredRows::ToDoSelection selection() const;

    QGroupBox* gbKinds;
    QCheckBox* cbTasks;
    QCheckBox* cbPlans;
    QLabel* lbFrom;
    DateField* dtFrom;
    QLabel* lbUntil;
    DateField* dtUntil;
    QCheckBox* cbHolidays;
    QPushButton* btnExport;
    QPushButton* btnCancel;

private:
    void kindsChanged();
};
