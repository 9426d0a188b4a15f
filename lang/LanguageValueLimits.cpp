/*
 * Decides whether a language-file value may reach a property, and reports each refusal once on
 * standard error. Length is checked for every type. Timer intervals, sizes and places are checked
 * only for integer properties whose value reads as a number.
 */
#include "lang/LanguageValueLimits.h"

#include "platform/Profile.h"

#include <QSet>
#include <QTimer>

#include <cstdio>

namespace LanguageValueLimits {
namespace {

bool is(const QString& name, const char* candidate)
{
    return name.compare(QLatin1String(candidate), Qt::CaseInsensitive) == 0;
}

}  // namespace

std::optional<QString> refusal(const QObject* target, const QString& propertyName, Properties::Type type,
                               const QString& value)
{
    if (value.size() > MaxTextLength)
        return QStringLiteral("the value is %1 characters long, more than %2").arg(value.size()).arg(MaxTextLength);
    if (type != Properties::Type::Integer)
        return std::nullopt;
    const std::optional<int> number = Profile::toInt(value);
    // Not refused here; assign in the translator leaves the property unchanged for such a value.
    if (!number)
        return std::nullopt;
    if (qobject_cast<const QTimer*>(target) && is(propertyName, "Interval") && *number < MinTimerIntervalMs)
        return QStringLiteral("a timer's interval below %1 ms").arg(MinTimerIntervalMs);
    if ((is(propertyName, "Width") || is(propertyName, "Height")) && (*number < 0 || *number > MaxExtent))
        return QStringLiteral("a size outside 0 to %1").arg(MaxExtent);
    // Left=-9000 and Width=-1 are refused, while Top=-100 passes.
    if ((is(propertyName, "Left") || is(propertyName, "Top")) && (*number < -MaxExtent || *number > MaxExtent))
        return QStringLiteral("a place outside -%1 to %1").arg(MaxExtent);
    return std::nullopt;
}

void report(const QString& where, const QString& value, const QString& reason)
{
    // Full messages are kept for the life of the process, so reopening a window does not repeat a
    // refusal already said.
    static QSet<QString> said;
    constexpr int Shown = 40;
    const QString shown = value.size() > Shown ? value.left(Shown) + QStringLiteral("...") : value;
    const QString text = QStringLiteral("Language file entry %1=%2 refused: %3").arg(where, shown, reason);
    if (said.contains(text))
        return;
    said.insert(text);
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

}  // namespace LanguageValueLimits
