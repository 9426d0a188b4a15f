/*
 * Checks that PNG pictures are read by Qt's built-in PNG reader and that no image-format plugin
 * gets loaded. Skin images drawn in a spin box, pictures read by name through QImage, QIcon and
 * QImageReader, and a file that only pretends to be a PNG are all covered. A plugin counts as
 * loaded when a library under an imageformats folder appears in the process's memory map. The
 * reference pictures come from a reader that is forced to the png handler. The later tests call
 * ReadPngWithoutPlugins before reading pictures by name.
 */
#include "windowkit/PngWithoutPlugins.h"
#include "windowkit/Skin.h"
#include "tests/support/ProgramFolderFixture.h"
#include "tests/support/SameImage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QSpinBox>

// One process for the whole file: the tests that check that no image-format plugin was loaded
// come first (Qt asks every plugin about a file that is no PNG).
namespace {

// The check relies on Linux's /proc/self/maps, which lists every mapped file. If the map cannot be
// opened, the result is false.
bool ImageFormatPluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

QImage BuiltInPng(const QString& path)
{
    // The format is fixed and detection is turned off, so only the png handler reads the picture
    // and no other handler is asked.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

TEST(PngWithoutPlugins, TheSkinsArrowsOfASpinBoxAreDrawnWithoutAnImageFormatPlugin)
{
    ProgramFolderFixture folder;
    folder.writeFile(QStringLiteral("Skins/Larkspur.skn"),
                     "QAbstractSpinBox::up-arrow { image: url(:/icons/arrows/up.png); }\n"
                     "QAbstractSpinBox::down-arrow { image: url(:/icons/arrows/down.png); }\n");
    ASSERT_TRUE(Skin::load(folder.filePath(QStringLiteral("Skins/Larkspur.skn"))));
    QSpinBox spinBox;
    spinBox.resize(80, 24);
    const QImage shown = spinBox.grab().toImage();
    // Skin::load set an application-wide style sheet; it is cleared so that later tests draw
    // without it.
    qApp->setStyleSheet(QString());
    EXPECT_FALSE(shown.isNull());
    // Grabbing the spin box painted its arrows from the skin's PNGs, so those pictures were loaded
    // by this point.
    EXPECT_FALSE(ImageFormatPluginLoaded());
}

TEST(PngWithoutPlugins, PicturesReadByNameAreTheBuiltInReadersPictures)
{
    ReadPngWithoutPlugins();
    for (const char* name : {":/icons/larkspur.png", ":/icons/arrows/up.png"}) {
        const QString path = QString::fromLatin1(name);
        const QImage expected = BuiltInPng(path);
        ASSERT_FALSE(expected.isNull()) << name;
        // Each way of reading by name must give the same pixels as the built-in reader, and report
        // the format png.
        EXPECT_TRUE(SameImage(QImage(path), expected)) << name;
        EXPECT_TRUE(SameImage(QIcon(path).pixmap(expected.size()).toImage(), expected)) << name;
        EXPECT_EQ(QImageReader(path).format(), "png") << name;
    }
    EXPECT_FALSE(ImageFormatPluginLoaded());
}

TEST(PngWithoutPlugins, AFileNamedPngThatIsNoneGivesNoPicture)
{
    ReadPngWithoutPlugins();
    ProgramFolderFixture folder;
    // The file carries a GIF header under a .png name; reading it must give a null image and no
    // picture decoded from its content.
    folder.writeFile(QStringLiteral("Images/not-a-picture.png"), "GIF89a not a picture");
    EXPECT_TRUE(QImage(folder.filePath(QStringLiteral("Images/not-a-picture.png"))).isNull());
}

}  // namespace
