#pragma once

#include <QDateEdit>
#include <QEvent>
#include <QLineEdit>
#include <QTimeEdit>

#include <functional>

class QKeyEvent;

// Date and time fields typed into as on every desktop: the field (day, month, year, hours, ...)
// that the focus enters, or that a click hits, is selected, so typed digits replace it, and a
// full field hands on to the next; a separator typed right after that does not skip a field.
// Tab leaves the control, as in every other control of a dialog.
namespace FieldTyping {

// What one control remembers between keys.
struct State {
    // The last digit went into a field that waits for more.
    bool continuing = false;
    // The last digit filled its field and moved on.
    bool movedOn = false;
};

// A key for the control; passOn gives it to the control's own handling.
void keyPress(QDateTimeEdit& edit, State& state, QKeyEvent* event, const std::function<void()>& passOn);
// Selects the field the cursor is in, so the next digit replaces it.
void selectField(QDateTimeEdit& edit, State& state);
// Tab or Shift+Tab, which leave the control; `forward` tells which way.
bool isTabKey(const QEvent* event, bool& forward);

}  // namespace FieldTyping

template <typename Edit>
class TypedFields : public Edit {
public:
    explicit TypedFields(QWidget* parent = nullptr) : Edit(parent) { this->lineEdit()->installEventFilter(this); }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        FieldTyping::keyPress(*this, state_, event, [this, event] { Edit::keyPressEvent(event); });
    }
    void focusInEvent(QFocusEvent* event) override
    {
        Edit::focusInEvent(event);
        FieldTyping::selectField(*this, state_);
    }
    bool event(QEvent* event) override
    {
        // Qt's own Tab steps through the fields; a typed separator still does.
        bool forward = true;
        if (FieldTyping::isTabKey(event, forward)) {
            QWidget::focusNextPrevChild(forward);
            return true;
        }
        return Edit::event(event);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The click has put the cursor into a field: that field is the one typed into.
        if (watched == this->lineEdit() && event->type() == QEvent::MouseButtonRelease) {
            const bool handled = Edit::eventFilter(watched, event);
            if (!this->lineEdit()->hasSelectedText())
                FieldTyping::selectField(*this, state_);
            return handled;
        }
        return Edit::eventFilter(watched, event);
    }

private:
    FieldTyping::State state_;
};

// A date in the regional order of day, month and year, two digits for day and month and four
// for the year, with a calendar to drop down.
class DateField : public TypedFields<QDateEdit> {
public:
    explicit DateField(QWidget* parent = nullptr);
};

// A time of day as hours, minutes and seconds.
class TimeField : public TypedFields<QTimeEdit> {
public:
    explicit TimeField(QWidget* parent = nullptr);
};
