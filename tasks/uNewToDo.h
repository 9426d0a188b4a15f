#pragma once

#include "tasks/KeptRuleNote.h"
#include "tasks/TaskRecord.h"
#include "windowkit/Form.h"

#include <optional>

class FormOwner;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimeEdit;
class QTimer;

// The task editor: one long-lived, non-modal window for a new task or an existing one.
class TfrmCreateToDo : public Form {
    Q_OBJECT
public:
    explicit TfrmCreateToDo(FormOwner& forms);

    // The key of the row being edited, 0 for a new task.
    qint32 tag() const { return tag_; }

    void OpenNewTask();
    void OpenTask(qint32 tdid);

    // The controls, named as the language files address them.
    QLabel* lbTitle;
    QLineEdit* edTitle;
    QRadioButton* rbAtTime;
    QTimeEdit* dtpToDoTime;
    QDateEdit* dtpToDoDate;
    QRadioButton* rbAfterWinLoad;
    QSpinBox* spAfterWinLoad;
    QComboBox* cbAfterWinLoading;
    QLabel* lbAfterWinLoading;
    // When an after-start task would come due, counted from this system start.
    QLabel* lbAfterStartDue;
    // Of a task that repeats by an imported rule the repeat controls cannot show: it is kept.
    QLabel* lbKeptRepeat;
    QCheckBox* chbRepeatEvery;
    QSpinBox* seRepeatEvery;
    QComboBox* cbRepeatEvery;
    QLabel* lbIfMess;
    QLabel* lbDontShow;
    QSpinBox* seActiveTime;
    QComboBox* cbActiveTime;
    QLabel* lbDescription;
    QPlainTextEdit* memComment;
    QPushButton* bbOK;
    QPushButton* bbCancel;

    void bbOKClick();
    void bbCancelClick();

protected:
    void FormShow() override;
    void LanguageChanged() override;

private:
    void rbAfterWinLoadClick();
    void chbRepeatEveryClick();
    void showAfterStartDue();
    void showKeptRepeat();
    void showOpened(const QString& captionKey);
    TaskRecord shownTask() const;
    void showTask(const TaskRecord& task);

    FormOwner& forms_;
    qint32 tag_ = 0;
    // The message key of the caption: a new task or an edited one.
    QString captionKey_;
    // Tells the due time again when it changes while the dialog is open.
    QTimer* dueChange_;
    // What the repeat controls show; of a task that repeats by an imported rule, saved as opened,
    // the rule stays.
    struct Repeat {
        bool repeat = false;
        int count = 0;
        int unit = 0;
        bool operator==(const Repeat&) const = default;
    };
    Repeat shownRepeat() const;
    KeptRuleNote<Repeat> keptRepeat_;
    // The task as opened, when it has no date.
    std::optional<TaskRecord> undated_;
};
