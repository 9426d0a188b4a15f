/*
 * Checks FontAndColorDialog's keys and colour button, starting from a DejaVu Sans 12 font and red.
 * The colour question is a callback handed to the dialog, so the tests count its calls and script
 * its answer instead of opening a real colour dialog.
 */
#include "windowkit/FontDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {


std::unique_ptr<FontAndColorDialog> showDialog(int& colorDialogs, std::optional<QColor> colorAnswer = {})
{
    // The callback holds colorDialogs by reference, so the counter must outlive the dialog; an
    // empty colorAnswer gives back no colour, as a cancelled choice would.
    auto dialog = std::make_unique<FontAndColorDialog>(nullptr, QFont(QStringLiteral("DejaVu Sans"), 12), Qt::red,
                                                       [&colorDialogs, colorAnswer](QWidget*, const QColor&) {
                                                           ++colorDialogs;
                                                           return colorAnswer;
                                                       });
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    return dialog;
}

// The font dialog's own edits: the family, style and size boxes.
QLineEdit* familyBox(const FontAndColorDialog& dialog)
{
    return dialog.fonts()->findChild<QLineEdit*>();
}

TEST(FontDialog, EscapeAnywhereInsideClosesItAsCancelDoes)
{
    int colorDialogs = 0;
    const auto dialog = showDialog(colorDialogs);
    QLineEdit* family = familyBox(*dialog);
    ASSERT_NE(family, nullptr);
    family->setFocus();
    QTest::keyClick(family, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST(FontDialog, ReturnInsideConfirmsTheChosenFont)
{
    int colorDialogs = 0;
    const auto dialog = showDialog(colorDialogs);
    QLineEdit* family = familyBox(*dialog);
    family->setFocus();
    QTest::keyClick(family, Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Return accepts with the starting size 12 unchanged.
    EXPECT_EQ(dialog->font().pointSize(), 12);
}

TEST(FontDialog, TheColourButtonKeepsTheColourChosenThere)
{
    int colorDialogs = 0;
    {
        const auto dialog = showDialog(colorDialogs);
        // The first dialog's callback returns no colour, so red stays; the count of 2 below adds
        // both dialogs' questions.
        dialog->colorButton()->click();
        EXPECT_EQ(dialog->color(), QColor(Qt::red));  // cancelled
    }
    const auto dialog = showDialog(colorDialogs, QColor(Qt::blue));
    dialog->colorButton()->click();
    EXPECT_EQ(colorDialogs, 2);
    EXPECT_EQ(dialog->color(), QColor(Qt::blue));
    EXPECT_TRUE(dialog->isVisible());
}

}  // namespace
