/*
 * Builds the task editor window in code and drives it. OpenNewTask and OpenTask fill the controls,
 * shownTask reads them back into a TaskRecord, and bbOKClick validates that record, turns it into
 * a TaskRow and hands it to the task store. lbAfterStartDue tells when an after-start task would
 * come due; it is refreshed on every change that affects the due time and by a single-shot timer.
 * lbKeptRepeat, through keptRepeat_, tells whether an imported repeat rule survives the save.
 * undated_ holds an opened task without a date so that saving it unchanged keeps it undated.
 */
#include "tasks/uNewToDo.h"

#include "core/Codes.h"
#include "core/DatePeriods.h"
#include "core/DateTime.h"
#include "core/SystemClock.h"
#include "data/uDataModule.h"
#include "exchange/KeptRing.h"
#include "lang/uLanguages.h"
#include "tasks/AfterStartDue.h"
#include "windowkit/Components.h"
#include "windowkit/DateTimeFields.h"
#include "windowkit/Dialogs.h"
#include "windowkit/FormOwner.h"
#include "windowkit/Heading.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

namespace {

const QString WarningCaptionKey = QStringLiteral("AdditionOfNewTask");
const QString WarningCaption = QStringLiteral("Addition of new task");
const QColor HeadingColor(0, 64, 0);
// Upper bound of every count spin box made by countEdit.
constexpr int MaxCount = 99999;

// What the editor says of an after-start task, by AfterStartDue::When: %1 is the due time,
// %2 the system start.
struct DueText {
    const char* key;
    const char* designText;
};
// showAfterStartDue indexes this array by the integer value of AfterStartDue::When, so the order
// of the entries decides which text goes with which case. The second entry has no %1, so that
// replacement leaves it unchanged.
constexpr DueText DueTexts[] = {
    {"AfterStartDueAt", "Comes due at %1 (system start %2)."},
    {"AfterStartDueAtOnce", "Comes due at once (system start %2)."},
    {"AfterStartDueNextStart", "Missed since the system start at %2: comes due after the next system start."},
};

QLabel* heading(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    return CreateHeading(parent, name, caption, geometry, HeadingColor);
}

QSpinBox* countEdit(QWidget* parent, const char* name, int value, const QRect& geometry)
{
    // Negative counts mean nothing to a task.
    QSpinBox* spin = CreateComponent<QSpinBox>(parent, name, geometry);
    spin->setRange(0, MaxCount);
    spin->setValue(value);
    return spin;
}

// Each list starts on its first unit; callers that need another select it later.
QComboBox* unitList(QWidget* parent, const char* name, const QStringList& units, const QRect& geometry)
{
    QComboBox* combo = CreateComponent<QComboBox>(parent, name, geometry);
    combo->addItems(units);
    combo->setCurrentIndex(0);
    return combo;
}

}  // namespace

namespace {

// Used twice: once for keptRepeat_ before its label exists, and again once lbKeptRepeat has been
// made.
const KeptRuleNoteTexts::Texts KeptRepeatTexts{
    "KeptRepeatNote", "Repeats by an imported rule; kept until you change the repeat here.",
    "KeptRepeatReplaced", "Saving replaces the imported rule with this repeat."};

}  // namespace

// keptRepeat_ needs a label that is only created further down, so it starts with none and is
// replaced at the assignment after lbKeptRepeat.
TfrmCreateToDo::TfrmCreateToDo(FormOwner& forms)
    : Form("frmCreateToDo"), forms_(forms), keptRepeat_(nullptr, KeptRepeatTexts)
{
    setFixedSize(309, 370);
    setWindowTitle(QStringLiteral("New task"));

    lbTitle = heading(this, "lbTitle", QStringLiteral("Task title"), {8, 8, 293, 16});
    edTitle = CreateComponent<QLineEdit>(this, "edTitle", {8, 26, 293, 24});

    rbAtTime = CreateComponent<QRadioButton>(this, "rbAtTime", {8, 60, 104, 22});
    rbAtTime->setText(QStringLiteral("At exact time"));
    dtpToDoTime = CreateComponent<TimeField>(this, "dtpToDoTime", {112, 59, 80, 24});
    dtpToDoDate = CreateComponent<DateField>(this, "dtpToDoDate", {195, 59, 106, 24});

    rbAfterWinLoad = CreateComponent<QRadioButton>(this, "rbAfterWinLoad", {8, 92, 40, 22});
    rbAfterWinLoad->setText(QStringLiteral("In "));
    spAfterWinLoad = countEdit(this, "spAfterWinLoad", 30, {48, 91, 52, 24});
    cbAfterWinLoading = unitList(this, "cbAfterWinLoading", PeriodUnitNames(ptHours), {104, 91, 88, 24});
    lbAfterWinLoading = CreateComponent<QLabel>(this, "lbAfterWinLoading", {196, 88, 105, 32});
    lbAfterWinLoading->setText(QStringLiteral("after windows loading"));
    lbAfterWinLoading->setWordWrap(true);
    lbAfterStartDue = CreateComponent<QLabel>(this, "lbAfterStartDue", {8, 120, 293, 28});
    lbAfterStartDue->setWordWrap(true);
    lbAfterStartDue->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Shares the rectangle of lbAfterStartDue. The due text is cleared for a task at an exact
    // time, and the kept note is opened only for such a task.
    lbKeptRepeat = CreateComponent<QLabel>(this, "lbKeptRepeat", {8, 120, 293, 28});
    lbKeptRepeat->setWordWrap(true);
    lbKeptRepeat->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    keptRepeat_ = KeptRuleNote<Repeat>(lbKeptRepeat, KeptRepeatTexts);

    chbRepeatEvery = CreateComponent<QCheckBox>(this, "chbRepeatEvery", {8, 150, 112, 22});
    chbRepeatEvery->setText(QStringLiteral("Repeat every"));
    seRepeatEvery = countEdit(this, "seRepeatEvery", 30, {124, 149, 60, 24});
    cbRepeatEvery = unitList(this, "cbRepeatEvery", PeriodUnitNames(), {188, 149, 113, 24});

    lbIfMess = CreateComponent<QLabel>(this, "lbIfMess", {8, 180, 154, 16});
    lbIfMess->setText(QStringLiteral("If the reminder is missed,"));
    lbDontShow = CreateComponent<QLabel>(this, "lbDontShow", {8, 196, 154, 16});
    lbDontShow->setText(QStringLiteral("do not show it after"));
    seActiveTime = countEdit(this, "seActiveTime", 1, {164, 186, 48, 24});
    cbActiveTime = unitList(this, "cbActiveTime", PeriodUnitNames(ptDays), {216, 186, 85, 24});

    lbDescription = heading(this, "lbDescription", QStringLiteral("Description"), {8, 220, 293, 16});
    memComment = CreateComponent<QPlainTextEdit>(this, "memComment", {8, 238, 293, 92});
    memComment->setLineWrapMode(QPlainTextEdit::NoWrap);
    memComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memComment->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    bbOK = CreateComponent<QPushButton>(this, "bbOK", {138, 338, 80, 26});
    bbOK->setText(QStringLiteral("OK"));
    bbCancel = CreateComponent<QPushButton>(this, "bbCancel", {222, 338, 80, 26});
    bbCancel->setText(QStringLiteral("Cancel"));

    // Checked before the toggled signal is connected, so the enabled states are set by the
    // explicit calls at the end of the constructor.
    rbAtTime->setChecked(true);
    // toggled fires for the code's changes too, so the enabled states always follow the choices.
    connect(rbAtTime, &QRadioButton::toggled, this, &TfrmCreateToDo::rbAfterWinLoadClick);
    connect(chbRepeatEvery, &QCheckBox::toggled, this, &TfrmCreateToDo::chbRepeatEveryClick);
    connect(bbOK, &QPushButton::clicked, this, &TfrmCreateToDo::bbOKClick);
    connect(bbCancel, &QPushButton::clicked, this, &TfrmCreateToDo::bbCancelClick);
    // Rechecks the due text when its wording would next change, for example when a due moment
    // passes while the window stays open.
    dueChange_ = new QTimer(this);
    dueChange_->setSingleShot(true);
    connect(dueChange_, &QTimer::timeout, this, &TfrmCreateToDo::showAfterStartDue);
    // Every choice the due time depends on.
    connect(spAfterWinLoad, &QSpinBox::valueChanged, this, &TfrmCreateToDo::showAfterStartDue);
    connect(seRepeatEvery, &QSpinBox::valueChanged, this, &TfrmCreateToDo::showAfterStartDue);
    connect(seActiveTime, &QSpinBox::valueChanged, this, &TfrmCreateToDo::showAfterStartDue);
    for (QComboBox* units : {cbAfterWinLoading, cbRepeatEvery, cbActiveTime})
        connect(units, &QComboBox::currentIndexChanged, this, &TfrmCreateToDo::showAfterStartDue);
    // The kept note compares all three repeat controls, so each one triggers a recheck.
    connect(chbRepeatEvery, &QCheckBox::toggled, this, &TfrmCreateToDo::showKeptRepeat);
    connect(seRepeatEvery, &QSpinBox::valueChanged, this, &TfrmCreateToDo::showKeptRepeat);
    connect(cbRepeatEvery, &QComboBox::currentIndexChanged, this, &TfrmCreateToDo::showKeptRepeat);
    // Applies the initial choices to the enabled states and the due text, since neither slot ran
    // for the checks made above.
    rbAfterWinLoadClick();
    chbRepeatEveryClick();
    setDialogButtons(bbOK, bbCancel);

    centreOnScreen();
    setHelpContext(hcTasks);
}

void TfrmCreateToDo::rbAfterWinLoadClick()
{
    const bool atTime = rbAtTime->isChecked();
    dtpToDoTime->setEnabled(atTime);
    dtpToDoDate->setEnabled(atTime);
    spAfterWinLoad->setEnabled(!atTime);
    cbAfterWinLoading->setEnabled(!atTime);
    lbAfterWinLoading->setEnabled(!atTime);
    showAfterStartDue();
}

void TfrmCreateToDo::chbRepeatEveryClick()
{
    const bool repeat = chbRepeatEvery->isChecked();
    seRepeatEvery->setEnabled(repeat);
    cbRepeatEvery->setEnabled(repeat);
    showAfterStartDue();
}

void TfrmCreateToDo::showAfterStartDue()
{
    // Each run drops any pending recheck and starts a new one only if it is still needed.
    dueChange_->stop();
    // Only an after-start task has this text.
    if (rbAtTime->isChecked()) {
        lbAfterStartDue->clear();
        return;
    }
    const double now = SystemClock::nowDays();
    const double systemStart = SystemStartTime();
    const AfterStartDue due = NextAfterStartDue(shownTask(), systemStart, now);
    // In the formats of the date and time fields, the date only where it is not today.
    const QDate today = DateTime::toDate(now);
    const auto moment = [&](double day) {
        const QDateTime shown = DateTime::toDateTime(day);
        const QString time = shown.time().toString(dtpToDoTime->displayFormat());
        return shown.date() == today ? time : shown.date().toString(dtpToDoDate->displayFormat()) + u' ' + time;
    };
    // The cast of due.when selects the DueTexts entry, and both placeholders are replaced in the
    // looked-up text.
    const DueText& text = DueTexts[static_cast<int>(due.when)];
    lbAfterStartDue->setText(GetLangMessageOr(QString::fromLatin1(text.key), QString::fromLatin1(text.designText))
                                 .replace(QStringLiteral("%1"), moment(due.moment))
                                 .replace(QStringLiteral("%2"), moment(systemStart)));
    // No timer runs while the window is hidden. It is started only for a change still ahead.
    if (due.changesAt > now && isVisible()) {
        // The timer counts real time: at most a day ahead, then it looks again.
        const double ms = std::min((due.changesAt - now) * DateTime::MillisecondsPerDay, DateTime::MillisecondsPerDay);
        dueChange_->start(static_cast<int>(ms) + 1);
    }
}

TfrmCreateToDo::Repeat TfrmCreateToDo::shownRepeat() const
{
    // Compared by KeptRuleNote with the value captured when the task was opened.
    return {chbRepeatEvery->isChecked(), seRepeatEvery->value(), cbRepeatEvery->currentIndex()};
}

void TfrmCreateToDo::showKeptRepeat()
{
    keptRepeat_.show(shownRepeat());
}

// Resets the title, the exact time to now, the after-start offset to 30 minutes and the repeat to
// 30 of the first unit. The radio button, the repeat check and the active time are left to
// OpenNewTask and OpenTask.
void TfrmCreateToDo::FormShow()
{
    // The prompt is a placeholder: an untouched title is empty, and refused as one.
    edTitle->clear();
    edTitle->setPlaceholderText(GetLangMessage(QStringLiteral("InputTitleOfAction")) + QStringLiteral("..."));
    edTitle->setFocus();
    const QDateTime now = SystemClock::now();
    // Milliseconds are dropped, as LoadTask drops them from a stored time.
    dtpToDoTime->setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    dtpToDoDate->setDate(now.date());
    spAfterWinLoad->setValue(30);
    cbAfterWinLoading->setCurrentIndex(TaskRecord::Minutes);
    seRepeatEvery->setValue(30);
    cbRepeatEvery->setCurrentIndex(0);
    showAfterStartDue();
}

// Rewords only the texts built in code here; the caption only after an Open has set captionKey_.
void TfrmCreateToDo::LanguageChanged()
{
    edTitle->setPlaceholderText(GetLangMessage(QStringLiteral("InputTitleOfAction")) + QStringLiteral("..."));
    if (!captionKey_.isEmpty())
        setWindowTitle(GetLangMessage(captionKey_) + QStringLiteral("..."));
    showAfterStartDue();
    showKeptRepeat();
}

void TfrmCreateToDo::showOpened(const QString& captionKey)
{
    ShowWindow(*this);
    // Kept so that LanguageChanged can reword the caption.
    captionKey_ = captionKey;
    setWindowTitle(GetLangMessage(captionKey) + QStringLiteral("..."));
}

void TfrmCreateToDo::OpenNewTask()
{
    showOpened(QStringLiteral("NewToDo"));
    // tag_ 0 makes shownTask produce a new task, so ValidateTask checks its time against now and
    // the store saves it as new.
    tag_ = 0;
    keptRepeat_.open(std::nullopt);
    undated_.reset();
    memComment->clear();
    seActiveTime->setValue(1);
    cbActiveTime->setCurrentIndex(1);
    rbAtTime->setChecked(true);
    // Unchecking fires toggled only when the box was checked, and that disables the repeat
    // controls.
    chbRepeatEvery->setChecked(false);
}

void TfrmCreateToDo::OpenTask(qint32 tdid)
{
    showOpened(QStringLiteral("EditTask"));
    // Cleared before the controls are filled, so that the showKeptRepeat calls their signals
    // trigger find no opened repeat and leave the label empty.
    keptRepeat_.open(std::nullopt);
    // The current control values serve as defaults for fields the stored row does not use.
    const std::optional<TaskRecord> task = LoadTask(forms_.dataModule().connVO, tdid, shownTask());
    // Remembered only for a task without a date; any other opening clears it.
    undated_ = task && task->undated ? task : std::nullopt;
    if (!task) {
        // The row went away meanwhile: what is left is a new task with empty fields.
        tag_ = 0;
        edTitle->clear();
        memComment->clear();
        showKeptRepeat();
        return;
    }
    showTask(*task);
    // Only a task at an exact time is checked for a kept rule. The repeat it opened with is
    // captured after showTask, so saving the controls unchanged matches it.
    if (task->start == TaskRecord::Start::AtExactTime
        && KeptRuleOf(forms_.dataModule().connVO, tdid, SystemClock::nowDays()))
        keptRepeat_.open(shownRepeat());
    showKeptRepeat();
}

TaskRecord TfrmCreateToDo::shownTask() const
{
    TaskRecord task;
    task.tdid = tag_;
    task.title = edTitle->text();
    task.comment = memComment->toPlainText();
    task.start = rbAtTime->isChecked() ? TaskRecord::Start::AtExactTime : TaskRecord::Start::AfterSystemStart;
    task.date = dtpToDoDate->date();
    task.time = dtpToDoTime->time();
    task.afterStartCount = spAfterWinLoad->value();
    task.afterStartUnit = cbAfterWinLoading->currentIndex();
    task.repeat = chbRepeatEvery->isChecked();
    task.repeatCount = seRepeatEvery->value();
    task.repeatUnitIndex = cbRepeatEvery->currentIndex();
    task.activeCount = seActiveTime->value();
    task.activeUnitIndex = cbActiveTime->currentIndex();
    return task;
}

// Sets only the controls of the task's start choice; the other choice keeps whatever it showed.
void TfrmCreateToDo::showTask(const TaskRecord& task)
{
    tag_ = task.tdid;
    edTitle->setText(task.title);
    memComment->setPlainText(task.comment);
    if (task.start == TaskRecord::Start::AtExactTime) {
        rbAtTime->setChecked(true);
        dtpToDoDate->setDate(task.date);
        dtpToDoTime->setTime(task.time);
    } else {
        rbAfterWinLoad->setChecked(true);
        spAfterWinLoad->setValue(task.afterStartCount);
        cbAfterWinLoading->setCurrentIndex(task.afterStartUnit);
    }
    chbRepeatEvery->setChecked(task.repeat);
    // The count and unit are set even for a non-repeating task, from the values LoadTask kept from
    // the shown task.
    seRepeatEvery->setValue(task.repeatCount);
    cbRepeatEvery->setCurrentIndex(task.repeatUnitIndex);
    seActiveTime->setValue(task.activeCount);
    cbActiveTime->setCurrentIndex(task.activeUnitIndex);
}

void TfrmCreateToDo::bbOKClick()
{
    // Stops with an exception before validating or saving anything when the time field's text is
    // not an acceptable time.
    if (!dtpToDoTime->hasAcceptableInput())
        throw std::invalid_argument("'" + dtpToDoTime->text().toStdString() + "' is not a valid time");
    const TaskRecord task = shownTask();
    switch (ValidateTask(task, SystemClock::nowDays())) {
    case TaskProblem::EmptyTitle:
        Dialogs::instance().message(nullptr, GetLangMessageOr(WarningCaptionKey, WarningCaption),
                                    GetLangMessage(QStringLiteral("InputTaskTitle")), Dialogs::Icon::Warning,
                                    Dialogs::Buttons::Ok);
        return;
    case TaskProblem::TimeInPast:
        Dialogs::instance().message(nullptr, GetLangMessageOr(WarningCaptionKey, WarningCaption),
                                    GetLangMessage(QStringLiteral("TimeOfTaskIsLessThanNow")),
                                    Dialogs::Icon::Warning, Dialogs::Buttons::Ok);
        return;
    case TaskProblem::None:
        break;
    }
    const TaskRow row = StoredTask(task);
    TaskStore& tasks = forms_.dataModule().stores.tasks;
    // An opened undated task saved with the same date and time and no repeat goes through SaveRow
    // with no value for its second argument. Every other task goes through SaveTask.
    if (undated_ && KeepsNoDate(*undated_, task))
        tasks.SaveRow(row, std::nullopt, ChangeOrigin::User);
    else
        tasks.SaveTask(row, ChangeOrigin::User);
    // The window only closes; it keeps its state until the next Open.
    close();
}

void TfrmCreateToDo::bbCancelClick()
{
    close();
}
