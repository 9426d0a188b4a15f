/*
 * Runs the QtDialogs open and save calls against real QFileDialog windows. Each call blocks in the
 * dialog's modal loop, so the test arms a zero-interval timer first. The timer fires inside that
 * loop, records the dialog's title, filters and mode, and then types a name or presses Escape.
 */
#include "windowkit/Dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// The real file dialogs, driven from inside their own modal loop as a user would: a file name
// typed into the name box, then Return, or Escape.
class FileDialogsTest : public ::testing::Test {
protected:
    // Acts on the file dialog once it is the modal window; the timer goes with the test.
    void WhenShown(std::function<void(QFileDialog&)> action)
    {
        watcher_.setInterval(0);
        // Drops the previous step's handler so only this action runs.
        QObject::disconnect(&watcher_, &QTimer::timeout, nullptr, nullptr);
        QObject::connect(&watcher_, &QTimer::timeout, [this, action = std::move(action)] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // Polls until the modal widget is a visible file dialog; stopping first keeps the
            // action from running twice.
            if (!dialog || !dialog->isVisible())
                return;
            watcher_.stop();
            asked = *dialog;
            action(*dialog);
        });
        watcher_.start();
    }

    static void Type(QFileDialog& dialog, const QString& name)
    {
        auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // Without the name box the test fails and rejects the dialog, so the modal loop ends
        // instead of waiting.
        if (!box) {
            ADD_FAILURE() << "the dialog has no name box";
            dialog.reject();
            return;
        }
        box->setText(name);
        QTest::keyClick(box, Qt::Key_Return);
    }

    struct Asked {
        QString title;
        QStringList filters;
        QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
        // Copies title, filters and mode so they can be checked after the call returns.
        Asked& operator=(const QFileDialog& dialog)
        {
            title = dialog.windowTitle();
            filters = dialog.nameFilters();
            mode = dialog.acceptMode();
            return *this;
        }
    } asked;
    QTemporaryDir folder;
    QtDialogs dialogs;

private:
    QTimer watcher_;
};

// The dialog splits this at ";;" into the two name filters the save test expects.
const QString Filter = QStringLiteral("iCalendar (*.ics);;vCard (*.vcf)");

TEST_F(FileDialogsTest, SaveGivesTheFullPathOfTheNameTyped)
{
    WhenShown([](QFileDialog& dialog) { Type(dialog, QStringLiteral("export.ics")); });
    const QString chosen = dialogs.saveFile(nullptr, {QStringLiteral("Export"), folder.path(), Filter});
    EXPECT_EQ(chosen, folder.filePath(QStringLiteral("export.ics")));
    EXPECT_EQ(asked.title, QStringLiteral("Export"));
    EXPECT_EQ(asked.mode, QFileDialog::AcceptSave);
    EXPECT_EQ(asked.filters, (QStringList{QStringLiteral("iCalendar (*.ics)"), QStringLiteral("vCard (*.vcf)")}));
}

TEST_F(FileDialogsTest, OpenGivesAnExistingFileAndEscapeGivesNothing)
{
    // An empty file is created first, as the open dialog is to give back an existing file.
    QFile file(folder.filePath(QStringLiteral("calendar.ics")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    WhenShown([](QFileDialog& dialog) { Type(dialog, QStringLiteral("calendar.ics")); });
    EXPECT_EQ(dialogs.openFile(nullptr, {QStringLiteral("Import"), folder.path(), Filter}), file.fileName());
    EXPECT_EQ(asked.mode, QFileDialog::AcceptOpen);

    WhenShown([](QFileDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_TRUE(dialogs.openFile(nullptr, {QStringLiteral("Import"), folder.path(), Filter}).isEmpty());
}

}  // namespace
