/*
 * Edits one holiday in a single reusable window. OpenNewHoliday clears it for a new row with key
 * 0, and EditHoliday fills it from a list row. bbOkClick checks the title, builds a HolidayRow and
 * saves it through the task store. A holiday that repeats by an imported rule shows a note under
 * the date, and showKeptDate shifts the controls below it down by KeptNoteHeight. Saved with the
 * date as opened, such a holiday keeps its stored date and rule; any other date is stored in its
 * latest year not after now.
 */
#include "holidays/uNewHoliday.h"

#include "core/Codes.h"
#include "core/DateTime.h"
#include "core/HolidayOccurrence.h"
#include "core/SystemClock.h"
#include "data/uDataModule.h"
#include "exchange/KeptRing.h"
#include "holidays/HolidayRow.h"
#include "lang/uLanguages.h"
#include "windowkit/Components.h"
#include "windowkit/DateTimeFields.h"
#include "windowkit/Dialogs.h"
#include "windowkit/FormOwner.h"
#include "windowkit/Heading.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

const QString WarningCaption = QStringLiteral("Edition of holiday list");
const QColor HeadingColor(0, 64, 0);
// A notice of a year or more would run into the previous year's holiday.
constexpr int MaxNoticeDays = 365;

// Message keys with their default texts: the note while the rule is kept, and the note once saving
// would replace it.
const KeptRuleNoteTexts::Texts KeptDateTexts{
    "KeptDateNote", "Repeats by an imported rule, kept until you change the date.",
    "KeptDateReplaced", "Saving replaces the imported rule: yearly on this date."};
// What the note takes from the description below it.
constexpr int KeptNoteHeight = 32;

// Also used by bbOkClick, so a title still holding this placeholder counts as missing.
QString TitlePrompt()
{
    return GetLangMessage(QStringLiteral("InputHolidayTitle")) + QStringLiteral("...");
}

}  // namespace

TfrmNewHoliday::TfrmNewHoliday(FormOwner& forms)
    : Form("frmNewHoliday"), forms_(forms), keptDate_(nullptr, KeptDateTexts)
{
    setFixedSize(238, 263);
    setWindowTitle(QStringLiteral("New holiday"));

    lbTitle = CreateHeading(this, "lbTitle", QStringLiteral("Holiday title"), {8, 8, 222, 16}, HeadingColor);
    edTitle = CreateComponent<QLineEdit>(this, "edTitle", {8, 26, 222, 24});

    lbDate = CreateHeading(this, "lbDate", QStringLiteral("Date"), {8, 58, 222, 16}, HeadingColor);
    dtpToDoDate = CreateComponent<DateField>(this, "dtpToDoDate", {8, 76, 106, 24});

    cbRemind = CreateComponent<QCheckBox>(this, "cbRemind", {8, 109, 118, 22});
    cbRemind->setText(QStringLiteral("Remind befor"));
    seActiveTime = CreateComponent<QSpinBox>(this, "seActiveTime", {128, 108, 48, 24});
    seActiveTime->setRange(1, MaxNoticeDays);
    seActiveTime->setValue(1);
    lbDays = CreateComponent<QLabel>(this, "lbDays", {180, 112, 50, 16});
    lbDays->setText(QStringLiteral("days"));
    // Two pixels short of KeptNoteHeight, so the note shown at 104 to 134 leaves room for the
    // reminder row moved to 141.
    lbKeptDate = CreateComponent<QLabel>(this, "lbKeptDate", {8, 104, 222, KeptNoteHeight - 2});
    lbKeptDate->setWordWrap(true);
    lbKeptDate->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    keptDate_ = KeptRuleNote<QDate>(lbKeptDate, KeptDateTexts);

    lbDescription = CreateHeading(this, "lbDescription", QStringLiteral("Description"), {8, 140, 222, 16},
                                  HeadingColor);
    memComment = CreateComponent<QPlainTextEdit>(this, "memComment", {8, 158, 222, 66});
    memComment->setLineWrapMode(QPlainTextEdit::NoWrap);
    memComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memComment->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    bbOk = CreateComponent<QPushButton>(this, "bbOk", {46, 231, 90, 26});
    bbOk->setText(QStringLiteral("OK"));
    bbCancel = CreateComponent<QPushButton>(this, "bbCancel", {140, 231, 90, 26});
    bbCancel->setText(QStringLiteral("Cancel"));

    // toggled fires for the code's changes too, so the days always follow the check box.
    connect(cbRemind, &QCheckBox::toggled, this, &TfrmNewHoliday::cbRemindClick);
    connect(dtpToDoDate, &QDateEdit::dateChanged, this, &TfrmNewHoliday::showKeptDate);
    connect(bbOk, &QPushButton::clicked, this, &TfrmNewHoliday::bbOkClick);
    connect(bbCancel, &QPushButton::clicked, this, &TfrmNewHoliday::bbCancelClick);
    cbRemind->setChecked(true);
    cbRemindClick();
    setDialogButtons(bbOk, bbCancel);

    centreOnScreen();
    setHelpContext(hcHolidays);
}

void TfrmNewHoliday::cbRemindClick()
{
    seActiveTime->setEnabled(cbRemind->isChecked());
}

void TfrmNewHoliday::showKeptDate()
{
    keptDate_.show(dtpToDoDate->date());
    // With a kept rule, every control below the date moves down 32 and the description shrinks
    // from 66 to 34 high. Its bottom stays at 224, above the buttons at 231.
    const int room = keptDate_.keeps() ? KeptNoteHeight : 0;
    cbRemind->move(cbRemind->x(), 109 + room);
    seActiveTime->move(seActiveTime->x(), 108 + room);
    lbDays->move(lbDays->x(), 112 + room);
    lbDescription->move(lbDescription->x(), 140 + room);
    memComment->setGeometry(8, 158 + room, 222, 66 - room);
}

void TfrmNewHoliday::LanguageChanged()
{
    // The note's texts come from language keys, so it is rebuilt in the new language.
    showKeptDate();
}

void TfrmNewHoliday::FormShow()
{
    // Today's date, the placeholder title selected so typing replaces it, and a one-day reminder.
    dtpToDoDate->setDate(SystemClock::now().date());
    edTitle->setText(TitlePrompt());
    edTitle->selectAll();
    edTitle->setFocus();
    cbRemind->setChecked(true);
    seActiveTime->setValue(1);
    memComment->clear();
}

void TfrmNewHoliday::OpenNewHoliday()
{
    ShowWindow(*this);
    setWindowTitle(GetLangMessage(QStringLiteral("NewHoliday")) + QStringLiteral("..."));
    tag_ = 0;
    keptDate_.open(std::nullopt);
    showKeptDate();
}

void TfrmNewHoliday::EditHoliday(const HolidayRow& holiday)
{
    ShowWindow(*this);
    setWindowTitle(GetLangMessage(QStringLiteral("EditHoliday")));
    tag_ = holiday.tdid;
    // Saved back as is when the date is left untouched under a kept rule.
    openedFirstDT_ = holiday.firstDT;
    edTitle->setText(holiday.title);
    // The stored year is the one before the holiday was saved; the coming one is what matters,
    // by the imported rule where one is kept (the fourth Thursday of November).
    const std::optional<std::optional<QDate>> kept = KeptRuleDate(forms_.dataModule().connVO, holiday.tdid);
    // Without a kept rule, or with one that has no more dates, the date shown is ComingOccurrence
    // of the stored date.
    const QDate coming = kept && *kept ? **kept : DateTime::toDate(ComingOccurrence(holiday.firstDT, SystemClock::nowDays()));
    // Cleared before setDate, whose dateChanged runs showKeptDate, and opened with the shown date
    // only after. Any kept rule, even one with no more dates, is opened, so saving that date
    // unchanged keeps the rule.
    keptDate_.open(std::nullopt);
    dtpToDoDate->setDate(coming);
    keptDate_.open(kept ? std::optional<QDate>(coming) : std::nullopt);
    showKeptDate();
    cbRemind->setChecked(holiday.elapseInt != 0);
    // Without a reminder the box shows 1, its minimum, since 0 lies outside its range.
    seActiveTime->setValue(holiday.elapseInt != 0 ? holiday.elapseInt : 1);
    memComment->setPlainText(holiday.comment);
}

void TfrmNewHoliday::bbOkClick()
{
    // A title of blanks, or the unedited placeholder, warns and leaves the window open.
    if (HolidayTitleMissing(edTitle->text(), TitlePrompt())) {
        Dialogs::instance().message(nullptr, GetLangMessageOr(QStringLiteral("EditionOfHolidayList"), WarningCaption),
                                    GetLangMessage(QStringLiteral("InputHolidayTitle")),
                                    Dialogs::Icon::Warning, Dialogs::Buttons::Ok);
        return;
    }
    HolidayRow holiday;
    holiday.tdid = tag_;
    // Picking 24 December when now is 10 March stores 24 December of last year, because
    // LatestOccurrence steps back until the date is not after now.
    holiday.firstDT = keptDate_.untouched(dtpToDoDate->date()) ? openedFirstDT_
                                                                : LatestOccurrence(dtpToDoDate->date(), SystemClock::nowDays());
    holiday.title = edTitle->text();
    // 0 means no reminder, and EditHoliday reads it back that way.
    holiday.elapseInt = cbRemind->isChecked() ? seActiveTime->value() : 0;
    holiday.comment = StoredComment(memComment->toPlainText());
    forms_.dataModule().stores.tasks.SaveHoliday(holiday, ChangeOrigin::User);
    close();
}

void TfrmNewHoliday::bbCancelClick()
{
    close();
}
