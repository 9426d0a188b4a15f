#pragma once

#include "clock/ClockDrag.h"
#include "clock/ClockViewSwitch.h"
#include "settings/ClockWindow.h"
#include "clock/DayOverviewHover.h"
#include "core/Codes.h"
#include "draw/uLarkspurUtils.h"
#include "settings/LiveSettings.h"

#include <QWidget>

#include <functional>
#include <memory>

class FormOwner;
class QLabel;
class QMenu;
class TfrmSettings;
class QSystemTrayIcon;
class QTimer;
class ReminderWindows;

// The main window: a small frameless clock on top of everything, or only a tray icon. Its
// one-second tick redraws the time and starts the reminder scan when something is due; its
// popup menu leads to every other window. Closing it ends the program.
class TfrmClock : public QWidget, public ClockWindow {
    Q_OBJECT
public:
    static constexpr int HelpContext = hcClock;

    explicit TfrmClock(FormOwner& forms);
    ~TfrmClock() override;

    // Creation failed in a way that ends the program (the skin could not be loaded); the
    // window has not been shown.
    bool TerminationRequested() const { return terminationRequested_; }
    // A start that failed after the clock was made: its destruction saves nothing.
    void DiscardViewAtExit() { saveAtExit_ = false; }

    // One tick: redraw the time, run the reminder scan when it is due.
    void tmrTimeTimer();

    void SwitchToTrayIcon() { viewSwitch_.toTrayIcon(); }
    void SwitchToFreeClock() { viewSwitch_.toFreeClock(); }
    void SwitchToAnalogClock() { viewSwitch_.toAnalogClock(); }

    // The settings dialog, made and translated on first use, living as long as the clock.
    TfrmSettings& Settings();

    // The time text's font and colour, and the plate's colour.
    void SetClockFont(const QFont& font, TColor textColor);
    void SetClockColor(TColor color);
    TColor ClockColor() const { return color_; }

    void SetDayOverview(DayOverviewWindow* overview) { dayOverviewHover_.setOverview(overview); }

    // The session ends (log-out, SIGTERM): save what an exit saves; an open contact editor
    // may close.
    void QueryEndSession();

    quint8 ViewMode = vmSysTrayIcon;
    int VertSpace = 0;
    int HorisSpace = 0;

    QLabel* lbClock = nullptr;
    QLabel* imgAnalogClock = nullptr;
    QWidget* pbArrows = nullptr;
    QTimer* tmrTime = nullptr;
    QTimer* tmrDayInfoShow = nullptr;
    QSystemTrayIcon* spTrayIcon1 = nullptr;
    QMenu* pmClockMenu = nullptr;
    // The open reminder windows; their answers come back to the clock.
    ReminderWindows* reminderWindows = nullptr;

signals:
    // The window was closed: the program ends.
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormDestroy();
    void SaveViewSettings();
    void pbArrowsPaint(QPainter& painter);
    void tmrDayInfoShowTimer();
    void pmClockMenuPopup();
    void miHelpClick();
    void miExitClick();
    void createMenu();
    void createTrayIcon();
    void miSettingClick();
    void miAboutClick();
    void updateFreeClock(const QTime& time);

    // ClockWindow
    quint8 viewMode() const override { return ViewMode; }
    void setViewMode(quint8 mode) override { ViewMode = mode; }
    void switchView(quint8 mode) override { viewSwitch_.to(mode); }
    void showTrayIcon(bool shown) override { viewSwitch_.showTrayIcon(shown); }
    void shapeAsAnalogClock() override { viewSwitch_.shapeAsAnalogClock(); }
    void setClockVisible(bool visible) override;
    bool trayIconAvailable() const override;
    void setTrayIconVisible(bool visible) override;
    void tellNoTrayIcon() override;
    void loadAnalogPicture() override;
    void clearAnalogPicture() override;
    void setRoundShape(bool round) override;
    void resizeClock(const QSize& size) override;
    QPoint position() const override { return pos(); }
    void moveTo(const QPoint& position) override { move(position); }
    void setWidth(int newWidth) override { resize(newWidth, height()); }
    void setHeight(int newHeight) override { resize(width(), newHeight); }
    void setVertSpace(int space) override { VertSpace = space; }
    void setHorisSpace(int space) override { HorisSpace = space; }
    void setTimeFont(const QFont& font, TColor color) override { SetClockFont(font, color); }
    QSize timeTextSize() const override;
    void setBackgroundColor(TColor color) override { SetClockColor(color); }
    void tick() override { tmrTimeTimer(); }

    FormOwner& forms_;
    TColor color_ = RGBColor(155, 202, 15);
    LiveSettings settings_;
    std::unique_ptr<TfrmSettings> settingsDialog_;
    ClockViewSwitch viewSwitch_;
    DayOverviewHover dayOverviewHover_;
    ClockDrag drag_;
    bool created_ = false;
    bool visibleWhenCreated_ = false;
    bool terminationRequested_ = false;
    bool saveFailureReported_ = false;
    // Set once the session ends or SIGTERM came: from then on nothing waits for the user.
    bool sessionEnding_ = false;
    bool saveAtExit_ = true;
};

// The program-wide clock window; set while one exists.
extern TfrmClock* frmClock;
