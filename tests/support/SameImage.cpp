/*
 * Compares two images pixel by pixel after converting both to premultiplied ARGB32, and stops at
 * the first difference. The helpers in the anonymous namespace only format the failure message.
 */
#include "tests/support/SameImage.h"

#include <QDebug>
#include <QString>

namespace {

QString Describe(const QImage& image)
{
    QString text;
    // QDebug writes into the string, and nospace keeps it compact: the width, an x, the height,
    // then the format's debug name.
    QDebug(&text).nospace() << image.width() << "x" << image.height() << " " << image.format();
    return text;
}

QString Argb(QRgb pixel)
{
    // Prints eight zero-padded lowercase hex digits: for example, 0x80FF0000 gives #80ff0000.
    return QStringLiteral("#%1").arg(pixel, 8, 16, QLatin1Char('0'));
}

}  // namespace

::testing::AssertionResult SameImage(const QImage& actual, const QImage& expected)
{
    const QString sizes =
        QStringLiteral("actual %1, expected %2").arg(Describe(actual), Describe(expected));
    // Sizes are checked first because the scan below indexes both images with the actual image's
    // width and height.
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << "the sizes differ: " << sizes.toStdString();
    // Because both images are converted, two images stored in different formats still compare
    // equal when their premultiplied pixels match.
    const QImage a = actual.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = expected.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < a.height(); ++y) {
        const auto* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (lineA[x] != lineB[x])
                return ::testing::AssertionFailure()
                       << sizes.toStdString() << "; first difference at (" << x << ", " << y
                       << "): " << Argb(lineA[x]).toStdString() << " instead of "
                       << Argb(lineB[x]).toStdString() << " (premultiplied ARGB)";
        }
    }
    return ::testing::AssertionSuccess();
}
