/*
 * Wraps a PNG path in a QIcon engine that decodes the file only on first use. All four queries,
 * painting, pixmap, actual size and available sizes, go through decoded(), which reads the file
 * once and caches the result in decoded_.
 */
#include "clock/LazyPngIcon.h"

#include <QIconEngine>
#include <QImageReader>
#include <QPixmap>

#include <optional>

namespace {

class LazyPngIconEngine : public QIconEngine {
public:
    explicit LazyPngIconEngine(const QString& path) : path_(path) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        decoded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return decoded().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return decoded().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return decoded().availableSizes(mode, state);
    }
    // The copy carries path_ and anything already decoded, so a clone made after a draw does not
    // read the file again.
    QIconEngine* clone() const override { return new LazyPngIconEngine(*this); }
    QString key() const override { return QStringLiteral("LazyPngIconEngine"); }

private:
    const QIcon& decoded()
    {
        if (!decoded_) {
            QImageReader reader(path_, "png");
            // Told the format and kept from guessing, the reader asks no plugin.
            reader.setAutoDetectImageFormat(false);
            // A failed read gives a null image; the resulting empty icon is cached, and the file
            // is not read again.
            decoded_ = QIcon(QPixmap::fromImage(reader.read()));
        }
        return *decoded_;
    }

    QString path_;
    std::optional<QIcon> decoded_;
};

}  // namespace

QIcon LazyPngIcon(const QString& path)
{
    // The QIcon takes ownership of the engine.
    return QIcon(new LazyPngIconEngine(path));
}
