/*
 * Builds the read-only contact viewer: a photo frame, two borderless label/value tables drawn by
 * their own cell painter, a hidden read-only text box for a comment row, and an OK button that
 * only closes. ViewContact places the window beside the anchor widget inside the available screen
 * area, titles it and shows it, then fill loads the contact by key. fill shows or empties the
 * photo, moves the upper table to suit, and hands the sheet's upper and lower rows to showRows.
 * showRows writes a label and a fitted value per row, and lays the text box over the cells a
 * spanning row claims.
 */
#include "addressbook/uViewPerson.h"

#include "addressbook/ContactPhoto.h"
#include "addressbook/ContactRecord.h"
#include "addressbook/ContactSheet.h"
#include "addressbook/PhotoFrame.h"
#include "addressbook/ViewerPlacement.h"
#include "windowkit/FormOwner.h"
#include "core/Codes.h"
#include "lang/uLanguages.h"
#include "platform/Screen.h"
#include "windowkit/Components.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {

// The cell painter fills with TableColor and the tables' style sheets use the same grey by number,
// so changing one without the other leaves two shades.
const QColor TableColor(232, 232, 232);
const QColor LabelColor(0, 64, 0);
const QColor RowLineColor(208, 208, 208);
// Used as both minimum and default row height, so no style can make rows taller than 17 pixels.
constexpr int RowHeight = 17;
constexpr int LabelColumnWidth = 92;
constexpr int PhotoWidth = 68;
// placeUpperTable reuses LowerLeft and the lower table's width, so without a photo both tables
// start at x 8 and their columns line up.
constexpr int LowerLeft = 8;
constexpr int LowerWidth = 276;

// sgPersonInfoDrawCell: labels bold in green, values in black, each at the cell's left + 2
// and top + 2 and cut with an ellipsis where the cell ends, with a line under every row.
class PersonInfoCellPainter : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // save and restore keep this cell's pen and font from reaching the next cell. The whole cell
    // is filled with the table grey and its bottom pixel row gets the dividing line. Text is
    // elided to the cell width less 4, e.g. a 107-pixel value cell leaves 103 pixels.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        painter->fillRect(option.rect, TableColor);
        painter->setPen(RowLineColor);
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        const bool label = index.column() == 0;
        QFont font = option.font;
        font.setBold(label);
        painter->setFont(font);
        painter->setPen(label ? LabelColor : QColor(Qt::black));
        const QRect text = option.rect.adjusted(2, 2, -2, 0);
        const QString shown = painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, text.width());
        painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
        painter->restore();
    }
};

// Makes a fixed-size, non-editable, non-focusable display table with no headers, grid or scroll
// bars. Only the label column's width is set here; the value column's width is set by the caller.
QTableWidget* infoTable(QWidget* form, const char* name, int rows, const QRect& geometry)
{
    auto* table = CreateComponent<QTableWidget>(form, name, geometry);
    table->setRowCount(rows);
    table->setColumnCount(2);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    // The minimum goes first so the 17-pixel default is not raised to a larger minimum.
    table->verticalHeader()->setMinimumSectionSize(RowHeight);
    table->verticalHeader()->setDefaultSectionSize(RowHeight);
    table->setShowGrid(false);
    table->setFrameShape(QFrame::NoFrame);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Clicks select nothing; the table only shows.
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setItemDelegate(new PersonInfoCellPainter(table));
    QFont font = table->font();
    font.setPointSize(8);
    table->setFont(font);
    // The selector names this one table, so the rule does not reach the other table or the comment
    // box.
    table->setStyleSheet(QStringLiteral("QTableView#%1 { border: none; background-color: rgb(232, 232, 232); }")
                             .arg(QString::fromLatin1(name)));
    table->setColumnWidth(0, LabelColumnWidth);
    return table;
}

// The value, or the first of its shorter forms that fits the cell's width.
QString fitting(const ContactSheet::Row& row, const QFontMetrics& metrics, int width)
{
    // Tries the full value and then each shorter form in order, e.g. at width 103 a 140-pixel
    // value and shorter forms of 110 and 90 pixels give the 90-pixel one.
    for (const QString& text : QStringList(row.value) + row.shorter) {
        if (metrics.horizontalAdvance(text) <= width)
            return text;
    }
    // When nothing fits, the last shorter form is kept (or the value when there are none), and the
    // painter elides it.
    return row.shorter.isEmpty() ? row.value : row.shorter.last();
}

}  // namespace

// The window is 293 by 387 and cannot be resized, so every table and column width below is a fixed
// pixel figure.
TfrmViewPerson::TfrmViewPerson(FormOwner& forms) : Form("frmViewPerson"), forms_(forms)
{
    setFixedSize(293, 387);
    setWindowTitle(QStringLiteral("View person"));

    const PhotoFrame photo = CreatePhotoFrame(this, {6, 8, 69, 90});
    plPhoto = photo.plPhoto;
    imgPhoto = photo.imgPhoto;
    plPhoto->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // At x 81 the upper table starts just right of the photo frame (6 + 69 = 75).
    sgPersonInfo = infoTable(this, "sgPersonInfo", ContactSheet::UpperRows, {81, 6, 201, 115});
    sgPersonInfoBottom = infoTable(this, "sgPersonInfoBottom", ContactSheet::LowerRows, {LowerLeft, 120, LowerWidth, 211});
    // 92 + 181 = 273 fits the 276-pixel lower table, the same value width the upper table gets
    // when there is no photo.
    sgPersonInfoBottom->setColumnWidth(1, 181);
    // Created with an empty rectangle and hidden; only showRows gives it a place.
    memComment = CreateComponent<QPlainTextEdit>(this, "memComment", {});
    memComment->setReadOnly(true);
    memComment->setFrameShape(QFrame::NoFrame);
    memComment->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memComment->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memComment->setFont(sgPersonInfo->font());
    memComment->setStyleSheet(QStringLiteral("QPlainTextEdit#memComment { background-color: rgb(232, 232, 232); }"));
    memComment->hide();

    BitBtn1 = CreateComponent<QPushButton>(this, "BitBtn1", {212, 356, 73, 23});
    BitBtn1->setText(QStringLiteral("OK"));
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmViewPerson::BitBtn1Click);
    setDialogButtons(BitBtn1, nullptr);
    setHelpContext(hcAddressBook);
}

void TfrmViewPerson::ViewContact(qint32 abid, const QString& name, const QWidget* beside)
{
    // Until it has been shown its frame is not known: the address book's frame is as wide.
    const QRect anchor = beside ? beside->frameGeometry() : QRect();
    // The frame's extra size over the client area, i.e. title bar and borders, e.g. a 400x330
    // frame around a 392x300 client gives 8x30.
    const QSize margins = beside ? anchor.size() - beside->size() : QSize(0, 0);
    // A frame equal to the client size means no decoration is known yet, so the anchor's margins
    // are added, e.g. 293x387 + 8x30 gives 301x417.
    const QSize frame = frameGeometry().size() == size() ? size() + margins : frameGeometry().size();
    move(PlaceViewer(frame, anchor, Screen::availableGeometry()));
    setWindowTitle(GetLangMessageOr(QStringLiteral("ViewContact"), QStringLiteral("View contact")) +
                   QStringLiteral(" - ") + name);
    ShowWindow(*this);
    fill(abid);
}

void TfrmViewPerson::fill(qint32 abid)
{
    // A key that finds no contact gives an empty optional; the default record then has no photo,
    // so the picture is null.
    const std::optional<ContactRecord> contact = LoadContact(forms_.dataModule(), abid);
    // A contact that went away shows nothing rather than what an earlier View left.
    const ContactRecord shown = contact.value_or(ContactRecord{});
    const QImage picture = ReadPicture(ResolvePhotoPath(shown.photo));
    imgPhoto->setPicture(picture);
    // A width of 0 hides the photo frame without hiding the widget; with a picture it takes 68
    // pixels.
    plPhoto->resize(picture.isNull() ? 0 : PhotoWidth, plPhoto->height());
    placeUpperTable(!picture.isNull());
    // A missing contact gets an empty sheet, not one built from the default record.
    showSheet(contact ? BuildContactSheet(*contact, GetLangMessage) : ContactSheet{});
}

// Keeps the table's top and height; only its left edge, width and value column change.
void TfrmViewPerson::placeUpperTable(bool photoShown)
{
    const QRect geometry = sgPersonInfo->geometry();
    if (photoShown) {
        // 81 + 202 = 283, and 92 + 107 = 199 fits inside the 202 pixels.
        sgPersonInfo->setGeometry(81, geometry.top(), 202, geometry.height());
        sgPersonInfo->setColumnWidth(1, 107);
    } else {
        sgPersonInfo->setGeometry(LowerLeft, geometry.top(), sgPersonInfoBottom->width(), geometry.height());
        sgPersonInfo->setColumnWidth(1, 181);
    }
}

// There is one comment box for both tables: it is hidden first and shown again only when a row
// spans the rest; if both tables had such a row, the lower table's placement would win.
void TfrmViewPerson::showSheet(const ContactSheet& sheet)
{
    memComment->hide();
    showRows(sgPersonInfo, sheet.upper);
    showRows(sgPersonInfoBottom, sheet.lower);
}

void TfrmViewPerson::showRows(QTableWidget* table, const QList<ContactSheet::Row>& rows)
{
    // Spans from an earlier contact would otherwise still join rows.
    table->clearSpans();
    // Widths are measured in the non-bold font because the painter draws values without bold.
    QFont valueFont = table->font();
    valueFont.setBold(false);
    const QFontMetrics metrics(valueFont);
    for (int row = 0; row < rows.size(); ++row) {
        const ContactSheet::Row& shown = rows[row];
        table->setItem(row, 0, new QTableWidgetItem(shown.label));
        if (!shown.spansRest) {
            // The cell draws its text 2 pixels in from either side.
            table->setItem(row, 1, new QTableWidgetItem(fitting(shown, metrics, table->columnWidth(1) - 4)));
            continue;
        }
        // An empty item, so the table draws no value under the comment box.
        table->setItem(row, 1, new QTableWidgetItem);
        // The span runs from this row to the last row, e.g. a comment at row 5 of 8 spans 3 rows;
        // Qt rejects a span of a single cell, so a last-row comment gets none.
        if (rows.size() - row > 1)
            table->setSpan(row, 1, static_cast<int>(rows.size()) - row, 1);
        // The spanned cell's rectangle is mapped from viewport to window coordinates, and its
        // bottom pixel, where the painter draws the row line, is left uncovered.
        const QRect cells = table->visualRect(table->model()->index(row, 1));
        memComment->setGeometry(QRect(table->viewport()->mapTo(this, cells.topLeft()), cells.size()).adjusted(0, 0, 0, -1));
        memComment->setPlainText(shown.value);
        memComment->show();
        // Raised so the box stays above the table it is laid over.
        memComment->raise();
    }
}

void TfrmViewPerson::BitBtn1Click()
{
    // Closing is all OK does; nothing in the viewer is ever written.
    close();
}
