#pragma once

#include "tasks/KeptRuleNote.h"
#include "windowkit/Form.h"

#include <QDate>

class FormOwner;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
struct HolidayRow;

// The holiday editor: one long-lived, non-modal window for a new holiday or an existing one.
class TfrmNewHoliday : public Form {
    Q_OBJECT
public:
    explicit TfrmNewHoliday(FormOwner& forms);

    // The key of the row being edited, 0 for a new holiday.
    qint32 tag() const { return tag_; }

    void OpenNewHoliday();
    // Fills the fields from a row of the holidays list.
    void EditHoliday(const HolidayRow& holiday);

    // The controls, named as the language files address them.
    QLabel* lbTitle;
    QLineEdit* edTitle;
    QLabel* lbDate;
    QDateEdit* dtpToDoDate;
    QCheckBox* cbRemind;
    QSpinBox* seActiveTime;
    QLabel* lbDays;
    // Of a holiday that repeats by an imported rule the date cannot show: it is kept.
    QLabel* lbKeptDate;
    QLabel* lbDescription;
    QPlainTextEdit* memComment;
    QPushButton* bbOk;
    QPushButton* bbCancel;

    void bbOkClick();
    void bbCancelClick();

protected:
    void FormShow() override;
    void LanguageChanged() override;

private:
    void cbRemindClick();
    // The note under the date, and the rest of the window moved to make room for it.
    void showKeptDate();

    FormOwner& forms_;
    qint32 tag_ = 0;
    // The date as opened, of a holiday that repeats by an imported rule; saved unchanged, the
    // rule and the stored date stay.
    KeptRuleNote<QDate> keptDate_;
    double openedFirstDT_ = 0.0;
};
