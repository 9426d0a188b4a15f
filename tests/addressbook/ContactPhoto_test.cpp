/*
 * Tests the free functions the address book uses for photos: resolving a stored path, reading a
 * file into an image, and the filter and start folder of the picture dialog. Each test builds its
 * own files in temporary folders.
 */
#include "addressbook/ContactPhoto.h"
#include "tests/support/ProgramFolderFixture.h"
#include "windowkit/Dialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace {

TEST(ResolvePhotoPath, AbsolutePathsStayAndFolderRelativeOnesAreFoundBelowTheProgramFolder)
{
    ProgramFolderFixture folder;
    QTemporaryDir elsewhere;
    const QString existing = elsewhere.filePath(QStringLiteral("anna.jpg"));
    QFile(existing).open(QIODevice::WriteOnly);
    const QString program = folder.path();
    struct Case {
        QString stored, resolved;
    };
    // A leading slash of either kind, or none, resolves below the program folder. An existing
    // absolute path and a drive-letter path are kept as written, and empty stays empty.
    for (const Case& c : {
             Case{"", ""},
             Case{existing, existing},
             Case{"\\Photos\\anna.jpg", program + "/Photos/anna.jpg"},
             Case{"/Photos/anna.jpg", program + "/Photos/anna.jpg"},
             Case{"Photos/anna.jpg", program + "/Photos/anna.jpg"},
             Case{"anna.jpg", program + "/anna.jpg"},
             Case{"C:\\Photos\\anna.jpg", "C:\\Photos\\anna.jpg"},
         })
        EXPECT_EQ(ResolvePhotoPath(c.stored), c.resolved) << c.stored.toStdString();
}

TEST(ReadPicture, ReadsPicturesAndGivesNothingForAnythingElse)
{
    QTemporaryDir dir;
    QImage photo(4, 6, QImage::Format_RGB32);
    photo.fill(Qt::red);
    ASSERT_TRUE(photo.save(dir.filePath(QStringLiteral("red.jpg")), "JPG"));
    QFile text(dir.filePath(QStringLiteral("notes.jpg")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();

    EXPECT_EQ(ReadPicture(dir.filePath(QStringLiteral("red.jpg"))).size(), QSize(4, 6));
    // A text file with a picture extension, a missing file and an empty path must all give a null
    // image.
    for (const char* name : {"notes.jpg", "missing.png", ""})
        EXPECT_TRUE(ReadPicture(name[0] ? dir.filePath(QString::fromLatin1(name)) : QString()).isNull()) << name;
}

TEST(PictureDialog, OffersTheCommonPictureFormatsAndStartsInAFolderThatExists)
{
    const QString filter = PictureFileFilter();
    EXPECT_TRUE(filter.startsWith(QStringLiteral("All (")));
    // Each pattern must be followed by a space or a closing parenthesis, so it must match whole
    // and not as the start of a longer one.
    for (const char* pattern : {"*.jpg", "*.jpeg", "*.png", "*.bmp", "*.gif", "*.ico", "*.svg"})
        EXPECT_TRUE(filter.contains(QString::fromLatin1(pattern) + u' ') ||
                    filter.contains(QString::fromLatin1(pattern) + u')'))
            << pattern;
    EXPECT_TRUE(QDir(PicturesFolder()).exists());
}

}  // namespace
