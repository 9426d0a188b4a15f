/*
 * Builds the holidays list window over a HolidayListModel and opens the one holiday editor from
 * it, either empty or filled from the selected row. Each model reset re-sizes the title column to
 * the row count, so the widths follow every reload.
 */
#include "holidays/uHolidaysList.h"

#include "core/Codes.h"
#include "holidays/uNewHoliday.h"
#include "windowkit/FormOwner.h"

#include <QTableView>

namespace {

// Title column width with at most one row; with two or more rows the narrower width below is used.
constexpr int TitleWidthSingle = 213;
constexpr int TitleWidthSeveral = 197;

}  // namespace

TfrmHolidayList::TfrmHolidayList(FormOwner& forms)
    : ListForm("frmHolidayList", forms.dataModule(), new HolidayListModel,
               {QStringLiteral("Edit holiday"), QStringLiteral("Add"), QStringLiteral("Delete")}, 8),
      forms_(forms)
{
    setWindowTitle(QStringLiteral("Holidays list"));
    setFixedSize(263, 438);
    move(80, 80);

    grToDoList->setColumnWidth(HolidayListModel::FirstDT, 42);
    connect(&model(), &QAbstractItemModel::modelReset, this, &TfrmHolidayList::dsHolidaysListDataChange);
    dsHolidaysListDataChange();
    setHelpContext(hcHolidays);
}

void TfrmHolidayList::dsHolidaysListDataChange()
{
    grToDoList->setColumnWidth(HolidayListModel::Title,
                               model().rowCount() <= 1 ? TitleWidthSingle : TitleWidthSeveral);
}

void TfrmHolidayList::LanguageChanged()
{
    model().retranslate();
}

void TfrmHolidayList::tbEditClick()
{
    const int row = currentRow();
    // No selection (-1) or a row past the model's end opens nothing.
    if (row >= 0 && row < model().rowCount())
        forms_.window<TfrmNewHoliday>().EditHoliday(model().rows()[row]);
}

void TfrmHolidayList::tbNewClick()
{
    forms_.window<TfrmNewHoliday>().OpenNewHoliday();
}
