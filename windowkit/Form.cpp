/*
 * Gives QDialog-based windows the dialog keys. Escape goes through reject to the registered cancel
 * button, and Form itself filters the events of memos so Tab moves focus. The FormShow and
 * FormClose hooks run only for showing and hiding that the program asks for. changeEvent passes
 * translation on to LanguageChanged.
 */
#include "windowkit/Form.h"

#include "platform/Screen.h"
#include "windowkit/Help.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTextEdit>

namespace {

// Tab in a memo moves on as in every other control; Ctrl+Tab still types a tab.
template <typename Memo>
void letTabMoveOn(QObject* form, const QList<Memo*>& memos)
{
    for (Memo* memo : memos) {
        memo->setTabChangesFocus(true);
        // Installed once however often the window is shown.
        memo->installEventFilter(form);
    }
}

}  // namespace

Form::Form(const char* name, Qt::WindowFlags flags, QWidget* parent) : QDialog(parent, flags)
{
    setObjectName(QLatin1String(name));
}

void Form::reject()
{
    // cancelButton_ is a QPointer, so a deleted cancel button reads as null and Escape falls back
    // to QDialog::reject.
    if (cancelButton_)
        cancelButton_->click();
    else
        QDialog::reject();
}

void Form::setDialogButtons(QPushButton* defaultButton, QPushButton* cancelButton)
{
    if (defaultButton)
        defaultButton->setDefault(true);
    cancelButton_ = cancelButton;
}

void Form::setHelpContext(int context)
{
    Help::setContext(this, context);
}

void Form::centreOnScreen()
{
    const QRect screen = Screen::geometry();
    // Example: a screen at x 0, 1920 px wide, and a window 400 px wide give x = 0 + (1920 − 400) /
    // 2 = 760.
    move(screen.x() + (screen.width() - width()) / 2, screen.y() + (screen.height() - height()) / 2);
}

void Form::showEvent(QShowEvent* event)
{
    // This runs on every show, so memos added after construction are covered too.
    letTabMoveOn(this, findChildren<QPlainTextEdit*>());
    letTabMoveOn(this, findChildren<QTextEdit*>());
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring, so they do
    // not call FormShow.
    if (!event->spontaneous())
        FormShow();
}

void Form::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        FormClose();
}

void Form::closeEvent(QCloseEvent* event)
{
    // QDialog::closeEvent is skipped because it would call reject, which here clicks the cancel
    // button.
    QWidget::closeEvent(event);
}

void Form::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        LanguageChanged();
}

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Ctrl alone with Tab matches; Ctrl+Shift+Tab does not.
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier) {
            if (auto* plain = qobject_cast<QPlainTextEdit*>(watched)) {
                if (!plain->isReadOnly())
                    plain->insertPlainText(QStringLiteral("\t"));
                // The key is consumed even in a read-only memo, so Ctrl+Tab does nothing there.
                return true;
            }
            if (auto* rich = qobject_cast<QTextEdit*>(watched)) {
                if (!rich->isReadOnly())
                    rich->insertPlainText(QStringLiteral("\t"));
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
