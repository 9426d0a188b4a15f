/*
 * Tests how a language file's entries reach widgets. ParseCommaText splits list values,
 * SectionNameOf maps a window's object name to its section, and ApplyLanguageSection sets
 * properties from keys that are a bare component name, name.Property, or an item form name(i) or
 * name.Property(i). TranslationTest builds one window holding each kind of component; its tests
 * cover number forms, unreadable values, values beyond LanguageValueLimits that are refused and
 * reported once, TranslateForm rereading the current file, and TranslateAllForms touching only the
 * windows set as long-lived.
 */
#include "lang/CommaText.h"
#include "lang/FormTranslator.h"
#include "lang/LanguageValueLimits.h"
#include "lang/uLanguages.h"
#include "tests/support/ProgramFolderFixture.h"
#include "windowkit/Properties.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

// Items split on commas and on blanks unless quoted; a doubled quote inside quotes is one quote,
// an unclosed quote runs to the end, a trailing comma adds an empty item but a comma followed only
// by blanks adds none, and text right after a closing quote starts a new item.
TEST(CommaText, SplitsAsTheLanguageFilesWriteLists)
{
    struct Case {
        const char* text;
        QStringList items;
    } cases[] = {
        {"Day,Next week", {"Day", "Next", "week"}},
        {"\"Day\",\"Next week\"", {"Day", "Next week"}},
        {"", {}},
        {"   ", {}},
        {"a,", {"a", ""}},
        {"a, ", {"a"}},
        {"  a , b", {"a", "b"}},
        {"a,,b", {"a", "", "b"}},
        {"a\tb", {"a", "b"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"\"unclosed, item", {"unclosed, item"}},
        {"\"a\"b", {"a", "b"}},
        {",", {"", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseCommaText(QString::fromUtf8(c.text)), c.items) << c.text;
}

// Only an underscore followed by one or two digits is cut; three digits or a letter keep the name
// whole, and _1 leaves an empty section name.
TEST(SectionName, DropsOneOrTwoDigitInstanceSuffixesOnly)
{
    struct Case {
        const char* window;
        const char* section;
    } cases[] = {{"frmToDo", "frmToDo"},    {"frmToDo_1", "frmToDo"},      {"frmToDo_12", "frmToDo"},
                 {"frmToDo_123", "frmToDo_123"}, {"frmToDo1", "frmToDo1"}, {"_1", ""},
                 {"frmToDo_x1", "frmToDo_x1"}, {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(SectionNameOf(c.window), c.section) << c.window;
}

// A window with one component of each kind the language files care about.
class TranslationTest : public ::testing::Test {
protected:
    // Every widget is a child of form_, so the unique_ptr deletes them all; miExit_ belongs to a
    // menu that is itself a child of form_.
    TranslationTest()
    {
        form_->setObjectName("frmSchedule");
        form_->setWindowTitle("Design");
        form_->resize(200, 100);
        btnOK_ = make<QPushButton>("btnOK", "Ok design");
        // Marks btnOK as a skinned button, which changes which keys may set its text.
        Properties::setKind(btnOK_, Properties::Kind::SkinnedButton);
        btnPlain_ = make<QPushButton>("btnPlain", "Plain design");
        lbDate_ = make<QLabel>("lbDate", "Date design");
        edSearch_ = new QLineEdit(form_.get());
        edSearch_->setObjectName("edSearch");
        cbSchedule_ = new QComboBox(form_.get());
        cbSchedule_->setObjectName("cbSchedule");
        cbSchedule_->addItems({"Day", "Week"});
        memComment_ = new QPlainTextEdit("one\ntwo", form_.get());
        memComment_->setObjectName("memComment");
        tbEdit_ = make<QToolButton>("tbEdit", "");
        chbRepeat_ = make<QCheckBox>("chbRepeat", "Repeat design");
        gbGeneral_ = new QGroupBox("General design", form_.get());
        gbGeneral_->setObjectName("gbGeneral");
        seCount_ = new QSpinBox(form_.get());
        seCount_->setObjectName("seCount");
        auto* menu = new QMenu(form_.get());
        menu->setObjectName("pmMenu");
        miExit_ = menu->addAction("Exit design");
        miExit_->setObjectName("miExit");
    }

    // For widget types with setText: creates one under form_ with the given object name and design
    // text.
    template <typename W>
    W* make(const char* name, const char* text)
    {
        auto* widget = new W(form_.get());
        widget->setObjectName(name);
        widget->setText(text);
        return widget;
    }

    // Applies entries as a window's section from a file would, without needing a file.
    void apply(const QList<Profile::Entry>& entries) { ApplyLanguageSection(form_.get(), entries); }

    // Items of the combo box in order, for whole-list comparisons.
    QStringList comboItems() const
    {
        QStringList items;
        for (int i = 0; i < cbSchedule_->count(); ++i)
            items.append(cbSchedule_->itemText(i));
        return items;
    }

    // Initialised before the constructor body runs, so the widgets built there have their parent.
    std::unique_ptr<QWidget> form_ = std::make_unique<QWidget>();
    QPushButton* btnOK_;
    QPushButton* btnPlain_;
    QLabel* lbDate_;
    QLineEdit* edSearch_;
    QComboBox* cbSchedule_;
    QPlainTextEdit* memComment_;
    QToolButton* tbEdit_;
    QCheckBox* chbRepeat_;
    QGroupBox* gbGeneral_;
    QSpinBox* seCount_;
    QAction* miExit_;
};

// Caption sets the window's title; each other bare key sets the text its widget kind shows.
TEST_F(TranslationTest, BareKeysSetTheDefaultPropertyOfTheComponentsKind)
{
    apply({{"Caption", "Schedule"}, {"btnOK", "OK"},       {"btnPlain", "Plain"},  {"lbDate", "Date"},
           {"edSearch", "x"},       {"tbEdit", "Edit"},    {"chbRepeat", "Again"}, {"gbGeneral", "Common"},
           {"miExit", "Exit"},      {"cbSchedule", "a,b"}, {"seCount", "5"},       {"memComment", "memo"}});
    EXPECT_EQ(form_->windowTitle(), "Schedule");
    EXPECT_EQ(btnOK_->text(), "Ok design");  // skinned: only through btnOK.Caption
    EXPECT_EQ(btnPlain_->text(), "Plain");
    EXPECT_EQ(lbDate_->text(), "Date");
    EXPECT_EQ(edSearch_->text(), "x");
    EXPECT_EQ(tbEdit_->text(), "");  // skinned speed button
    EXPECT_EQ(chbRepeat_->text(), "Again");
    EXPECT_EQ(gbGeneral_->title(), "Common");
    EXPECT_EQ(miExit_->text(), "Exit");
    EXPECT_EQ(comboItems(), QStringList({"Day", "Week"}));  // a bare key on a list sets nothing
    // The spin box takes no value from a bare key.
    EXPECT_EQ(seCount_->value(), 0);
    EXPECT_EQ(memComment_->toPlainText(), "memo");
}

TEST_F(TranslationTest, DottedKeysSetTheNamedPropertyOfAnyComponent)
{
    // Component and property names match without regard to case, 0x10 reads as 16 and $30 as 48,
    // and a key for a missing component is ignored while the rest still apply.
    apply({{"btnOK.Caption", "OK"},
           {"TBEDIT.hint", "Edit"},
           {"cbSchedule.Items", "Day,Next week"},
           {"chbRepeat.Checked", "1"},
           {"edSearch.MaxLength", "0x10"},
           {"btnPlain.Width", "$30"},
           {"missing.Caption", "Text"}});
    EXPECT_EQ(btnOK_->text(), "OK");
    EXPECT_EQ(tbEdit_->toolTip(), "Edit");
    // Unquoted Items split at the blank too, giving three items.
    EXPECT_EQ(comboItems(), QStringList({"Day", "Next", "week"}));
    EXPECT_TRUE(chbRepeat_->isChecked());
    EXPECT_EQ(edSearch_->maxLength(), 16);
    EXPECT_EQ(btnPlain_->width(), 48);
    EXPECT_EQ(form_->windowTitle(), "Design");

    apply({{"cbSchedule.Items", "\"Day\",\"Next week\""}});
    EXPECT_EQ(comboItems(), QStringList({"Day", "Next week"}));
}

TEST_F(TranslationTest, ItemAndLineFormsReplaceOneEntry)
{
    // cbSchedule(1) replaces item 1; a lone dot means an empty item and a leading dot is dropped,
    // but through Items(1) the dot is kept as text. Indices read as numbers, so 0x0 is item 0;
    // malformed or out-of-range indices, unknown or non-list properties and missing components
    // change nothing.
    struct Case {
        const char* key;
        const char* value;
        QStringList items;
    } cases[] = {
        {"cbSchedule(1)", "Week!", {"Day", "Week!"}},
        {"cbSchedule(1)", ".", {"Day", ""}},
        {"cbSchedule(1)", ". Week", {"Day", " Week"}},
        {"cbSchedule.Items(1)", ".", {"Day", "."}},
        {"cbSchedule(0x0)", "Tag", {"Tag", "Week"}},
        {"cbSchedule(x)", "Bad", {"Day", "Week"}},
        {"cbSchedule)1(", "Bad", {"Day", "Week"}},
        {"cbSchedule(1", "Bad", {"Day", "Week"}},
        {"cbSchedule(2)", "Bad", {"Day", "Week"}},
        {"cbSchedule(-1)", "Bad", {"Day", "Week"}},
        {"cbSchedule.Nothing(1)", "Bad", {"Day", "Week"}},
        {"cbSchedule.Caption(1)", "Bad", {"Day", "Week"}},
        {"missing(1)", "Bad", {"Day", "Week"}},
    };
    // The items are reset before each case so every case starts from Day, Week.
    for (const Case& c : cases) {
        cbSchedule_->clear();
        cbSchedule_->addItems({"Day", "Week"});
        apply({{c.key, c.value}});
        EXPECT_EQ(comboItems(), c.items) << c.key << "=" << c.value;
    }
    // Lines(1) replaces the memo's second line; Lines(7) lies beyond its two lines and is skipped.
    apply({{"memComment.Lines(1)", "zwei"}, {"memComment.Lines(7)", "skipped"}});
    EXPECT_EQ(memComment_->toPlainText(), "one\nzwei");
}

TEST_F(TranslationTest, ValuesThatDoNotReadLeaveThePropertyAndTheRestStillApplies)
{
    // Checked starts true so a value wrongly read as false would show.
    chbRepeat_->setChecked(true);
    // Width abc, Checked 2 or x and both Font entries do not read and are skipped; the Caption
    // after them still applies.
    apply({{"Width", "abc"},
           {"chbRepeat.Checked", "2"},
           {"chbRepeat.Checked", "x"},
           {"lbDate.Font", "Arial"},
           {"btnOK.Font.Name", "Arial"},
           {"btnOK.Caption", "still applied"}});
    EXPECT_EQ(form_->width(), 200);
    EXPECT_TRUE(chbRepeat_->isChecked());
    EXPECT_EQ(btnOK_->text(), "still applied");
    // Bare Width and Hint act on the window itself.
    apply({{"Width", "321"}, {"Hint", "tip"}});
    EXPECT_EQ(form_->width(), 321);
    EXPECT_EQ(form_->toolTip(), "tip");
}

// Values that would cost the machine are refused, each said once on standard error; the entries
// around them still apply.
TEST_F(TranslationTest, ValuesBeyondTheLimitsAreRefusedAndSaid)
{
    // A timer under the form, reached as tmrTime like any named child.
    auto* timer = new QTimer(form_.get());
    timer->setObjectName("tmrTime");
    timer->setInterval(1000);
    // One past MaxTextLength is refused; exactly MaxTextLength is accepted.
    const QString huge(LanguageValueLimits::MaxTextLength + 1, u'x');
    const QString longest(LanguageValueLimits::MaxTextLength, u'y');
    // In these cases an interval of 39 is refused and 40 accepted, a width of 100000 or -1 and a
    // left of -9000 are refused, and a height of 8192 is accepted.
    struct Case {
        QString key;
        QString value;
        bool refused;
    } cases[] = {
        {"tmrTime.Interval", "0", true},   {"tmrTime.Interval", "39", true},  {"tmrTime.Interval", "40", false},
        {"Caption", huge, true},           {"btnOK.Caption", huge, true},     {"cbSchedule(0)", huge, true},
        {"btnOK.Caption", longest, false}, {"Width", "100000", true},         {"Width", "-1", true},
        {"Height", "8192", false},         {"Left", "-9000", true},           {"lbDate.Top", "30", false},
    };
    // Timer, geometry, caption and first item are reset or recorded before each case, so a refusal
    // shows as nothing changed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString() + "=" + c.value.left(10).toStdString());
        timer->setInterval(1000);
        form_->resize(200, 100);
        form_->move(0, 0);
        const QString caption = btnOK_->text();
        const QString item = cbSchedule_->itemText(0);
        ::testing::internal::CaptureStderr();
        // lbDate follows the refused entry and must still be applied.
        apply({{c.key, c.value}, {"lbDate", "applied"}});
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(lbDate_->text(), "applied");
        lbDate_->setText("Date design");
        if (c.refused) {
            EXPECT_EQ(timer->interval(), 1000);
            EXPECT_EQ(form_->size(), QSize(200, 100));
            EXPECT_EQ(form_->pos(), QPoint(0, 0));
            EXPECT_EQ(btnOK_->text(), caption);
            EXPECT_EQ(cbSchedule_->itemText(0), item);
            // The note on standard error names the refused key.
            EXPECT_NE(said.find(c.key.toStdString()), std::string::npos) << said;
        } else {
            EXPECT_EQ(said, "");
        }
    }
    // Said once, however often the window is translated.
    ::testing::internal::CaptureStderr();
    // tmrTime.Interval=0 was already refused in the first case, so this time nothing is printed,
    // and the interval stays unchanged.
    apply({{"tmrTime.Interval", "0"}});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(timer->interval(), 1000);
}

TEST_F(TranslationTest, WindowsReadTheirSectionFromTheCurrentFileEveryTime)
{
    // Two language files in the folder; TranslateForm reads the section for the window's name from
    // the current one on each call.
    ProgramFolderFixture folder;
    folder.writeFile("Languages/One.lng", "[frmSchedule]\nlbDate=Datum\nCaption=Plan\n");
    // The section name matches without regard to case.
    folder.writeFile("Languages/Two.lng", "[FRMSCHEDULE]\nCaption=Zeitplan\n");
    CurrentLanguage = "One";
    TranslateForm(form_.get());
    EXPECT_EQ(lbDate_->text(), "Datum");
    CurrentLanguage = "Two";
    TranslateForm(form_.get());
    EXPECT_EQ(form_->windowTitle(), "Zeitplan");
    EXPECT_EQ(lbDate_->text(), "Datum");  // Two says nothing about it

    struct Case {
        const char* name;
        const char* caption;
    } cases[] = {{"frmSchedule_1", "Zeitplan 2"}, {"frmSchedule_12", "Zeitplan 2"}, {"frmSchedule_123", "unchanged"}};
    // Rewritten so its section holds a caption for the instance names below.
    folder.writeFile("Languages/Two.lng", "[frmSchedule]\nCaption=Zeitplan 2\n");
    for (const Case& c : cases) {
        form_->setWindowTitle("unchanged");
        form_->setObjectName(c.name);
        TranslateForm(form_.get());
        EXPECT_EQ(form_->windowTitle(), c.caption) << c.name;
    }
    // A language without a file and a null window both leave the title as it is.
    CurrentLanguage = "Missing";
    form_->setObjectName("frmSchedule");
    TranslateForm(form_.get());
    TranslateForm(nullptr);
    EXPECT_EQ(form_->windowTitle(), "unchanged");
}

TEST_F(TranslationTest, AllFormsTranslatesTheLongLivedWindowsOnly)
{
    ProgramFolderFixture folder;
    folder.writeFile("Languages/One.lng", "[frmSchedule]\nCaption=Plan\n[frmSettings]\nCaption=Settings\n");
    // A second window with its own section, not named as long-lived.
    QWidget settings;
    settings.setObjectName("frmSettings");
    CurrentLanguage = "One";
    // As the owner of the windows names them.
    SetLongLivedWindows({"frmClock", "frmSchedule"});
    TranslateAllForms();
    // Cleared so the list does not carry into later tests.
    SetLongLivedWindows({});
    EXPECT_EQ(form_->windowTitle(), "Plan");
    EXPECT_EQ(settings.windowTitle(), "");
}

}  // namespace
