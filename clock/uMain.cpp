/*
 * The clock window: frameless, always on top, never taking the focus, and showing the time either
 * as text sized to its own contents or as an analog face with painted hands. Three layers fill the
 * window: the time label, the face image and the hands' paint box. They let every mouse event
 * through, so dragging, the context menu and hovering reach the window itself. A one-second timer
 * drives the display and the data module's timer scan. Entering and leaving the window feed
 * dayOverviewHover_, which uses tmrDayInfoShow to decide when the day overview appears. The
 * constructor ends in FormCreate; if settings or skin fail to load, created_ stays false, so
 * setClockVisible only records the wish and FormDestroy saves nothing.
 */
#include "clock/uMain.h"

#include "addressbook/uPerson.h"
#include "clock/ClockMenu.h"
#include "clock/ClockPainting.h"
#include "clock/ClockTimeText.h"
#include "clock/FreeClockGeometry.h"
#include "clock/LazyPngIcon.h"
#include "clock/uAbout.h"
#include "clock/uDayInfo.h"
#include "core/ProgramFolder.h"
#include "core/SystemClock.h"
#include "data/uDataModule.h"
#include "lang/uLanguages.h"
#include "platform/Screen.h"
#include "reminders/ReminderWindows.h"
#include "settings/uSettings.h"
#include "transfer/FileCommands.h"
#include "windowkit/Dialogs.h"
#include "windowkit/ErrorReport.h"
#include "windowkit/FormOwner.h"
#include "windowkit/Help.h"
#include "windowkit/Skin.h"
#include "windowkit/WindowState.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <functional>

// Points to the live clock; set at the end of construction, just before FormCreate, and cleared by
// the destructor only if it still points to this instance.
TfrmClock* frmClock = nullptr;

namespace {

const QString AnalogPictureFile = QStringLiteral("Images/Analog_clock.jpg");
const QString SkinFile = QStringLiteral("Skins/Larkspur.skn");
const QString LoadErrorPattern = QStringLiteral(
    "Erron on load application. Cannot find %1 file\r\nTry to run application one time more or reinstall it.");

// A paint box: a transparent layer whose painting is left to its owner.
class PaintBox : public QWidget {
public:
    PaintBox(QWidget* parent, std::function<void(QPainter&)> paint) : QWidget(parent), paint_(std::move(paint))
    {
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paint_(painter);
    }

private:
    std::function<void(QPainter&)> paint_;
};

// The layers only show, each over the whole window; every mouse event goes to the clock window
// itself. Sized at once, a layer shown before the window does not measure its contents, which
// would load a font the clock may never use.
void makeLayer(QWidget* layer)
{
    layer->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Filled to the parent at creation; resizeEvent keeps the layers in step afterwards.
    layer->setGeometry(layer->parentWidget()->rect());
}

}  // namespace

TfrmClock::TfrmClock(FormOwner& forms)
    // It only informs: it never takes the keyboard focus from the application the user types in.
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      tmrTime(new QTimer(this)),
      tmrDayInfoShow(new QTimer(this)),
      forms_(forms),
      settings_(*this),
      viewSwitch_(*this),
      dayOverviewHover_(*tmrDayInfoShow)
{
    setObjectName(QStringLiteral("frmClock"));
    setWindowTitle(QString::fromLatin1(ApplicationTitle));
    resize(131, 97);
    move(624, 351);

    // Its text changes on each tick only in the free clock mode.
    lbClock = new QLabel(QStringLiteral("15:15:15"), this);
    lbClock->setObjectName(QStringLiteral("lbClock"));
    lbClock->setAlignment(Qt::AlignCenter);
    makeLayer(lbClock);
    imgAnalogClock = new QLabel(this);
    imgAnalogClock->setObjectName(QStringLiteral("imgAnalogClock"));
    imgAnalogClock->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    makeLayer(imgAnalogClock);
    pbArrows = new PaintBox(this, [this](QPainter& painter) { pbArrowsPaint(painter); });
    pbArrows->setObjectName(QStringLiteral("pbArrows"));
    makeLayer(pbArrows);

    tmrTime->setObjectName(QStringLiteral("tmrTime"));
    tmrTime->setInterval(1000);
    connect(tmrTime, &QTimer::timeout, this, &TfrmClock::tmrTimeTimer);
    // Started before FormCreate, which also calls tmrTimeTimer once itself, so the first display
    // does not wait a second.
    tmrTime->start();
    tmrDayInfoShow->setObjectName(QStringLiteral("tmrDayInfoShow"));
    connect(tmrDayInfoShow, &QTimer::timeout, this, &TfrmClock::tmrDayInfoShowTimer);

    createMenu();
    createTrayIcon();
    reminderWindows = new ReminderWindows(forms_.dataModule(), this);
    frmClock = this;
    FormCreate();
}

TfrmClock::~TfrmClock()
{
    FormDestroy();
    if (frmClock == this)
        frmClock = nullptr;
}

void TfrmClock::createMenu()
{
    pmClockMenu = CreateClockMenu(this, forms_);
    connect(pmClockMenu, &QMenu::aboutToShow, this, &TfrmClock::pmClockMenuPopup);
    connect(pmClockMenu->findChild<QAction*>(QStringLiteral("miHelp")), &QAction::triggered, this,
            &TfrmClock::miHelpClick);
    connect(pmClockMenu->findChild<QAction*>(QStringLiteral("miExit")), &QAction::triggered, this,
            &TfrmClock::miExitClick);
    connect(pmClockMenu->findChild<QAction*>(QStringLiteral("miSetting")), &QAction::triggered, this,
            &TfrmClock::miSettingClick);
    connect(pmClockMenu->findChild<QAction*>(QStringLiteral("miAbout")), &QAction::triggered, this,
            &TfrmClock::miAboutClick);
    connect(pmClockMenu->findChild<QAction*>(QStringLiteral("miImport")), &QAction::triggered, this,
            [this] { FileCommands::Import(this, forms_.dataModule(), false); });
    connect(pmClockMenu->findChild<QAction*>(QStringLiteral("miExport")), &QAction::triggered, this,
            [this] { FileCommands::ExportCalendar(this, forms_.dataModule()); });
}

void TfrmClock::createTrayIcon()
{
    spTrayIcon1 = new QSystemTrayIcon(this);
    spTrayIcon1->setObjectName(QStringLiteral("spTrayIcon1"));
    // The PNG is decoded only when the tray first draws or measures the icon.
    spTrayIcon1->setIcon(LazyPngIcon(QStringLiteral(":/icons/larkspur.png")));
    spTrayIcon1->setToolTip(windowTitle());
    spTrayIcon1->setContextMenu(pmClockMenu);
    connect(spTrayIcon1, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Only the plain activation (the single click) goes on to the overview; the context menu
        // has its own route, and other reasons are ignored.
        if (reason != QSystemTrayIcon::Trigger)
            return;
        // The overview window must exist before the hover logic acts on it.
        forms_.window<TfrmDayInfo>();  // made when it is first to show
        dayOverviewHover_.trayIconClicked();
    });
}

void TfrmClock::FormCreate()
{
    // If the settings fail to load, the skin is not tried and created_ stays false.
    if (!settings_.Load(true)) {
        terminationRequested_ = true;
        return;
    }
    // The first tick runs now rather than a second later.
    tmrTimeTimer();
    Help::setContext(this, HelpContext);
    if (!Skin::load(ProgramFolder::filePath(SkinFile))) {
        Dialogs::instance().message(this, QString::fromLatin1(ApplicationTitle), LoadErrorPattern.arg(QStringLiteral("skin")),
                                    Dialogs::Icon::Warning, Dialogs::Buttons::Ok);
        terminationRequested_ = true;
        return;
    }
    WindowState::keepOffTaskbarAndPager(this);
    WindowState::keepPositionTrue(this);
    created_ = true;
    // Applies any visibility asked for through setClockVisible before creation finished.
    setVisible(visibleWhenCreated_);
}

// A clock whose start failed has no view of its own to keep.
void TfrmClock::FormDestroy()
{
    // Only a clock that finished starting, and is set to save at exit, writes its view.
    if (created_ && saveAtExit_)
        SaveViewSettings();
}

void TfrmClock::QueryEndSession()
{
    // Set before saving, so SaveView learns the session is ending and a failure is written to
    // standard error rather than shown in a message box. An open person editor is then allowed to
    // close.
    sessionEnding_ = true;
    SaveViewSettings();
    if (TfrmPersonEdit* editor = forms_.existing<TfrmPersonEdit>())
        editor->MayClose = true;
}

// A file that cannot be written must not end the program abnormally: nothing else is lost, so
// it is said once, on standard error once the session ends (then no one may be there to answer
// a message box, and one would hold up the end).
void TfrmClock::SaveViewSettings()
{
    try {
        settings_.SaveView(sessionEnding_);
    } catch (const std::exception& error) {
        // Only the first failure in a run is reported; later ones pass silently.
        if (saveFailureReported_)
            return;
        saveFailureReported_ = true;
        const QString reason = QString::fromUtf8(error.what());
        QString text = GetLangMessage(QStringLiteral("ErrorOnSave"));
        // With a message "Cannot save: %1" and the reason "disk full", the result is "Cannot save:
        // disk full". A message without %1 gets the reason appended after a space.
        text = text.contains(QLatin1String("%1")) ? text.replace(QLatin1String("%1"), reason)
                                                  : text + QLatin1Char(' ') + reason;
        if (sessionEnding_)
            std::fprintf(stderr, "%s\n", qPrintable(text));
        else
            Dialogs::instance().message(nullptr, QString::fromLatin1(ApplicationTitle), text, Dialogs::Icon::Warning,
                                        Dialogs::Buttons::Ok);
    }
}

void TfrmClock::SetClockFont(const QFont& font, TColor textColor)
{
    // The window's font is set too, because timeTextSize measures with the window's font, not the
    // label's.
    setFont(font);
    lbClock->setFont(font);
    QPalette palette = lbClock->palette();
    palette.setColor(QPalette::WindowText, ColorToQColor(textColor));
    lbClock->setPalette(palette);
}

void TfrmClock::SetClockColor(TColor color)
{
    // Kept for paintEvent, which paints the free clock's plate in this colour.
    color_ = color;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ColorToQColor(color));
    setPalette(palette);
    update();
}

void TfrmClock::tmrTimeTimer()
{
    const QDateTime now = SystemClock::now();
    if (ViewMode == vmFreeClock)
        updateFreeClock(now.time());
    else if (ViewMode == vmAnalogClock)
        pbArrows->repaint();
    // The data module gets a callback to start or stop this tick; starting it again restarts the
    // one-second interval.
    forms_.dataModule().RunTimerScan([this](bool enabled) { enabled ? tmrTime->start() : tmrTime->stop(); });
}

void TfrmClock::updateFreeClock(const QTime& time)
{
    const QString text = ClockTimeText(time);
    lbClock->setText(text);
    // The window is moved or resized only when FreeClockGeometry returns a rectangle, that is,
    // when the width changes by more than 5 pixels.
    if (const std::optional<QRect> geometry =
            FreeClockGeometry(QRect(pos(), size()), timeTextSize(), HorisSpace, VertSpace, Screen::geometry()))
        setGeometry(*geometry);
}

void TfrmClock::paintEvent(QPaintEvent*)
{
    if (ViewMode != vmFreeClock)
        return;
    QPainter painter(this);
    PaintFreeClockPlate(painter, rect(), ColorToQColor(color_));
}

void TfrmClock::pbArrowsPaint(QPainter& painter)
{
    if (ViewMode != vmAnalogClock)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    // The hands follow the time at the moment of painting and are scaled to the window's size.
    PaintClockHands(painter, size(), SystemClock::now().time());
}

void TfrmClock::resizeEvent(QResizeEvent*)
{
    for (QWidget* layer : {static_cast<QWidget*>(lbClock), static_cast<QWidget*>(imgAnalogClock), pbArrows})
        layer->setGeometry(rect());
}

void TfrmClock::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Where the window manager places windows itself, it is asked to move the window. If that is
    // not possible or is refused, the drag_ helper tracks the move instead.
    if (!WindowState::programPlacesWindows() && windowHandle() && windowHandle()->startSystemMove())
        return;
    drag_.press(event->globalPosition().toPoint(), pos());
}

void TfrmClock::mouseMoveEvent(QMouseEvent* event)
{
    // The window moves only when drag_ returns a target point.
    if (const std::optional<QPoint> target = drag_.move(event->globalPosition().toPoint()))
        move(*target);
}

void TfrmClock::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The release passes the window size and screen geometry to drag_, which may give a final
    // position.
    if (const std::optional<QPoint> target = drag_.release(event->globalPosition().toPoint(), size(), Screen::geometry()))
        move(*target);
}

void TfrmClock::contextMenuEvent(QContextMenuEvent* event)
{
    // Right-aligned to the click point.
    const QPoint at = event->globalPos() - QPoint(pmClockMenu->sizeHint().width(), 0);
    // The menu opens with its right edge at the click point: a click at x = 500 with a menu 180
    // pixels wide opens it at x = 320.
    pmClockMenu->popup(at);
}

void TfrmClock::enterEvent(QEnterEvent*)
{
    dayOverviewHover_.mouseEntered();
}

void TfrmClock::leaveEvent(QEvent*)
{
    dayOverviewHover_.mouseLeft();
}

void TfrmClock::closeEvent(QCloseEvent* event)
{
    event->accept();
    // The close is always accepted, and the closed() signal tells listeners after it.
    emit closed();
}

void TfrmClock::tmrDayInfoShowTimer()
{
    forms_.window<TfrmDayInfo>();  // made when it is first to show
    // The hover logic is told whether the left button is still down when the show delay expires.
    dayOverviewHover_.showTimerFired(QGuiApplication::mouseButtons().testFlag(Qt::LeftButton));
}

void TfrmClock::pmClockMenuPopup()
{
    dayOverviewHover_.menuOpening();
}

void TfrmClock::miHelpClick()
{
    Help::show(this);
}

TfrmSettings& TfrmClock::Settings()
{
    // Made and translated only on first use, then kept for later openings.
    if (!settingsDialog_) {
        settingsDialog_ = std::make_unique<TfrmSettings>(*this, settings_, forms_.syncLink());
        TranslateForm(settingsDialog_.get());
    }
    return *settingsDialog_;
}

void TfrmClock::miSettingClick()
{
    // PrepareToOpen runs before every showing of the kept dialog.
    Settings().PrepareToOpen();
    Settings().exec();
}

void TfrmClock::miAboutClick()
{
    // Modal, made for this one showing.
    TfrmAbout about;
    about.exec();
}

void TfrmClock::miExitClick()
{
    close();
}

void TfrmClock::setClockVisible(bool visible)
{
    if (!created_) {
        // Before creation finishes, the wish is only stored; FormCreate applies it.
        visibleWhenCreated_ = visible;
        return;
    }
    setVisible(visible);
}

bool TfrmClock::trayIconAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TfrmClock::setTrayIconVisible(bool visible)
{
    spTrayIcon1->setVisible(visible);
}

void TfrmClock::tellNoTrayIcon()
{
    Dialogs::instance().message(this, QString::fromLatin1(ApplicationTitle),
                                QStringLiteral("This desktop has no system tray, so the clock stays on the screen."),
                                Dialogs::Icon::Information, Dialogs::Buttons::Ok);
}

void TfrmClock::loadAnalogPicture()
{
    // The face covers the time label; without a face the hands stand on the plain colour.
    lbClock->hide();
    const QString path = ProgramFolder::filePath(AnalogPictureFile);
    QPixmap face;
    if (!face.load(path)) {
        // On failure any earlier face is cleared, and the path is reported with the platform's
        // separators.
        imgAnalogClock->clear();
        ErrorReport::show(QStringLiteral("Cannot open file \"%1\".").arg(QDir::toNativeSeparators(path)));
        return;
    }
    imgAnalogClock->setPixmap(face);
}

void TfrmClock::clearAnalogPicture()
{
    imgAnalogClock->clear();
    lbClock->show();
}

// The shape is the native window's alone. A widget mask would also clip every paint to the
// ellipse, and Qt spreads a paint over that many spans across its worker threads: each tick of
// the analog clock would wake them.
void TfrmClock::setRoundShape(bool round)
{
    // create() makes sure the native window exists, so windowHandle() is not null. The mask is a
    // 97 × 97 ellipse at the window's origin; an empty region removes the mask.
    create();
    windowHandle()->setMask(round ? QRegion(0, 0, 97, 97, QRegion::Ellipse) : QRegion());
    update();
}

void TfrmClock::resizeClock(const QSize& size)
{
    resize(size);
}

QSize TfrmClock::timeTextSize() const
{
    // The text is measured with the window's font, which SetClockFont keeps the same as the
    // label's.
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(lbClock->text()), metrics.height()};
}
