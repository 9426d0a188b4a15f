/*
 * Loads a skin file as the application's style sheet and works out where a dropped window snaps.
 * read accepts plain or qCompress'ed UTF-8 text. load applies it only after a successful read.
 * Each axis snaps on its own.
 */
#include "windowkit/Skin.h"

#include "windowkit/PngWithoutPlugins.h"

#include <QApplication>
#include <QFile>

namespace Skin {
namespace {

// qCompress puts the uncompressed length (4 bytes, big-endian) before a zlib stream, whose
// first byte is 0x78 for the deflate method with a 32 KiB window.
bool looksCompressed(const QByteArray& data)
{
    return data.size() > 6 && static_cast<unsigned char>(data.at(4)) == 0x78;
}

int snapAxis(int position, int size, int low, int high)
{
    // With a screen from 0 to 1920, a window at x=5 snaps to 0. One at x=1615, 300 wide, ends 5
    // short of the edge and moves to 1620. The near edge is tested first.
    if (withinSnapDistance(position - low))
        return low;
    if (withinSnapDistance(position + size - high))
        return high - size;
    return position;
}

}  // namespace

bool read(const QString& path, QString& styleSheet)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    if (looksCompressed(data)) {
        // qUncompress gives an empty array for broken data, reported as a failed read.
        data = qUncompress(data);
        if (data.isEmpty())
            return false;
    }
    styleSheet = QString::fromUtf8(data);
    return true;
}

bool load(const QString& path)
{
    QString styleSheet;
    if (!read(path, styleSheet))
        return false;
    // Set up before the style sheet, since drawing the skinned controls reads their PNG images.
    ReadPngWithoutPlugins();
    qApp->setStyleSheet(styleSheet);
    return true;
}

QPoint snapToScreenEdges(const QRect& window, const QRect& screen)
{
    // The far edge is left+width, one past the last pixel, unlike QRect::right().
    return QPoint(snapAxis(window.x(), window.width(), screen.left(), screen.left() + screen.width()),
                  snapAxis(window.y(), window.height(), screen.top(), screen.top() + screen.height()));
}

}  // namespace Skin
