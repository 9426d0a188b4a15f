/*
 * Applies the shipped Larkspur style sheet to the whole application and checks how it affects real
 * widgets. Qt's messages are routed into a shared list while each test runs: SetUp loads the
 * sheet, clears the list, installs the collector and only then applies the sheet. TearDown removes
 * the sheet and restores the previous handler. The tests check four things: the sheet styles many
 * kinds of control without a warning, every url() it names exists, windows take its background
 * colour, and palettes and fonts set in code are left untouched.
 */
#include "app/Forms.h"
#include "data/uDataModule.h"
#include "tests/support/ProgramFolderFixture.h"
#include "windowkit/Form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolBar>

namespace {

// The window colour every polished window must report; the tests compare it with each palette's
// Window role.
const QColor SkinWindowColour(0xf4, 0xf6, 0xef);

QString shippedSkin()
{
    QFile file(QStringLiteral(LARKSPUR_DIST_DIR "/Skins/Larkspur.skn"));
    // An empty result makes SetUp fail with its own message.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QStringList& warnings()
{
    // A function-local static, because the message handler is a free function with no access to
    // the fixture.
    static QStringList messages;
    return messages;
}

void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Anything above debug and info, such as warnings and critical messages, counts as a
    // complaint.
    if (type != QtDebugMsg && type != QtInfoMsg)
        warnings().append(message);
}

class LarkspurSkin : public ::testing::Test {
protected:
    void SetUp() override
    {
        sheet = shippedSkin();
        ASSERT_FALSE(sheet.isEmpty()) << "the build copies the skin into the program folder";
        warnings().clear();
        // The handler goes in before setStyleSheet, so messages raised while the sheet is applied
        // are caught; the old handler is kept for TearDown.
        previousHandler = qInstallMessageHandler(collectWarnings);
        qApp->setStyleSheet(sheet);
    }
    void TearDown() override
    {
        // Clears the sheet so it does not style widgets in later tests in the same process.
        qApp->setStyleSheet(QString());
        qInstallMessageHandler(previousHandler);
    }

    QString sheet;
    QtMessageHandler previousHandler = nullptr;
};

}  // namespace

TEST_F(LarkspurSkin, ParsesAndStylesEveryKindOfControlWithoutComplaint)
{
    QDialog window;
    window.setObjectName(QStringLiteral("frmSettings"));
    // Each child is owned by the window and deleted with it.
    new QPushButton(QStringLiteral("OK"), &window);
    new QSpinBox(&window);
    (new QComboBox(&window))->addItems({QStringLiteral("Minutes"), QStringLiteral("Hours")});
    new QToolBar(&window);
    new QTableWidget(3, 3, &window);
    new QCalendarWidget(&window);
    QMenu menu;
    menu.addAction(QStringLiteral("Exit"));
    // grab renders off screen, which polishes and paints the widgets so the sheet's rules are
    // applied and any complaint is raised without showing a window.
    window.grab();
    menu.grab();
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

TEST_F(LarkspurSkin, EveryPictureItNamesIsCompiledIn)
{
    // The captured text is used as a path as it stands; a name that starts with ':' is looked up
    // among the compiled-in Qt resources.
    const QRegularExpression url(QStringLiteral(R"(url\(([^)]+)\))"));
    int named = 0;
    for (const QRegularExpressionMatch& match : url.globalMatch(sheet)) {
        ++named;
        EXPECT_TRUE(QFile::exists(match.captured(1))) << match.captured(1).toStdString();
    }
    // Guards against a pattern that matches nothing and passes vacuously.
    EXPECT_GT(named, 0);
}

TEST_F(LarkspurSkin, EveryWindowTakesTheSkinBackground)
{
    ProgramFolderFixture folder;
    TDataModule1 dataModule;
    Forms forms(dataModule);
    for (const Forms::Registered& registered : Forms::Registry()) {
        // Registry entries without a make function are skipped.
        if (!registered.make)
            continue;  // the clock paints itself
        SCOPED_TRACE(registered.name.toStdString());
        Form& window = forms.made(registered.type);
        // Polishing applies the sheet without showing the window, so the palette reflects it.
        window.ensurePolished();
        EXPECT_EQ(window.palette().color(QPalette::Window), SkinWindowColour);
    }
    // The windows made per use (reminders, the about box, settings) and the desktop's own.
    Form reminder("frmToDo");
    reminder.ensurePolished();
    EXPECT_EQ(reminder.palette().color(QPalette::Window), SkinWindowColour);
    // A plain dialog with no object name must get the colour too, so the sheet must not rely on
    // object names alone.
    QDialog messageLikeDialog;
    messageLikeDialog.ensurePolished();
    EXPECT_EQ(messageLikeDialog.palette().color(QPalette::Window), SkinWindowColour);
}

// The free clock shows the user's colours and font; the windows colour their labels and grids.
TEST_F(LarkspurSkin, LeavesColoursAndFontsThatTheWindowsSetThemselves)
{
    QWidget clock;
    clock.setObjectName(QStringLiteral("frmClock"));
    QPalette plate = clock.palette();
    plate.setColor(QPalette::Window, QColor(155, 202, 15));
    clock.setPalette(plate);
    auto* time = new QLabel(QStringLiteral("15:15:15"), &clock);
    time->setObjectName(QStringLiteral("lbClock"));
    QFont clockFont(QStringLiteral("DejaVu Sans Mono"), 21);
    clockFont.setBold(true);
    time->setFont(clockFont);
    QPalette ink = time->palette();
    ink.setColor(QPalette::WindowText, QColor(200, 10, 10));
    time->setPalette(ink);

    QDialog editor;
    editor.setObjectName(QStringLiteral("frmCreateToDo"));
    auto* title = new QLabel(QStringLiteral("Task title"), &editor);
    QPalette green = title->palette();
    green.setColor(QPalette::WindowText, QColor(0, 64, 0));
    title->setPalette(green);
    auto* grid = new QTableWidget(2, 2, &editor);
    QPalette gridColours = grid->palette();
    gridColours.setColor(QPalette::Base, QColor(238, 238, 238));
    gridColours.setColor(QPalette::Text, QColor(0, 83, 0));
    grid->setPalette(gridColours);

    // Both trees are polished and painted first, so any override by the sheet would show in the
    // checks below.
    clock.grab();
    editor.grab();
    EXPECT_EQ(clock.palette().color(QPalette::Window), QColor(155, 202, 15));
    EXPECT_EQ(time->palette().color(QPalette::WindowText), QColor(200, 10, 10));
    // The whole font must survive, family, size and weight alike.
    EXPECT_EQ(time->font(), clockFont);
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(0, 64, 0));
    EXPECT_EQ(grid->palette().color(QPalette::Base), QColor(238, 238, 238));
    EXPECT_EQ(grid->palette().color(QPalette::Text), QColor(0, 83, 0));
}
