/*
 * Provides a dialog base class that names itself and sends Escape and other rejects through its
 * cancel button when one is set. It also turns show and hide events that the program itself causes
 * into FormShow and FormClose calls.
 */
#include "platform/Form.h"

#include "platform/Help.h"
#include "platform/Screen.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QPushButton>
#include <QShowEvent>

Form::Form(const char* name, Qt::WindowFlags flags, QWidget* parent) : QDialog(parent, flags)
{
    setObjectName(QLatin1String(name));
}

void Form::reject()
{
    // Clicking the cancel button runs that button's own handler instead of a plain reject.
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
    move(screen.x() + (screen.width() - width()) / 2, screen.y() + (screen.height() - height()) / 2);
}

void Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, such as minimising and restoring, so only
    // the program's own show and hide count.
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
    // QDialog's closeEvent is skipped, so closing the window neither rejects the dialog nor clicks
    // the cancel button.
    QWidget::closeEvent(event);
}
