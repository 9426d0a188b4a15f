#pragma once

#include "lang/uLanguages.h"
#include "tests/support/ProgramFolderFixture.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <string>
#include <vector>

// The base names of the language files the program ships, whatever they are.
std::vector<std::string> ShippedLanguages();

// A test run once per language file (the parameter: its base name), with the shipped
// language files in a temporary program folder and that language current.
class ShippedLanguageTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        folder.copyShipped(QStringLiteral("Languages"));
        CurrentLanguage = QString::fromStdString(GetParam());
    }

    ProgramFolderFixture folder;
};

// Every key of the window's section in the current language file names the window's caption
// or one of its components, and the section exists.
void ExpectSectionNamesRealComponents(const QWidget& window);
