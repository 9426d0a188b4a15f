/*
 * Plays the desktop's alarm sound through libcanberra, loaded at run time. The first play loads
 * the library, resolves the four functions it needs and creates a context named after the
 * application; later plays reuse that context. A failed load is not retried, so a system without
 * the library stays silent at no further cost.
 */
#include "platform/AlarmSound.h"

#include "core/Codes.h"

#include <QCoreApplication>
#include <QLibrary>

#include <canberra.h>

// Only the declarations of the header are used: the library itself is resolved at run time.
struct DesktopAlarmSound::Canberra {
    QLibrary library{QStringLiteral("canberra"), 0};
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_destroy) destroy = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    decltype(&ca_context_play) playEvent = nullptr;
    ca_context* context = nullptr;

    bool load()
    {
        if (!library.load())
            return false;
        create = reinterpret_cast<decltype(create)>(library.resolve("ca_context_create"));
        destroy = reinterpret_cast<decltype(destroy)>(library.resolve("ca_context_destroy"));
        changeProps = reinterpret_cast<decltype(changeProps)>(library.resolve("ca_context_change_props"));
        playEvent = reinterpret_cast<decltype(playEvent)>(library.resolve("ca_context_play"));
        // A missing symbol or a failed context creation makes load fail, and play then drops this
        // Canberra.
        if (!create || !destroy || !changeProps || !playEvent || create(&context) != CA_SUCCESS)
            return false;
        const QByteArray name = QCoreApplication::applicationName().toUtf8();
        const QByteArray icon = QString::fromLatin1(DesktopEntryName).toUtf8();
        changeProps(context, CA_PROP_APPLICATION_NAME, name.constData(), CA_PROP_APPLICATION_ICON_NAME,
                    icon.constData(), nullptr);
        return true;
    }

    ~Canberra()
    {
        // Destroying the context ends a sound still playing; the library stays loaded.
        if (context)
            destroy(context);
    }
};

DesktopAlarmSound::DesktopAlarmSound() = default;
DesktopAlarmSound::~DesktopAlarmSound() = default;

void DesktopAlarmSound::play()
{
    if (!loadTried_) {
        // Set before loading, so a failed load is never attempted a second time.
        loadTried_ = true;
        auto canberra = std::make_unique<Canberra>();
        if (canberra->load())
            canberra_ = std::move(canberra);
    }
    // The result of the play call is ignored, so a sound that cannot play simply stays silent.
    if (canberra_)
        canberra_->playEvent(canberra_->context, 0, CA_PROP_EVENT_ID, "alarm-clock-elapsed",
                             CA_PROP_EVENT_DESCRIPTION, "Reminder", nullptr);
}
