/*
 * Checks that LazyPngIcon draws a PNG from Qt resources at the requested size, matching QImage's
 * own decoding, while no image-format plugin appears among the libraries mapped into the process.
 */
#include "clock/LazyPngIcon.h"
#include "tests/support/SameImage.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

namespace {

bool ImageFormatPluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

TEST(LazyPngIcon, DrawsThePictureWithoutLoadingAnImageFormatPlugin)
{
    const QString path = QStringLiteral(":/icons/larkspur.png");
    const QImage drawn = LazyPngIcon(path).pixmap(64, 64).toImage();
    // Checked before QImage(path) decodes the reference, so only the icon's own loading is
    // measured.
    EXPECT_FALSE(ImageFormatPluginLoaded());
    ASSERT_EQ(drawn.size(), QSize(64, 64));
    EXPECT_TRUE(SameImage(drawn, QImage(path)));
}

}  // namespace
