#pragma once

#include "windowkit/Properties.h"

#include <QString>

#include <optional>

class QObject;

// What a language file may set: texts of a sane length, sizes and places a screen can hold,
// timers no faster than the fastest the windows use. A value beyond them costs the machine
// (a timer at 0 ms spins a core, a text of megabytes breaks the X connection) and is refused.
namespace LanguageValueLimits {

inline constexpr int MaxTextLength = 4096;
inline constexpr int MinTimerIntervalMs = 40;
inline constexpr int MaxExtent = 8192;

// Why the value may not be given to that property of that object; nullopt when it may.
std::optional<QString> refusal(const QObject* target, const QString& propertyName, Properties::Type type,
                               const QString& value);

// Says once on standard error that an entry of a language file (where: the section and the key)
// was refused, with the beginning of its value, and why.
void report(const QString& where, const QString& value, const QString& reason);

}  // namespace LanguageValueLimits
