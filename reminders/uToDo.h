#pragma once

#include "reminders/Announcement.h"
#include "windowkit/Form.h"

#include <QEvent>
#include <QPointer>

class QCloseEvent;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;

// The reminder window: slides up at the bottom right of the screen, stays on top without
// taking the focus, and is dismissed only by OK, which posts its answer to the receiver.
class TfrmToDo : public Form {
    Q_OBJECT
public:
    // answerReceiver gets the posted WM_TASKANSWER.
    explicit TfrmToDo(QObject* answerReceiver);

    // Fills, places and shows the window; offset lifts it above the windows opened earlier
    // in the same scan.
    void ShowReminder(const TTaskParams& params, const QString& caption, int offset);

    // A series caught up at start-up: how many of its occurrences passed since when.
    void ShowMissed(int count, double since);

    // The answer as the controls give it now.
    TaskAnswer Answer() const;

    qint32 Tag = 0;
    double TaskTime = 0.0;
    int TargetTop = 0;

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
    QPushButton* btnOK;
    QTimer* tmrShow;

    void tmrShowTimer();
    void btnOKClick();

    // Neither Escape nor the window manager dismisses a reminder.
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FormCreate();
    void rbPostponeToggled(bool postpone);
    // A long text wraps: its label grows downwards to fit it, moving what lies below, and the
    // description gives up the room down to two lines.
    void GrowDownwards(QLabel* label);

    QPointer<QObject> answerReceiver_;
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
