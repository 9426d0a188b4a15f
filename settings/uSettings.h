#pragma once

#include "windowkit/Form.h"

class ClockWindow;
class LanguageBox;
class LiveSettings;
class SpinEdit;
class SyncPage;
class SyncLink;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TimeField;

// The settings dialog, made when the user first opens it. Its choices act on the live settings
// and so on the clock at once; it holds the autorun choice and the reminder alerts between
// uses; OK writes everything, Cancel reads the configuration back.
class TfrmSettings : public Form {
    Q_OBJECT
public:
    // Shows the live settings, the autorun entry and the stored reminder alerts; the
    // synchronisation page works through the program's synchronisation where there is one.
    TfrmSettings(ClockWindow& clock, LiveSettings& settings, SyncLink* sync = nullptr);
    ~TfrmSettings() override;

    // The view, the language, the appearance, the reminder alerts and the autorun choice.
    void SaveSettings();

    // Before the dialog is shown: the language box shows CurrentLanguage, the first page is up.
    void PrepareToOpen();

    QListWidget* lbxSettings;
    QStackedWidget* Notebook1;
    QGroupBox* gbGeneral;
    QLabel* lbView;
    QRadioButton* rbFreeClock;
    QRadioButton* rbSysTrayIcon;
    QRadioButton* rbAnalogClock;
    QRadioButton* rbSysTrayClock;
    QLabel* lbAutorun;
    QCheckBox* cbAutorun;
    QLabel* lbReminders;
    QCheckBox* chbSound;
    QCheckBox* chbNotify;
    QLabel* lbMorning;
    TimeField* dtpMorning;
    QLabel* lbBirthdayNotice;
    SpinEdit* seBirthdayNotice;
    QGroupBox* gbClock;
    QLabel* lbFont;
    QPushButton* btnSelectFont;
    QLabel* lbBackgroundCol;
    QFrame* shColor1;
    QPushButton* btnSelectColor;
    QFrame* shColor2;
    QLabel* lbVertStretch;
    SpinEdit* seVertSpace;
    QLabel* lbHorStretch;
    SpinEdit* seHorisSpase;
    QGroupBox* gbLanguages;
    QLabel* lbSelectLang;
    LanguageBox* cbLang;
    SyncPage* gbSync;
    QPushButton* btnHelp;
    QPushButton* btnCancel;
    QPushButton* btnOK;

private:
    void buildGeneralPage();
    void buildClockPage();
    void buildLanguagePage();
    void buildButtonBar();
    void connectHandlers();
    // The controls show the live settings and what is stored of the rest.
    void showSettings();
    void showFont();
    void showColor();

    void btnSelectFontClick();
    void btnSelectColorClick();
    void cbLangDropDown();
    void btnOKClick();
    void btnCancelClick();
    void btnHelpClick();
    void seVertSpaceChange();
    void seHorisSpaseChange();
    void cbLangChange();

    ClockWindow& clock_;
    LiveSettings& settings_;
    // A language file may itself set the language box; such a change during a change of
    // language is not a new choice (two files naming each other would recurse without end).
    bool changingLanguage_ = false;
};
