#pragma once

#include <QString>

// How the desktop knows the program: the name of its desktop entry, its icon in the icon theme
// and its command when installed.
namespace DesktopIdentity {

inline QString name()
{
    return QStringLiteral("larkspur-organizer");
}

}  // namespace DesktopIdentity
