#pragma once

#include "windowkit/Form.h"
#include "data/Announcement.h"

#include <span>
#include <vector>

class MissedGrid;
class MissedRemindersModel;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

// "Missed reminders": the announcements beyond what the reminder windows' cascade shows, one row
// each, answered by row or all at once as a reminder window answers. It stays on top without
// taking the focus when it appears or grows, and goes once its last row is answered; Escape does
// not dismiss it.
class TfrmMissedReminders : public Form {
    Q_OBJECT
public:
    TfrmMissedReminders();
    ~TfrmMissedReminders() override;

    // More rows at the end; the caption counts them.
    void Add(std::span<const Announcement> announcements);
    // The rows of these answered records go.
    void Remove(const std::vector<qint64>& reminderIds);
    // A postponement of the record's row would not come before its next occurrence: said below
    // the list.
    void ShowNextOccurrenceFirst(qint64 reminderId, double nextOccurrence);
    const MissedRemindersModel& model() const { return *model_; }
    int RowCount() const;
    // The row of the announcement's record; -1 when it is not listed.
    int RowOf(qint64 reminderId) const;
    // The row's answer: done, or postponed by the count and unit below the list.
    TaskAnswer RowAnswer(int row, bool postpone) const;

    // The client area under the caption bar, holding the controls.
    QWidget* client;
    MissedGrid* sgMissed;
    QLabel* lbNote;
    QPushButton* btnDoneAll;
    QPushButton* btnPostponeAll;
    QSpinBox* sePostpone;
    QComboBox* cbPostpone;

    void btnDoneAllClick();
    void btnPostponeAllClick();

    // Neither Escape nor the window manager dismisses unanswered rows.
    void reject() override {}

signals:
    // Answers to apply, posted once the click or key that gave them has been handled.
    void answered(const std::vector<TaskAnswer>& answers);

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void LanguageChanged() override;

private:
    void FormCreate();
    void AnswerAll(bool postpone);
    void ShowCount();

    MissedRemindersModel* model_;
    // The caption the language gives, before the count.
    QString caption_;
};
