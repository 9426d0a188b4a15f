#pragma once

#include <QDialog>
#include <QPointer>

class QPushButton;

// A window as the component library made them, with the desktop's dialog keys: Return or
// Enter presses the default button, Escape the cancel button, F1 opens the window's help
// context, Tab moves on from a memo too (Ctrl+Tab types a tab there). FormShow and FormClose
// run when the program shows or hides the window, not when the window manager merely maps or
// unmaps it; LanguageChanged when the window was translated.
class Form : public QDialog {
    Q_OBJECT
public:
    // A dialog border without caption buttons.
    static constexpr Qt::WindowFlags DialogBorder = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

    explicit Form(const char* name, Qt::WindowFlags flags = DialogBorder, QWidget* parent = nullptr);

    // Escape: presses the cancel button; without one the window closes as a dialog does.
    void reject() override;

protected:
    // Either may be null. The default button answers Return wherever the focused control does
    // not take the key itself (a memo does).
    void setDialogButtons(QPushButton* defaultButton, QPushButton* cancelButton);
    void setHelpContext(int context);
    // In the middle of the screen, for a window of a fixed size.
    void centreOnScreen();

    virtual void FormShow() {}
    virtual void FormClose() {}
    // The texts the window's code sets from messages are set again.
    virtual void LanguageChanged() {}

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // The window manager's close hides the window as a plain window does; it presses nothing.
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QPushButton> cancelButton_;
};
