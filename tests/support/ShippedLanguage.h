#pragma once

#include "lang/uLanguages.h"
#include "tests/support/ProgramFolderFixture.h"

#include <gtest/gtest.h>

#include <QWidget>

// A test run once per shipped language file (the parameter: its base name), with the shipped
// language files in a temporary program folder and that language current.
class ShippedLanguageTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        folder.copyShipped(QStringLiteral("Languages"));
        CurrentLanguage = QString::fromLatin1(GetParam());
    }
    void TearDown() override { CurrentLanguage.clear(); }

    ProgramFolderFixture folder;
};

// Every key of the window's section in the current language file names the window's caption
// or one of its components, and the section exists.
void ExpectSectionNamesRealComponents(const QWidget& window);
