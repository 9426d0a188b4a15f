#include "transfer/uExport.h"

#include "core/Codes.h"
#include "core/DateTime.h"
#include "core/SystemClock.h"
#include "lang/uLanguages.h"
#include "windowkit/Components.h"
#include "windowkit/DateTimeFields.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// These are the client area's size in pixels. The widths and button positions below are derived
// from them.
constexpr int ClientWidth = 300;
constexpr int ClientHeight = 190;

}  // namespace

TfrmExport::TfrmExport() : Form("frmExport")
{
    setWindowTitle(QStringLiteral("Export"));
    setFixedSize(ClientWidth, ClientHeight);
    gbKinds = CreateComponent<QGroupBox>(this, "gbKinds", {8, 6, ClientWidth - 16, 138});
    gbKinds->setTitle(QStringLiteral("Write to the calendar file"));
    cbTasks = CreateComponent<QCheckBox>(gbKinds, "cbTasks", {10, 22, 260, 20});
    cbTasks->setText(QStringLiteral("Tasks"));
    cbPlans = CreateComponent<QCheckBox>(gbKinds, "cbPlans", {10, 46, 260, 20});
    cbPlans->setText(QStringLiteral("Plans"));
    lbFrom = CreateComponent<QLabel>(gbKinds, "lbFrom", {30, 72, 40, 20});
    lbFrom->setText(QStringLiteral("from"));
    dtFrom = CreateComponent<DateField>(gbKinds, "dtFrom", {72, 70, 100, 23});
    lbUntil = CreateComponent<QLabel>(gbKinds, "lbUntil", {30, 96, 40, 20});
    lbUntil->setText(QStringLiteral("until"));
    dtUntil = CreateComponent<DateField>(gbKinds, "dtUntil", {72, 94, 100, 23});
    cbHolidays = CreateComponent<QCheckBox>(gbKinds, "cbHolidays", {10, 118, 260, 18});
    cbHolidays->setText(QStringLiteral("Holidays"));
    // Each box is checked before it is connected, so the initial checks do not call kindsChanged.
    // Everything starts enabled anyway.
    for (QCheckBox* box : {cbTasks, cbPlans, cbHolidays}) {
        box->setChecked(true);
        connect(box, &QCheckBox::toggled, this, &TfrmExport::kindsChanged);
    }
    // A year back and a year ahead: what a phone or another calendar wants of a schedule.
    const QDate today = SystemClock::now().date();
    dtFrom->setDate(today.addYears(-1));
    dtUntil->setDate(today.addYears(1));

    // The buttons sit against the right edge: Export spans x 92 to 192 and Cancel spans x 196 to
    // 292, which leaves 8 pixels of margin on a width of 300.
    btnExport = CreateComponent<QPushButton>(this, "btnExport", {ClientWidth - 208, 154, 100, 25});
    btnExport->setText(QStringLiteral("Export…"));
    btnCancel = CreateComponent<QPushButton>(this, "btnCancel", {ClientWidth - 104, 154, 96, 25});
    btnCancel->setText(QStringLiteral("Cancel"));
    connect(btnExport, &QPushButton::clicked, this, &QDialog::accept);
    // Cancel ends the dialog as Rejected, so the caller stops without asking for a file.
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    setDialogButtons(btnExport, btnCancel);
    setHelpContext(hcFiles);
    centreOnScreen();
    // The language files address components by their names, so the translation runs after every
    // component has been created.
    TranslateForm(this);
}

StoredRows::ToDoSelection TfrmExport::selection() const
{
    StoredRows::ToDoSelection chosen;
    chosen.tasks = cbTasks->isChecked();
    chosen.plans = cbPlans->isChecked();
    chosen.holidays = cbHolidays->isChecked();
    chosen.plansFrom = DateTime::fromDate(dtFrom->date());
    // The until date is moved on by a day. For a last day D, the end is the midnight that starts
    // D+1, so plans on D are included.
    chosen.plansUntil = DateTime::fromDate(dtUntil->date().addDays(1));
    return chosen;
}

void TfrmExport::kindsChanged()
{
    // The date range applies only to plans.
    for (QWidget* range : std::initializer_list<QWidget*>{lbFrom, dtFrom, lbUntil, dtUntil})
        range->setEnabled(cbPlans->isChecked());
    btnExport->setEnabled(cbTasks->isChecked() || cbPlans->isChecked() || cbHolidays->isChecked());
}
