/*
 * Builds the settings dialog: a list whose row picks the page of a stacked widget (General, Clock,
 * Language, Synchronisation, in that order). Font, colour and spacing changes go straight to
 * LiveSettings, and view radio buttons to the clock's switchView, so the clock shows each change
 * at once. showSettings fills the widgets from the clock, LiveSettings, autorun and the
 * configuration file. OK runs SaveSettings and accepts. Cancel reloads LiveSettings and the
 * language, which undoes those live changes. Handlers are connected only after the first
 * showSettings, so filling the widgets changes nothing on the clock.
 */
#include "settings/uSettings.h"

#include "settings/ClockWindow.h"
#include "core/Codes.h"
#include "core/ProgramFolder.h"
#include "lang/LanguageList.h"
#include "lang/uLanguages.h"
#include "platform/Autorun.h"
#include "settings/ClockSettings.h"
#include "core/ConfigFile.h"
#include "settings/LanguageBox.h"
#include "settings/LiveSettings.h"
#include "settings/ReminderAlertSettings.h"
#include "settings/ReminderTimingSettings.h"
#include "settings/SpinEdit.h"
#include "settings/SyncPage.h"
#include "windowkit/Components.h"
#include "windowkit/DateTimeFields.h"
#include "windowkit/Dialogs.h"
#include "windowkit/Help.h"
#include "windowkit/Properties.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QPushButton* skinnedButton(const char* name, const char* caption)
{
    // A push button drawn in the program's skinned style.
    auto* button = Named<QPushButton>(name, QLatin1String(caption));
    Properties::setKind(button, Properties::Kind::SkinnedButton);
    return button;
}

QFrame* swatch(const char* name)
{
    // A fixed 10 by 22 box that shows a colour; autoFillBackground is needed for the Window colour
    // that fill sets to be painted.
    auto* frame = Named<QFrame>(name);
    frame->setFixedSize(10, 22);
    frame->setFrameShape(QFrame::Box);
    frame->setAutoFillBackground(true);
    return frame;
}

void fill(QFrame* frame, TColor color)
{
    // Colours the swatch through its palette's Window role.
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, ColorToQColor(color));
    frame->setPalette(palette);
}

void setCaptionColor(QPushButton* button, const QColor& color)
{
    // Sets only the caption colour through the ButtonText role.
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, color);
    button->setPalette(palette);
}

}  // namespace

TfrmSettings::TfrmSettings(ClockWindow& clock, LiveSettings& settings, SyncLink* sync)
    : Form("frmSettings", Qt::Dialog), clock_(clock), settings_(settings)
{
    setWindowTitle(QStringLiteral("Settings"));
    setHelpContext(hcSettings);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setFixedSize(434, 325);

    lbxSettings = Named<QListWidget>("lbxSettings");
    lbxSettings->addItems({QStringLiteral("General"), QStringLiteral("Clock"), QStringLiteral("Language"),
                           QStringLiteral("Synchronisation")});
    lbxSettings->setFixedWidth(121);
    Notebook1 = Named<QStackedWidget>("Notebook1");
    buildGeneralPage();
    buildClockPage();
    buildLanguagePage();
    // The page is created without a parent; addWidget on the stacked widget reparents it and takes
    // ownership.
    gbSync = new SyncPage(sync);
    Notebook1->addWidget(gbSync);

    auto* pages = new QHBoxLayout;
    pages->addWidget(lbxSettings);
    pages->addWidget(Notebook1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addLayout(pages, 1);
    // Must follow the QVBoxLayout set on the dialog, since buildButtonBar casts layout() to that
    // type.
    buildButtonBar();
    // showSettings runs before connectHandlers, so checking a radio button here does not call
    // switchView, and setting values here applies nothing.
    showSettings();
    connectHandlers();
}

TfrmSettings::~TfrmSettings() = default;

void TfrmSettings::buildGeneralPage()
{
    gbGeneral = Named<QGroupBox>("gbGeneral", QStringLiteral("General"));
    lbView = Named<QLabel>("lbView", QStringLiteral("View"));
    rbFreeClock = Named<QRadioButton>("rbFreeClock", QStringLiteral("Free clock"));
    rbSysTrayIcon = Named<QRadioButton>("rbSysTrayIcon", QStringLiteral("System tray icon"));
    rbAnalogClock = Named<QRadioButton>("rbAnalogClock", QStringLiteral("Analog clock"));
    rbSysTrayClock = Named<QRadioButton>("rbSysTrayClock", QStringLiteral("System tray clock"));
    // Hidden, yet still mapped to vmSysTrayClock in connectHandlers.
    rbSysTrayClock->setVisible(false);
    lbAutorun = Named<QLabel>("lbAutorun", QStringLiteral("Autorun"));
    cbAutorun = Named<QCheckBox>("cbAutorun", QStringLiteral("Run application on Windows load"));
    lbReminders = Named<QLabel>("lbReminders", QStringLiteral("Reminders"));
    chbSound = Named<QCheckBox>("chbSound", QStringLiteral("Play a sound"));
    chbNotify = Named<QCheckBox>("chbNotify", QStringLiteral("Show a desktop notification"));
    lbMorning = Named<QLabel>("lbMorning", QStringLiteral("“Tomorrow” postpones to"));
    dtpMorning = Named<TimeField>("dtpMorning");
    dtpMorning->setDisplayFormat(QStringLiteral("HH:mm"));
    lbBirthdayNotice = Named<QLabel>("lbBirthdayNotice", QStringLiteral("Birthdays, days ahead"));
    seBirthdayNotice = Named<SpinEdit>("seBirthdayNotice", 0, ReminderTiming::MaxBirthdayNotice);
    auto* layout = new QVBoxLayout(gbGeneral);
    // The widgets are stacked top to bottom in this order, with the morning and birthday rows
    // after them.
    for (QWidget* widget : std::initializer_list<QWidget*>{lbView, rbFreeClock, rbSysTrayIcon, rbAnalogClock,
                                                           rbSysTrayClock, lbAutorun, cbAutorun, lbReminders,
                                                           chbSound, chbNotify})
        layout->addWidget(widget);
    auto* morning = new QHBoxLayout;
    morning->addWidget(lbMorning);
    morning->addWidget(dtpMorning);
    morning->addStretch();
    layout->addLayout(morning);
    auto* birthdays = new QHBoxLayout;
    birthdays->addWidget(lbBirthdayNotice);
    birthdays->addWidget(seBirthdayNotice);
    birthdays->addStretch();
    layout->addLayout(birthdays);
    layout->addStretch();
    Notebook1->addWidget(gbGeneral);
}

void TfrmSettings::buildClockPage()
{
    gbClock = Named<QGroupBox>("gbClock", QStringLiteral("Clock"));
    lbFont = Named<QLabel>("lbFont", QStringLiteral("Numerals font"));
    btnSelectFont = skinnedButton("btnSelectFont", "Select font");
    // Focused after its dialog, it must not take Return from OK.
    btnSelectFont->setAutoDefault(false);
    lbBackgroundCol = Named<QLabel>("lbBackgroundCol", QStringLiteral("Background color"));
    shColor1 = swatch("shColor1");
    btnSelectColor = skinnedButton("btnSelectColor", "Select color");
    btnSelectColor->setAutoDefault(false);
    // The colour button's caption stays black, whatever the swatches show.
    setCaptionColor(btnSelectColor, Qt::black);
    shColor2 = swatch("shColor2");
    lbVertStretch = Named<QLabel>("lbVertStretch", QStringLiteral("Vertical stretch"));
    // The spin edits take their ranges from ClockSettings, starting at 0.
    seVertSpace = Named<SpinEdit>("seVertSpace", 0, ClockSettings::MaxVertSpace);
    lbHorStretch = Named<QLabel>("lbHorStretch", QStringLiteral("Horisontal stretch"));
    seHorisSpase = Named<SpinEdit>("seHorisSpase", 0, ClockSettings::MaxHorisSpace);

    auto* colour = new QHBoxLayout;
    colour->addWidget(shColor1);
    colour->addWidget(btnSelectColor, 1);
    colour->addWidget(shColor2);
    auto* layout = new QGridLayout(gbClock);
    layout->addWidget(lbFont, 0, 0);
    layout->addWidget(btnSelectFont, 0, 1);
    layout->addWidget(lbBackgroundCol, 1, 0);
    layout->addLayout(colour, 1, 1);
    layout->addWidget(lbVertStretch, 2, 0);
    layout->addWidget(seVertSpace, 2, 1);
    layout->addWidget(lbHorStretch, 3, 0);
    layout->addWidget(seHorisSpase, 3, 1);
    layout->setRowStretch(4, 1);
    Notebook1->addWidget(gbClock);
}

void TfrmSettings::buildLanguagePage()
{
    gbLanguages = Named<QGroupBox>("gbLanguages", QStringLiteral("Languages"));
    lbSelectLang = Named<QLabel>("lbSelectLang", QStringLiteral("Select language"));
    cbLang = Named<LanguageBox>("cbLang");
    // Editable with NoInsert: typed text is not added to the list, and each edit drives
    // cbLangChange through editTextChanged.
    cbLang->setEditable(true);
    cbLang->setInsertPolicy(QComboBox::NoInsert);
    auto* layout = new QVBoxLayout(gbLanguages);
    layout->addWidget(lbSelectLang);
    layout->addWidget(cbLang);
    layout->addStretch();
    Notebook1->addWidget(gbLanguages);
}

void TfrmSettings::buildButtonBar()
{
    btnHelp = skinnedButton("btnHelp", "Help");
    btnCancel = skinnedButton("btnCancel", "Cancel");
    btnOK = skinnedButton("btnOK", "OK");
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    for (QPushButton* button : {btnOK, btnCancel, btnHelp}) {
        // At least the design width; wider where a translation needs it.
        button->setMinimumWidth(75);
        button->setFixedHeight(24);
        bar->addWidget(button);
    }
    // Adds the bar under the pages in the dialog's vertical layout.
    static_cast<QVBoxLayout*>(layout())->addLayout(bar);
    // Hands OK and Cancel to Form as the dialog's buttons.
    setDialogButtons(btnOK, btnCancel);
}

void TfrmSettings::connectHandlers()
{
    // The list rows and the stack's pages were added in the same order, so a row number is a page
    // index.
    connect(lbxSettings, &QListWidget::currentRowChanged, Notebook1, &QStackedWidget::setCurrentIndex);
    const std::pair<QRadioButton*, quint8> views[] = {
        {rbSysTrayIcon, vmSysTrayIcon}, {rbSysTrayClock, vmSysTrayClock}, {rbFreeClock, vmFreeClock},
        {rbAnalogClock, vmAnalogClock}};
    for (const auto& [choice, mode] : views) {
        // Only the button that becomes checked switches the view; the toggled(false) of the one
        // being unchecked is ignored.
        connect(choice, &QRadioButton::toggled, this, [this, mode = mode](bool selected) {
            if (selected)
                clock_.switchView(mode);
        });
    }
    connect(btnSelectFont, &QPushButton::clicked, this, &TfrmSettings::btnSelectFontClick);
    connect(btnSelectColor, &QPushButton::clicked, this, &TfrmSettings::btnSelectColorClick);
    connect(seVertSpace, &SpinEdit::changed, this, &TfrmSettings::seVertSpaceChange);
    connect(seHorisSpase, &SpinEdit::changed, this, &TfrmSettings::seHorisSpaseChange);
    connect(cbLang, &LanguageBox::aboutToDropDown, this, &TfrmSettings::cbLangDropDown);
    connect(cbLang, &QComboBox::editTextChanged, this, &TfrmSettings::cbLangChange);
    connect(btnOK, &QPushButton::clicked, this, &TfrmSettings::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSettings::btnCancelClick);
    connect(btnHelp, &QPushButton::clicked, this, &TfrmSettings::btnHelpClick);
}

void TfrmSettings::showSettings()
{
    // vmSysTrayIcon and vmFreeClock have their own buttons; any other mode checks the analog clock
    // button.
    switch (clock_.viewMode()) {
    case vmSysTrayIcon:
        rbSysTrayIcon->setChecked(true);
        break;
    case vmFreeClock:
        rbFreeClock->setChecked(true);
        break;
    default:
        rbAnalogClock->setChecked(true);
        break;
    }
    // The spacing is in force already; shown, it acts on nothing.
    {
        // The blockers last only for this inner block, so later changes to the spin edits act
        // again.
        const QSignalBlocker quietVert(seVertSpace), quietHoris(seHorisSpase);
        seVertSpace->setClampedValue(settings_.vertSpace());
        seHorisSpase->setClampedValue(settings_.horisSpace());
    }
    showFont();
    showColor();
    // Autorun is read from the platform's state, not from the configuration file.
    cbAutorun->setChecked(Autorun::isOn());
    const ReminderAlertChoice alerts = ReadReminderAlerts(ConfigFilePath());
    chbSound->setChecked(alerts.sound);
    chbNotify->setChecked(alerts.notify);
    const ReminderTiming timing = ReadReminderTiming(ConfigFilePath());
    dtpMorning->setTime(timing.morning);
    seBirthdayNotice->setClampedValue(timing.birthdayNotice);
    gbSync->showSettings();
}

void TfrmSettings::SaveSettings()
{
    // When the view cannot be saved, nothing else is written.
    if (!settings_.SaveView())
        return;
    settings_.SaveLanguageAndAppearance();
    WriteReminderAlerts(ConfigFilePath(), {chbSound->isChecked(), chbNotify->isChecked()});
    // A value typed but not yet committed is clamped into the spin edit's range before it is
    // saved.
    seBirthdayNotice->setClampedValue(seBirthdayNotice->typedValue());
    WriteReminderTiming(ConfigFilePath(), {dtpMorning->time(), seBirthdayNotice->value()});
    // Autorun goes to the platform, not to the file.
    Autorun::setOn(cbAutorun->isChecked());
    gbSync->save();
}

void TfrmSettings::PrepareToOpen()
{
    {
        // Blocked so that showing the language in force does not run cbLangChange.
        const QSignalBlocker quiet(cbLang);
        cbLang->setEditText(CurrentLanguage);
    }
    // Row and page are both set to 0, since a row that is already current emits no change.
    lbxSettings->setCurrentRow(0);
    Notebook1->setCurrentIndex(0);
    // Opened again, it starts where it started the first time: on the list of pages.
    lbxSettings->setFocus();
    // What was typed and not kept last time is gone; the password comes from the secret store.
    gbSync->showSettings();
}

void TfrmSettings::showFont()
{
    btnSelectFont->setFont(settings_.font());
    setCaptionColor(btnSelectFont, ColorToQColor(settings_.fontColor()));
}

void TfrmSettings::showColor()
{
    fill(shColor1, settings_.color());
    fill(shColor2, settings_.color());
}

// A modal dialog cannot hide while it runs: the font and colour dialogs open on top of it.
void TfrmSettings::btnSelectFontClick()
{
    // The starting font is the button's, which showFont took from LiveSettings.
    const Dialogs::FontChoice initial{btnSelectFont->font(), ColorToQColor(settings_.fontColor())};
    if (const std::optional<Dialogs::FontChoice> chosen = Dialogs::instance().font(this, initial)) {
        // LiveSettings applies it to the clock at once, and showFont then shows it on the button.
        settings_.setFont(chosen->font, QColorToColor(chosen->color));
        showFont();
    }
}

void TfrmSettings::btnSelectColorClick()
{
    // A cancelled colour dialog gives no value and changes nothing.
    if (const std::optional<QColor> chosen = Dialogs::instance().color(this, ColorToQColor(settings_.color()))) {
        settings_.setColor(QColorToColor(*chosen));
        showColor();
    }
}

void TfrmSettings::seVertSpaceChange()
{
    // Runs on every change of the spin edit, so the clock follows each step while the user is
    // still typing.
    settings_.setVertSpace(seVertSpace->typedValue());
}

void TfrmSettings::seHorisSpaseChange()
{
    settings_.setHorisSpace(seHorisSpase->typedValue());
}

void TfrmSettings::cbLangDropDown()
{
    // Refilling the list must not touch the text, which is the language in force.
    const QSignalBlocker quiet(cbLang);
    // Kept because clear and addItems would otherwise change the edit text, the language in force.
    const QString text = cbLang->currentText();
    cbLang->clear();
    // The list is rebuilt from the Languages folder each time it drops down.
    cbLang->addItems(LanguageNames(ProgramFolder::filePath(QStringLiteral("Languages"))));
    cbLang->setEditText(text);
}

void TfrmSettings::cbLangChange()
{
    // Any nested call made while a language is being applied returns at once, for example if
    // translating the form changes the combo's text.
    if (changingLanguage_)
        return;
    // The rollback resets the flag to false however the block is left.
    const QScopedValueRollback guard(changingLanguage_, true);
    // The language changes at once, and every open form is translated, before OK or Cancel.
    SetCurrentLanguage(cbLang->currentText());
    TranslateForm(this);
    TranslateAllForms();
}

void TfrmSettings::btnOKClick()
{
    SaveSettings();
    // Accepted even when SaveSettings returned early.
    accept();
}

void TfrmSettings::btnHelpClick()
{
    Help::show(this);
}

void TfrmSettings::btnCancelClick()
{
    // Reloading without the position puts the saved font, colours and spacing back on the clock,
    // undoing the live changes; the widgets are refilled only when loading succeeded.
    if (settings_.Load(false))
        showSettings();
    // Goes back from a language picked in the dialog to the saved one, then translates this form
    // again.
    LoadLanguage(true);
    TranslateForm(this);
    // Redraws the clock with the restored settings.
    clock_.tick();
    // Not Form::reject, which presses Cancel: Escape comes here through it.
    QDialog::reject();
}
