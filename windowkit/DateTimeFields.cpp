/*
 * Adjusts how digits are typed into date and time edits. A digit that follows anything but another
 * digit first selects the current field, so that it replaces the old value, while digits typed in
 * a row continue the same field. When passing a digit on moves the edit to the next field, a
 * separator typed right after it is swallowed instead of skipping a second field. The state that
 * carries this between key presses is passed in by the caller. isTabKey reports Tab and Shift+Tab
 * with their direction, and DateField and TimeField set the display formats.
 */
#include "windowkit/DateTimeFields.h"

#include "platform/LocaleFormats.h"

#include <QKeyEvent>

namespace FieldTyping {

namespace {

bool isDigit(const QString& typed)
{
    // Only a single character that is a digit counts.
    return typed.size() == 1 && typed.front().isDigit();
}

// A character that stands between the fields of the control's format.
bool isSeparator(const QDateTimeEdit& edit, const QString& typed)
{
    // Letters, digits and spaces are never separators. Any other character counts only if it
    // occurs in the display format, such as "." in "dd.MM.yyyy".
    if (typed.size() != 1 || typed.front().isLetterOrNumber() || typed.front().isSpace())
        return false;
    return edit.displayFormat().contains(typed.front());
}

}  // namespace

void selectField(QDateTimeEdit& edit, State& state)
{
    // The state is reset and the whole current field is selected, so the next character replaces
    // it.
    state = {};
    edit.setSelectedSection(edit.currentSection());
}

bool isTabKey(const QEvent* event, bool& forward)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Tab with Ctrl or Alt is not treated as field navigation.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // Shift+Tab counts as Backtab, so both move backward.
    if (key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier))) {
        forward = false;
        return true;
    }
    // forward is set to true for every other key as well; for a key that is not Tab, the false
    // return is what matters.
    forward = true;
    return key->key() == Qt::Key_Tab;
}

void keyPress(QDateTimeEdit& edit, State& state, QKeyEvent* event, const std::function<void()>& passOn)
{
    const QString typed = event->text();
    if (isDigit(typed) && event->modifiers() == Qt::NoModifier) {
        // A digit after anything but another digit starts the field afresh.
        if (!state.continuing)
            selectField(edit, state);
        // The field is noted before the digit is passed on, to see afterwards whether the edit
        // moved on by itself.
        const int field = edit.currentSectionIndex();
        passOn();
        state.movedOn = edit.currentSectionIndex() != field;
        state.continuing = !state.movedOn;
        return;
    }
    // The field before was full and moved on by itself: this separator only closes it.
    if (state.movedOn && isSeparator(edit, typed)) {
        state = {};
        event->accept();
        return;
    }
    // Any other key ends the run of digits, so the next digit starts a field afresh.
    state = {};
    passOn();
}

}  // namespace FieldTyping

DateField::DateField(QWidget* parent) : TypedFields<QDateEdit>(parent)
{
    // Dates use the locale's field format and offer a calendar popup.
    setCalendarPopup(true);
    setDisplayFormat(LocaleFormats::dateFieldFormat());
}

TimeField::TimeField(QWidget* parent) : TypedFields<QTimeEdit>(parent)
{
    // Times are shown in 24-hour form with seconds.
    setDisplayFormat(QStringLiteral("HH:mm:ss"));
}
