/*
 * Shows missed reminders in a frameless, always-on-top tool window: a MissedGrid over a
 * MissedRemindersModel, a note line, and buttons that answer every row at once. Rows come in
 * through Add and leave through Remove. Each answer is built by RowAnswer from the row's
 * announcement and the shared postpone count and unit, whether it comes from one grid row or from
 * all rows. Answers leave only through the answered signal. The caption is the translated title
 * with the row count after it, so FormCreate stores caption_ before any ShowCount.
 */
#include "reminders/uMissedReminders.h"

#include "core/Codes.h"
#include "core/ShownText.h"
#include "lang/uLanguages.h"
#include "windowkit/CaptionBar.h"
#include "windowkit/Components.h"
#include "platform/LocaleFormats.h"
#include "reminders/MissedGrid.h"
#include "reminders/MissedRemindersModel.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace {

constexpr int ClientWidth = 560;
constexpr int ClientHeight = 330;
constexpr int BorderWidth = 1;
const QColor BorderColor(0x4d, 0x61, 0x14);
// Room is left for the scroll bar of a long list.
constexpr int ColumnWidths[] = {124, 190, 64, 66, 82};
// A title in a note is cut to what a line can show.
constexpr qsizetype NotedTitleLength = 60;

}  // namespace

TfrmMissedReminders::TfrmMissedReminders()
    : Form("frmMissedReminders", Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      model_(new MissedRemindersModel(GetLangMessage, this))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Missed reminders"));
    // The client area gets a one-pixel border left, right and below; the caption bar sits on top.
    // That gives a window 562 wide and CaptionBar::Height + 331 high.
    setFixedSize(ClientWidth + 2 * BorderWidth, CaptionBar::Height + ClientHeight + BorderWidth);
    new CaptionBar(this);
    client = new QWidget(this);
    client->setObjectName(QStringLiteral("plClient"));
    client->setGeometry(BorderWidth, CaptionBar::Height, ClientWidth, ClientHeight);

    sgMissed = CreateComponent<MissedGrid>(client, "sgMissed", QRect(8, 8, 544, 250));
    sgMissed->setModel(model_);
    // ColumnWidths needs an entry for each of the model's ColumnCount columns, and Fixed keeps the
    // user from resizing them.
    for (int column = 0; column < MissedRemindersModel::ColumnCount; ++column) {
        sgMissed->setColumnWidth(column, ColumnWidths[column]);
        sgMissed->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
    }
    lbNote = CreateComponent<QLabel>(client, "lbNote", QRect(8, 262, 544, 30));
    lbNote->setWordWrap(true);
    QFont note = lbNote->font();
    note.setItalic(true);
    lbNote->setFont(note);
    QPalette red = lbNote->palette();
    red.setColor(QPalette::WindowText, QColor(128, 0, 0));
    lbNote->setPalette(red);

    btnDoneAll = CreateComponent<QPushButton>(client, "btnDoneAll", QRect(8, 298, 120, 24));
    btnDoneAll->setText(QStringLiteral("Done for all"));
    btnPostponeAll = CreateComponent<QPushButton>(client, "btnPostponeAll", QRect(291, 298, 132, 24));
    btnPostponeAll->setText(QStringLiteral("Postpone all by"));
    // The answer carries the count in one byte, as a reminder window's does.
    sePostpone = CreateComponent<QSpinBox>(client, "sePostpone", QRect(427, 298, 47, 24));
    sePostpone->setRange(0, 255);
    sePostpone->setValue(10);
    cbPostpone = CreateComponent<QComboBox>(client, "cbPostpone", QRect(478, 298, 74, 24));
    cbPostpone->addItems(PeriodUnitNames());
    // No default button: Return answers the list's current cell, never every row.
    for (QPushButton* button : {btnDoneAll, btnPostponeAll})
        button->setAutoDefault(false);

    connect(sgMissed, &MissedGrid::answerRequested, this,
            [this](int row, bool postpone) { emit answered({RowAnswer(row, postpone)}); });
    connect(btnDoneAll, &QPushButton::clicked, this, &TfrmMissedReminders::btnDoneAllClick);
    connect(btnPostponeAll, &QPushButton::clicked, this, &TfrmMissedReminders::btnPostponeAllClick);
    setHelpContext(hcTasks);
    FormCreate();
}

TfrmMissedReminders::~TfrmMissedReminders() = default;

void TfrmMissedReminders::FormCreate()
{
    TranslateForm(this);
    cbPostpone->setCurrentIndex(0);
    // Read only after TranslateForm, so ShowCount appends the count to the translated title rather
    // than the built-in one.
    caption_ = windowTitle();
}

// The texts set from messages follow the language.
void TfrmMissedReminders::LanguageChanged()
{
    model_->retranslate();
}

void TfrmMissedReminders::Add(std::span<const Announcement> announcements)
{
    // Only the first batch into an empty list picks a current cell, row 0's Done column; later
    // batches leave the user's place alone.
    const bool first = model_->rowCount() == 0;
    model_->append(announcements);
    if (first && model_->rowCount() > 0)
        sgMissed->setCurrentIndex(model_->index(0, MissedRemindersModel::Done));
    ShowCount();
}

void TfrmMissedReminders::Remove(const std::vector<qint64>& reminderIds)
{
    // Row and column are read before the model changes; with no valid index the row is -1 and the
    // column falls back to Done.
    const int current = sgMissed->currentIndex().row();
    const int column = sgMissed->currentIndex().isValid() ? sgMissed->currentIndex().column()
                                                          : static_cast<int>(MissedRemindersModel::Done);
    model_->remove(QSet<qint64>(reminderIds.begin(), reminderIds.end()));
    // The keyboard stays where it was: on the row that moved up into the answered one's place.
    if (model_->rowCount() > 0)
        sgMissed->setCurrentIndex(model_->index(std::clamp(current, 0, model_->rowCount() - 1), column));
    ShowCount();
}

void TfrmMissedReminders::ShowNextOccurrenceFirst(qint64 reminderId, double nextOccurrence)
{
    const int listed = model_->rowOf(reminderId);
    // A record that is no longer listed gets no note; a new note replaces the old one, and only
    // AnswerAll clears it.
    if (listed < 0)
        return;
    const Announcement& row = model_->at(listed);
    const QString reason = GetLangMessage(QStringLiteral("NextOccurrenceFirst"))
                               .replace(QLatin1String("%1"), LocaleFormats::longDateLongTime(nextOccurrence));
    lbNote->setText(QStringLiteral("“%1”: %2").arg(ShownText(row.task.Title, NotedTitleLength), reason));
}

int TfrmMissedReminders::RowCount() const
{
    return model_->rowCount();
}

int TfrmMissedReminders::RowOf(qint64 reminderId) const
{
    return model_->rowOf(reminderId);
}

TaskAnswer TfrmMissedReminders::RowAnswer(int row, bool postpone) const
{
    const Announcement& announcement = model_->at(row);
    // Done carries a zero count and unit. A postponement takes the spin box and combo as they
    // stand. The spin box's range keeps the count within quint8, and adding one to the combo index
    // makes unit codes start at 1.
    if (!postpone)
        return {announcement.task.TDID, false, 0, 0, announcement.task.TaskTime, announcement.reminderId};
    return {announcement.task.TDID,
            true,
            static_cast<quint8>(sePostpone->value()),
            static_cast<quint8>(cbPostpone->currentIndex() + 1),
            announcement.task.TaskTime,
            announcement.reminderId};
}

void TfrmMissedReminders::btnDoneAllClick()
{
    AnswerAll(false);
}

void TfrmMissedReminders::btnPostponeAllClick()
{
    AnswerAll(true);
}

void TfrmMissedReminders::AnswerAll(bool postpone)
{
    std::vector<TaskAnswer> answers;
    // Every row's answer is built before one signal carries them all; the rows themselves leave
    // later through Remove.
    answers.reserve(static_cast<size_t>(model_->rowCount()));
    for (int row = 0; row < model_->rowCount(); ++row)
        answers.push_back(RowAnswer(row, postpone));
    lbNote->clear();
    emit answered(answers);
}

void TfrmMissedReminders::ShowCount()
{
    // For example, the caption "Missed reminders" with 4 rows gives "Missed reminders (4)".
    setWindowTitle(QStringLiteral("%1 (%2)").arg(caption_).arg(model_->rowCount()));
}

void TfrmMissedReminders::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(BorderColor);
    // The rectangle is shrunk by one so the pen's right and bottom lines fall inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Unanswered rows stay: the list goes only once every row is answered.
void TfrmMissedReminders::closeEvent(QCloseEvent* event)
{
    event->ignore();
}
