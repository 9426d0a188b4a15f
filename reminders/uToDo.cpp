/*
 * Builds and runs one reminder window. It shows a task's title, time, description and
 * missed-occurrence note, slides up from below the screen on a timer, and posts the chosen answer
 * as a TaskAnswerEvent to the receiver. The answer comes from the radio buttons and postpone
 * controls through OK, from a preset button, or from the next-occurrence offer. PostAnswer sends
 * it only when answerable_ allows it and revealing_ is clear. event and eventFilter set and clear
 * revealing_, so a click that only brought a covered window forward answers nothing.
 */
#include "reminders/uToDo.h"

#include "core/Codes.h"
#include "core/ShownText.h"
#include "core/SystemClock.h"
#include "data/Postponement.h"
#include "lang/uLanguages.h"
#include "platform/LocaleFormats.h"
#include "platform/Screen.h"
#include "reminders/TaskTimeText.h"
#include "windowkit/CaptionBar.h"
#include "windowkit/Components.h"
#include "windowkit/Heading.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int ClientWidth = 239;
constexpr int ClientHeight = 299;
constexpr int SlideStep = 14;
constexpr int SlideIntervalMs = 40;
constexpr int BorderWidth = 1;
// The title label's first line at its design place.
constexpr int TitleBottom = 26 + 18;
// What the description keeps when long texts above it grow: two lines.
constexpr int MinimumDescriptionHeight = 32;
const QRect DescriptionPlace(8, 122, 223, 62);
const QRect PresetRow(8, 238, 223, 24);
const QColor BorderColor(0x4d, 0x61, 0x14);
// The skin shows reminder windows slightly transparent.
constexpr double Opacity = 190 / 255.0;

void SetTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

// A heading strip at the given top: full client width, 16 high, green text.
QLabel* Heading(QWidget* form, const char* name, const QString& text, int top)
{
    return CreateHeading(form, name, text, QRect(8, top, 223, 16), QColor(0, 111, 0));
}

}  // namespace

TfrmToDo::TfrmToDo(QObject* answerReceiver)
    : Form("frmToDo", Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), answerReceiver_(answerReceiver)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Its own caption bar and a one-pixel border around the client area: no window manager
    // frame, so no close button that OK alone may stand for.
    setFixedSize(WindowSize());
    setWindowOpacity(Opacity);
    new CaptionBar(this);
    client = new QWidget(this);
    client->setObjectName(QStringLiteral("plClient"));
    client->setGeometry(BorderWidth, CaptionBar::Height, ClientWidth, ClientHeight);

    lbTitle = Heading(client, "lbTitle", QStringLiteral("Title"), 8);
    lblTitle = CreateComponent<QLabel>(client, "lblTitle", QRect(8, 26, 223, 18));
    lblTitle->setWordWrap(true);
    lblTaskTime = Heading(client, "lblTaskTime", QStringLiteral("Task time"), 50);
    lbTaskTime = CreateComponent<QLabel>(client, "lbTaskTime", QRect(8, 68, 223, 18));
    lbMissed = CreateComponent<QLabel>(client, "lbMissed", QRect(8, 86, 223, 16));
    lbMissed->setWordWrap(true);
    QFont note = lbMissed->font();
    note.setItalic(true);
    lbMissed->setFont(note);
    SetTextColor(lbMissed, QColor(128, 0, 0));
    lbMissed->hide();
    lbDescript = Heading(client, "lbDescript", QStringLiteral("Descript"), 104);
    memDescript = CreateComponent<QPlainTextEdit>(client, "memDescript", DescriptionPlace);
    memDescript->setReadOnly(true);
    memDescript->setFrameShape(QFrame::NoFrame);
    // Colours by palette, not a style sheet of its own: hundreds of windows may open at once.
    QPalette grey = memDescript->palette();
    grey.setColor(QPalette::Base, QColor(232, 232, 232));
    memDescript->setPalette(grey);
    // The offer label takes the description's place and colours, so showing it in place of the
    // description leaves the layout unchanged.
    lbNextOccurrence = CreateComponent<QLabel>(client, "lbNextOccurrence", DescriptionPlace);
    lbNextOccurrence->setWordWrap(true);
    lbNextOccurrence->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbNextOccurrence->setMargin(4);
    lbNextOccurrence->setAutoFillBackground(true);
    lbNextOccurrence->setFont(note);
    QPalette warning = grey;
    warning.setColor(QPalette::Window, grey.color(QPalette::Base));
    warning.setColor(QPalette::WindowText, QColor(128, 0, 0));
    lbNextOccurrence->setPalette(warning);
    lbNextOccurrence->hide();

    rbDone = CreateComponent<QRadioButton>(client, "rbDone", QRect(8, 188, 223, 20));
    rbDone->setText(QStringLiteral("Done"));
    // Done is the default; the count and unit stay disabled until Postpone is chosen.
    rbDone->setChecked(true);
    rbPostpone = CreateComponent<QRadioButton>(client, "rbPostpone", QRect(8, 210, 99, 22));
    rbPostpone->setText(QStringLiteral("Postpone at"));
    // The answer carries the count in one byte.
    sePostpone = CreateComponent<QSpinBox>(client, "sePostpone", QRect(107, 210, 47, 22));
    sePostpone->setRange(0, 255);
    sePostpone->setValue(10);
    sePostpone->setEnabled(false);
    cbPostpone = CreateComponent<QComboBox>(client, "cbPostpone", QRect(158, 210, 73, 22));
    cbPostpone->addItems(PeriodUnitNames());
    cbPostpone->setEnabled(false);
    presets_ = CreatePresetButtons(client, PresetRow);
    // presets_ follows PostponePresets' order, because btnPresetClick passes its index to
    // PresetAnswer. The five named pointers take indices 0 to 4, so at least five buttons are
    // needed.
    btnPostpone5 = presets_[0];
    btnPostpone10 = presets_[1];
    btnPostpone30 = presets_[2];
    btnPostpone60 = presets_[3];
    btnPostponeTomorrow = presets_[4];
    // The offer button shares the presets' row and is shown only while they are hidden.
    btnNextOccurrence = CreateComponent<QPushButton>(client, "btnNextOccurrence", PresetRow);
    btnNextOccurrence->setText(QStringLiteral("Remind me at the next occurrence"));
    btnNextOccurrence->hide();
    btnOK = CreateComponent<QPushButton>(client, "btnOK", QRect(82, 268, 75, 25));
    btnOK->setText(QStringLiteral("OK"));

    tmrShow = new QTimer(this);
    tmrShow->setObjectName(QStringLiteral("tmrShow"));
    tmrShow->setInterval(SlideIntervalMs);

    connect(rbPostpone, &QRadioButton::toggled, this, &TfrmToDo::rbPostponeToggled);
    // Any change of count or unit withdraws the next-occurrence offer made for the earlier choice.
    connect(sePostpone, &QSpinBox::valueChanged, this, &TfrmToDo::HideNextOccurrence);
    connect(cbPostpone, &QComboBox::currentIndexChanged, this, &TfrmToDo::HideNextOccurrence);
    connect(btnOK, &QPushButton::clicked, this, &TfrmToDo::btnOKClick);
    for (size_t i = 0; i < presets_.size(); ++i)
        connect(presets_[i], &QPushButton::clicked, this, [this, i] { btnPresetClick(i); });
    connect(btnNextOccurrence, &QPushButton::clicked, this, &TfrmToDo::btnNextOccurrenceClick);
    connect(tmrShow, &QTimer::timeout, this, &TfrmToDo::tmrShowTimer);
    setDialogButtons(btnOK, nullptr);
    setHelpContext(hcTasks);
    installEventFilter(this);
    // The filter goes on the window and on every child that exists at this point, so keys and
    // clicks anywhere on it reach eventFilter.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    FormCreate();
}

int TfrmToDo::HeadHeight()
{
    // The client starts below the caption bar, and the title's first line ends at TitleBottom
    // within it.
    return CaptionBar::Height + TitleBottom;
}

QSize TfrmToDo::WindowSize()
{
    return {ClientWidth + 2 * BorderWidth, CaptionBar::Height + ClientHeight + BorderWidth};
}

// Translated while still named frmToDo: every reminder window shares that language section.
void TfrmToDo::FormCreate()
{
    TranslateForm(this);
    cbPostpone->setCurrentIndex(0);
    // Laid out by the captions the language gave them.
    LayOutPresetButtons(presets_, PresetRow);
    // Called again so the tomorrow tooltip is built from the translated message.
    setMorning(morning_);
}

void TfrmToDo::ShowReminder(const TTaskParams& params, const QString& caption, const QPoint& restingPlace,
                            bool slide)
{
    const TTaskParams task = params;
    setWindowTitle(caption);
    lblTitle->setText(ShownText(task.Title));
    // Grown as soon as the title is set, so heightForWidth measures the new text.
    GrowDownwards(lblTitle);
    TaskTime = task.TaskTime;
    // Only imported items replace the time heading; otherwise the translated design caption stays.
    if (const QString timeCaption = TaskTimeCaption(task); !timeCaption.isEmpty())
        lblTaskTime->setText(timeCaption);
    lbTaskTime->setText(TaskTimeText(task, true));
    memDescript->setPlainText(ShownText(task.Comment));
    Tag = task.TDID;

    TargetTop = restingPlace.y();
    const QRect screen = Screen::geometry();
    // The window starts at the screen's bottom edge, or at TargetTop if that lies lower still;
    // without a slide it appears at rest.
    slideTop_ = slide ? std::max(screen.y() + screen.height(), TargetTop) : TargetTop;
    move(restingPlace.x(), slideTop_);
    show();
    if (slide)
        tmrShow->start();
}

void TfrmToDo::setStacking(std::function<bool()> answerable, std::function<bool()> cameForward)
{
    answerable_ = std::move(answerable);
    cameForward_ = std::move(cameForward);
}

QRect TfrmToDo::HeadGeometry() const
{
    // The top HeadHeight strip at the current position, which during a slide is not yet the
    // resting place.
    return QRect(pos(), QSize(width(), HeadHeight()));
}

QRect TfrmToDo::AnswerGeometry() const
{
    // The span from the Done radio to OK, shifted from client to window coordinates and then to
    // screen coordinates by the window's position.
    const QRect controls = rbDone->geometry().united(btnOK->geometry()).translated(client->pos());
    return QRect(x(), y() + controls.top(), width(), controls.height());
}

QRect TfrmToDo::RestingGeometry() const
{
    return QRect(QPoint(x(), TargetTop), size());
}

void TfrmToDo::ShowMissed(int count, double since)
{
    const QString pattern = GetLangMessage(QStringLiteral("MissedOccurrences"));
    // A translation without %2 is shown as it stands, without the count or the time.
    lbMissed->setText(pattern.contains(QLatin1String("%2"))
                          ? pattern.arg(QString::number(count), LocaleFormats::shortDateLongTime(since))
                          : pattern);
    lbMissed->show();
    GrowDownwards(lbMissed);
}

void TfrmToDo::GrowDownwards(QLabel* label)
{
    // The growth is what the wrapped text needs beyond the label's height, capped by what the
    // description can give above MinimumDescriptionHeight. For example, a label 18 high that needs
    // 54, with the description at 62, grows by min(36, 30) = 30.
    const int growth = std::min(label->heightForWidth(label->width()) - label->height(),
                                memDescript->height() - MinimumDescriptionHeight);
    if (growth <= 0)
        return;
    const int below = label->geometry().bottom();
    for (QWidget* component : {lblTaskTime, lbTaskTime, lbMissed, lbDescript}) {
        // Only widgets whose top lies below the label's bottom move.
        if (component->y() > below)
            component->move(component->x(), component->y() + growth);
    }
    label->resize(label->width(), label->height() + growth);
    // The description's top moves down while its bottom stays, so it shrinks by the growth.
    memDescript->setGeometry(memDescript->geometry().adjusted(0, growth, 0, 0));
}

TaskAnswer TfrmToDo::PresetAnswer(size_t preset) const
{
    const PostponePreset& chosen = PostponePresets.at(preset);
    TaskAnswer answer{Tag, true, chosen.count, chosen.code, TaskTime, ReminderId};
    // Code 0 marks the tomorrow preset: until is taken from TomorrowAt with the clock read when
    // the answer is built.
    if (chosen.code == 0)
        answer.until = TomorrowAt(SystemClock::nowDays(), morning_);
    return answer;
}

void TfrmToDo::setMorning(const QTime& morning)
{
    morning_ = morning;
    btnPostponeTomorrow->setToolTip(GetLangMessage(QStringLiteral("PostponeTomorrowAt"))
                                        .replace(QLatin1String("%1"), QLocale().toString(morning, QLocale::ShortFormat)));
}

void TfrmToDo::ShowNextOccurrenceFirst(double nextOccurrence)
{
    // Taken from the description's current geometry, which GrowDownwards may have changed.
    lbNextOccurrence->setGeometry(memDescript->geometry());
    lbNextOccurrence->setText(GetLangMessage(QStringLiteral("NextOccurrenceFirst"))
                                  .replace(QLatin1String("%1"), LocaleFormats::longDateLongTime(nextOccurrence)));
    lbNextOccurrence->show();
    memDescript->hide();
    for (QPushButton* preset : presets_)
        preset->hide();
    btnNextOccurrence->show();
    // Return takes the offered occurrence.
    if (isActiveWindow())
        btnNextOccurrence->setFocus();
}

void TfrmToDo::HideNextOccurrence()
{
    if (btnNextOccurrence->isHidden())
        return;
    // Focus moves to OK only if the button being hidden held it.
    const bool focused = btnNextOccurrence->hasFocus();
    btnNextOccurrence->hide();
    lbNextOccurrence->hide();
    memDescript->show();
    for (QPushButton* preset : presets_)
        preset->show();
    if (focused)
        btnOK->setFocus();
}

TaskAnswer TfrmToDo::DoneAnswer() const
{
    return {Tag, false, 0, 0, TaskTime, ReminderId};
}

TaskAnswer TfrmToDo::Answer() const
{
    if (!rbPostpone->isChecked())
        return DoneAnswer();
    // The spin box's range keeps the count within quint8, and adding one to the combo index makes
    // unit codes start at 1, since PresetAnswer reads code 0 as tomorrow.
    return {Tag,      true, static_cast<quint8>(sePostpone->value()), static_cast<quint8>(cbPostpone->currentIndex() + 1),
            TaskTime, ReminderId};
}

// Counted by the slide itself, so it ends after a fixed number of steps whatever the window
// manager reports meanwhile; afterwards the window costs nothing until it is touched.
void TfrmToDo::tmrShowTimer()
{
    slideTop_ -= SlideStep;
    // For example, with the screen bottom at 1080 and TargetTop at 700, the 27th tick leaves 702
    // and the 28th reaches 688, which is clamped to 700. That makes 28 ticks, about 1.1 s at 40 ms
    // each.
    const bool arrived = slideTop_ <= TargetTop;
    if (arrived) {
        slideTop_ = TargetTop;
        tmrShow->stop();
    }
    move(x(), slideTop_);
    if (arrived)
        emit slidIn();
}

void TfrmToDo::btnOKClick()
{
    PostAnswer(Answer());
}

void TfrmToDo::btnPresetClick(size_t preset)
{
    PostAnswer(PresetAnswer(preset));
}

void TfrmToDo::btnNextOccurrenceClick()
{
    PostAnswer(DoneAnswer());
}

void TfrmToDo::PostAnswer(const TaskAnswer& answer)
{
    // The answer counts when no reveal is pending and answerable_ is unset or true. revealing_ is
    // cleared either way, so the next click can answer. An unseen window only comes forward, and
    // the answer is dropped.
    const bool seen = !revealing_ && (!answerable_ || answerable_());
    revealing_ = false;
    if (!seen) {
        BringForward();
        return;
    }
    if (answerReceiver_)
        QCoreApplication::postEvent(answerReceiver_, new TaskAnswerEvent(answer, this));
}

void TfrmToDo::BringForward()
{
    raise();
    if (cameForward_)
        cameForward_();
}

// Coming forward (a click on it, the keyboard's window switching), a window that was covered
// answers nothing to the click that brought it: the window manager may raise it before the
// click arrives.
bool TfrmToDo::event(QEvent* event)
{
    // Set only when cameForward_ reports that the window was covered until this activation.
    if (event->type() == QEvent::WindowActivate && cameForward_ && cameForward_())
        revealing_ = true;
    return Form::event(event);
}

// A key, or a click that was not the one on OK, shows the user has seen the window.
bool TfrmToDo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        revealing_ = false;
    else if (event->type() == QEvent::MouseButtonRelease && revealing_)
        QTimer::singleShot(0, this, [this] { revealing_ = false; });
    return Form::eventFilter(watched, event);
}

void TfrmToDo::rbPostponeToggled(bool postpone)
{
    sePostpone->setEnabled(postpone);
    cbPostpone->setEnabled(postpone);
    // Choosing Done also withdraws the offer.
    HideNextOccurrence();
}

void TfrmToDo::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(BorderColor);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// OK is the only way out; the answer's handler destroys the window.
void TfrmToDo::closeEvent(QCloseEvent* event)
{
    event->ignore();
}
