/*
 * Checks that the shipped German file translates the holiday editor and list: their widgets, the
 * list model's column headers, the captions the editor sets when opened for a new holiday, and the
 * caption of the message box it raises. ScriptedDialogs records that box instead of showing it.
 */
#include "app/Forms.h"
#include "data/uDataModule.h"
#include "holidays/uHolidaysList.h"
#include "holidays/uNewHoliday.h"
#include "lang/uLanguages.h"
#include "tests/support/ProgramFolderFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

TEST(HolidayWindowsLanguage, TheGermanFileTranslatesTheHolidayWindows)
{
    ProgramFolderFixture folder;
    folder.copyShipped(QStringLiteral("Languages"));
    ScriptedDialogs dialogs;
    TDataModule1 dm;
    Forms forms{dm};
    TfrmNewHoliday& editor = forms.window<TfrmNewHoliday>();
    TfrmHolidayList& list = forms.window<TfrmHolidayList>();
    // Both windows exist before the language is chosen; TranslateAllForms applies it to them
    // afterwards.
    CurrentLanguage = QStringLiteral("Deutsch");
    TranslateAllForms();
    EXPECT_EQ(editor.cbRemind->text(), QStringLiteral("Vorab erinnern"));
    EXPECT_EQ(editor.lbDays->text(), QStringLiteral("Tage"));
    EXPECT_EQ(editor.bbCancel->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Feiertagsliste"));
    EXPECT_EQ(list.tbDelete->toolTip(), QStringLiteral("Löschen"));
    EXPECT_EQ(list.model().headerData(HolidayListModel::FirstDT, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Tag"));
    EXPECT_EQ(list.model().headerData(HolidayListModel::Title, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Titel"));

    // The captions the editor sets itself.
    forms.window<TfrmNewHoliday>().OpenNewHoliday();
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Neuer Feiertag..."));
    EXPECT_EQ(editor.edTitle->text(), QStringLiteral("Titel des Feiertags eingeben..."));
    // The caption of its message box too.
    editor.edTitle->clear();
    editor.bbOk->click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("Feiertagsliste bearbeiten"));
}

}  // namespace
