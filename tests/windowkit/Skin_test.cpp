/*
 * Tests Skin::load. A .skn file, either plain text or packed with qCompress, becomes the
 * application's style sheet as the original UTF-8 text. A missing file, a truncated compressed
 * file or a directory is refused with false and leaves the style sheet empty. The style sheet
 * belongs to the whole application, so TearDown clears it after each test.
 */
#include "windowkit/Skin.h"

#include "tests/support/ProgramFolderFixture.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace {

const QByteArray StyleSheet = "QWidget { color: #102030; }\n";

class SkinTest : public ::testing::Test {
protected:
    ProgramFolderFixture folder;
    void TearDown() override { qApp->setStyleSheet(QString()); }
};

TEST_F(SkinTest, PlainAndCompressedSkinsBecomeTheApplicationStyleSheet)
{
    for (const QByteArray& content : {StyleSheet, qCompress(StyleSheet)}) {
        // The style sheet is cleared before each round, so the second round proves that the
        // compressed file set it by itself.
        qApp->setStyleSheet(QString());
        folder.writeFile(QStringLiteral("Skins/Larkspur.skn"), content);
        ASSERT_TRUE(Skin::load(folder.filePath(QStringLiteral("Skins/Larkspur.skn"))));
        EXPECT_EQ(qApp->styleSheet(), QString::fromUtf8(StyleSheet));
    }
}

TEST_F(SkinTest, MissingOrBrokenSkinIsRefusedAndLeavesTheStyleAlone)
{
    QByteArray broken = qCompress(StyleSheet);
    // Dropping the last four bytes leaves compressed data that cannot be unpacked whole.
    broken.truncate(broken.size() - 4);
    folder.writeFile(QStringLiteral("Skins/Broken.skn"), broken);
    // Writing a file inside Folder.skn makes that path a directory.
    folder.writeFile(QStringLiteral("Skins/Folder.skn/x"), "x");
    // Larkspur.skn is never written in this test, so it stands for a missing file.
    for (const char* file : {"Skins/Larkspur.skn", "Skins/Broken.skn", "Skins/Folder.skn"}) {
        EXPECT_FALSE(Skin::load(folder.filePath(QString::fromLatin1(file)))) << file;
        EXPECT_TRUE(qApp->styleSheet().isEmpty()) << file;
    }
}

}  // namespace
