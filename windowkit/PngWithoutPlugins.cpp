// Built into the program as a static plugin, so the moc output below exports no shared one.
#define QT_STATICPLUGIN

#include "windowkit/PngWithoutPlugins.h"

#include <QImage>
#include <QImageIOHandler>
#include <QImageIOPlugin>
#include <QImageReader>
#include <QScopedValueRollback>
#include <QtPlugin>

namespace {

// Set while the built-in reader decodes for us: asked again then, the plugin declines.
thread_local bool decoding = false;

class BuiltInPngHandler : public QImageIOHandler {
public:
    bool canRead() const override
    {
        if (!device() || !device()->peek(8).startsWith("\x89PNG\r\n\x1a\n"))
            return false;
        setFormat("png");
        return true;
    }
    bool read(QImage* image) override
    {
        QScopedValueRollback guard(decoding, true);
        QImageReader reader(device(), "png");
        reader.setAutoDetectImageFormat(false);
        *image = reader.read();
        return !image->isNull();
    }
};

}  // namespace

// Qt asks the plugin named for a file's suffix first; answering for "png", this one keeps the
// others unloaded.
class PngWithoutPluginsPlugin : public QImageIOPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "PngWithoutPlugins.json")

public:
    Capabilities capabilities(QIODevice*, const QByteArray& format) const override
    {
        return !decoding && format == "png" ? CanRead : Capabilities();
    }
    QImageIOHandler* create(QIODevice* device, const QByteArray& format) const override
    {
        auto* handler = new BuiltInPngHandler;
        handler->setDevice(device);
        handler->setFormat(format);
        return handler;
    }
};

#include "PngWithoutPlugins.moc"

void ReadPngWithoutPlugins()
{
    static const bool registered = [] {
        qRegisterStaticPluginFunction(qt_static_plugin_PngWithoutPluginsPlugin());
        return true;
    }();
    Q_UNUSED(registered);
}
