/*
 * Checks that the task editor and task list take their texts from the shipped language files.
 * Fixed captions change after TranslateForm, and the list's column titles and interval texts are
 * rebuilt when the language changes and TranslateAllForms runs while the list is shown.
 * CurrentLanguage is set before the data module and forms are created, after the Languages folder
 * is copied into the test program folder.
 */
#include "app/Forms.h"
#include "data/uDataModule.h"
#include "database/Query.h"
#include "lang/uLanguages.h"
#include "tasks/uNewToDo.h"
#include "tasks/uToDoList.h"
#include "tests/support/ProgramFolderFixture.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QRadioButton>
#include <QToolButton>

namespace {

TEST(TaskWindowsGerman, TranslatesTheTaskWindows)
{
    ProgramFolderFixture folder;
    folder.copyShipped(QStringLiteral("Languages"));
    CurrentLanguage = QStringLiteral("Deutsch");
    TDataModule1 dm;
    Forms forms{dm};
    TfrmCreateToDo& editor = forms.window<TfrmCreateToDo>();
    TfrmToDoList& list = forms.window<TfrmToDoList>();
    TranslateForm(&editor);
    TranslateForm(&list);
    EXPECT_EQ(editor.rbAtTime->text(), QStringLiteral("Zur genauen Zeit"));
    EXPECT_EQ(editor.cbRepeatEvery->itemText(5), QStringLiteral("Jahre"));
    EXPECT_EQ(editor.cbActiveTime->count(), 3);
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Aufgabenliste"));
    EXPECT_EQ(list.tbDelete->toolTip(), QStringLiteral("Aufgabe löschen"));
}

// Column titles and the counts of the list speak the language too, singular and plural, and
// follow a change of language while the list is shown.
TEST(TaskWindowsGerman, TheListsTitlesAndCountsFollowTheLanguage)
{
    ProgramFolderFixture folder;
    folder.copyShipped(QStringLiteral("Languages"));
    CurrentLanguage = QStringLiteral("English");
    TDataModule1 dm;
    Query insert(dm.connVO);
    // Three rows with fixed ShowDT day numbers, giving both singular and plural forms. Row a has
    // elapse 2/1 and period 1/2 ("2 minutes", "1 hour"), row b a zero period ("---"), and row c
    // elapse 1/4 and period 3/6 ("1 week", "3 years").
    insert.add(QStringLiteral("INSERT INTO ToDo (MesType, FirstDT, ShowDT, Title, PeriodInt, PeriodType, ElapseInt, "
                              "ElapseType) VALUES (0, 45731.5, 45731.5, 'a', 1, 2, 2, 1), "
                              "(0, 45732.5, 45732.5, 'b', 0, 0, 1, 3), (0, 45733.5, 45733.5, 'c', 3, 6, 1, 4)"));
    insert.execSQL();
    Forms forms{dm};
    TfrmToDoList& list = forms.window<TfrmToDoList>();
    TranslateForm(&list);
    list.show();
    // Each row's display text in one column, in model order.
    const auto texts = [&list](int column) {
        QStringList result;
        for (int row = 0; row < list.model().rowCount(); ++row)
            result.append(list.model().index(row, column).data().toString());
        return result;
    };
    // Horizontal header titles of every model column.
    const auto titles = [&list] {
        QStringList result;
        for (int column = 0; column < list.model().columnCount(); ++column)
            result.append(list.model().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
        return result;
    };
    EXPECT_EQ(titles(), QStringList({"Date - Time", "Title", "Active time", "Cycle"}));
    EXPECT_EQ(texts(TaskListModel::ActiveTime), QStringList({"2 minutes", "1 day", "1 week"}));
    EXPECT_EQ(texts(TaskListModel::Cycle), QStringList({"1 hour", "---", "3 years"}));

    CurrentLanguage = QStringLiteral("Deutsch");
    TranslateAllForms();
    EXPECT_EQ(titles(), QStringList({"Datum - Zeit", "Titel", "Aktiv für", "Zyklus"}));
    EXPECT_EQ(texts(TaskListModel::ActiveTime), QStringList({"2 Minuten", "1 Tag", "1 Woche"}));
    EXPECT_EQ(texts(TaskListModel::Cycle), QStringList({"1 Stunde", "---", "3 Jahre"}));
}

}  // namespace
