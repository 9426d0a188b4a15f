#pragma once

#include "data/Announcement.h"
#include "reminders/PostponePresets.h"
#include "windowkit/Form.h"

#include <QEvent>
#include <QPointer>
#include <QTime>

#include <functional>

class QCloseEvent;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;

// The reminder window: slides up from the bottom of the screen to its resting place, stays on
// top without taking the focus, and is dismissed only by OK, which posts its answer to the
// receiver. An answer counts only when the user can see whose answer it is: a click on a window
// whose head or answer is covered, or that such a click has just brought forward, only brings
// it forward.
class TfrmToDo : public Form {
    Q_OBJECT
public:
    // The height of the caption and the title's first line: what the cascade keeps in view.
    static int HeadHeight();
    static QSize WindowSize();

    // answerReceiver gets the posted WM_TASKANSWER.
    explicit TfrmToDo(QObject* answerReceiver);

    // Fills and shows the window, below the screen at the resting place's left, and starts its
    // slide up to the resting place; or, when nobody would see it slide (its place lies under
    // open windows), right at its place.
    void ShowReminder(const TTaskParams& params, const QString& caption, const QPoint& restingPlace,
                      bool slide = true);

    // answerable: whether no window lies over the head or the answer now. cameForward: called
    // when the window comes forward; says whether it was covered until then.
    void setStacking(std::function<bool()> answerable, std::function<bool()> cameForward);
    // The head and the answer controls, on the screen.
    QRect HeadGeometry() const;
    QRect AnswerGeometry() const;
    QRect RestingGeometry() const;

    // A series caught up at start-up: how many of its occurrences passed since when.
    void ShowMissed(int count, double since);

    // The answer as the controls give it now.
    TaskAnswer Answer() const;
    TaskAnswer DoneAnswer() const;
    // The answer of a preset (PostponePresets' index), as its button gives it now.
    TaskAnswer PresetAnswer(size_t preset) const;
    // The time of day "tomorrow" postpones to.
    void setMorning(const QTime& morning);
    // The postponement asked for would not come before the task's next occurrence: says so,
    // in place of the description, and offers that occurrence instead of the presets, until
    // the user changes the choice.
    void ShowNextOccurrenceFirst(double nextOccurrence);

    qint32 Tag = 0;
    double TaskTime = 0.0;
    int TargetTop = 0;
    // The record of the announcement, which the answer ends.
    qint64 ReminderId = 0;

    // The client area under the caption bar, holding the controls.
    QWidget* client;
    QLabel* lbTitle;
    QLabel* lblTitle;
    QLabel* lblTaskTime;
    QLabel* lbTaskTime;
    QLabel* lbMissed;
    QLabel* lbDescript;
    QPlainTextEdit* memDescript;
    QRadioButton* rbDone;
    QRadioButton* rbPostpone;
    QSpinBox* sePostpone;
    QComboBox* cbPostpone;
    QPushButton* btnPostpone5;
    QPushButton* btnPostpone10;
    QPushButton* btnPostpone30;
    QPushButton* btnPostpone60;
    QPushButton* btnPostponeTomorrow;
    QLabel* lbNextOccurrence;
    QPushButton* btnNextOccurrence;
    QPushButton* btnOK;
    QTimer* tmrShow;

    void tmrShowTimer();
    void btnOKClick();
    void btnPresetClick(size_t preset);
    // Takes the offered next occurrence: the reminder closes, and the task waits for it.
    void btnNextOccurrenceClick();

    // Neither Escape nor the window manager dismisses a reminder.
    void reject() override {}

signals:
    // The window has come to rest at its place.
    void slidIn();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FormCreate();
    void BringForward();
    void rbPostponeToggled(bool postpone);
    // Posts the answer once the user can see whose answer it is.
    void PostAnswer(const TaskAnswer& answer);
    // Back to the description and the presets.
    void HideNextOccurrence();
    // A long text wraps: its label grows downwards to fit it, moving what lies below, and the
    // description gives up the room down to two lines.
    void GrowDownwards(QLabel* label);

    QPointer<QObject> answerReceiver_;
    std::function<bool()> answerable_;
    std::function<bool()> cameForward_;
    // The slide's own count: the place a window manager reports back may lag behind.
    int slideTop_ = 0;
    // A click brought the covered window forward; it answers nothing.
    bool revealing_ = false;
    PresetButtons presets_{};
    QTime morning_{9, 0};
};

// WM_TASKANSWER: the answer of a reminder window, posted once its OK click has been handled.
inline constexpr QEvent::Type WM_TASKANSWER = static_cast<QEvent::Type>(QEvent::User + 80);

class TaskAnswerEvent : public QEvent {
public:
    TaskAnswerEvent(const TaskAnswer& answer, TfrmToDo* form) : QEvent(WM_TASKANSWER), Answer(answer), Form(form) {}
    const TaskAnswer Answer;
    // Null when the window has gone meanwhile.
    const QPointer<TfrmToDo> Form;
};
