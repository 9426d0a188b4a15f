#include "formats/LarkspurFields.h"

#include "core/Codes.h"

#include <QRegularExpression>
#include <QStringList>

#include <charconv>
#include <cmath>

namespace Formats::Larkspur {
namespace {

// Day numbers exactly: the shortest text that reads back as the same double.
QString NumberText(double dayNumber)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, dayNumber);
    return QString::fromLatin1(text, result.ptr - text);
}

std::optional<double> ParseNumber(QStringView text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// The unit names, made once.
const QStringList& UnitNames()
{
    static const QStringList names = PeriodUnitNames();
    return names;
}

}  // namespace

QString OffsetText(double days)
{
    const QString sign = days < 0 ? QStringLiteral("-") : QString();
    const double size = std::fabs(days);
    const double hours = std::round(size * 24.0);
    if (hours / 24.0 == size)
        return sign + QStringLiteral("PT%1H").arg(hours, 0, 'f', 0);
    const double minutes = std::round(size * 1440.0);
    if (minutes / 24.0 / 60.0 == size)
        return sign + QStringLiteral("PT%1M").arg(minutes, 0, 'f', 0);
    return sign + QStringLiteral("PT%1S").arg(size * 86400.0, 0, 'f', 3);
}

std::optional<double> ParseOffset(QStringView text)
{
    static const QRegularExpression form(QStringLiteral("^([+-]?)PT(\\d{1,9})([HM])$|^([+-]?)PT(\\d{1,12}(?:\\.\\d+)?)S$"));
    const QRegularExpressionMatch match = form.match(text.trimmed().toString());
    if (!match.hasMatch())
        return std::nullopt;
    if (match.hasCaptured(2)) {
        const double count = match.captured(2).toDouble();
        const double days = match.captured(3) == u'H' ? count / 24.0 : count / 24.0 / 60.0;
        return match.captured(1) == u'-' ? -days : days;
    }
    const double days = match.captured(5).toDouble() / 86400.0;
    return match.captured(4) == u'-' ? -days : days;
}

QString PeriodText(qint32 count, qint32 unit)
{
    const QStringList& names = UnitNames();
    const QString unitText = unit >= 1 && unit <= names.size() ? names.at(unit - 1) : QString::number(unit);
    return QStringLiteral("%1 %2").arg(count).arg(unitText);
}

std::optional<std::pair<qint32, qint32>> ParsePeriod(QStringView text)
{
    const QList<QStringView> parts = text.trimmed().split(u' ', Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return std::nullopt;
    bool ok = false;
    const qint32 count = parts[0].toInt(&ok);
    if (!ok)
        return std::nullopt;
    const QStringList& names = UnitNames();
    for (int i = 0; i < names.size(); ++i) {
        if (parts[1].compare(names.at(i), Qt::CaseInsensitive) == 0)
            return std::pair(count, i + 1);
    }
    const qint32 unit = parts[1].toInt(&ok);
    return ok ? std::optional(std::pair(count, unit)) : std::nullopt;
}

QString Check(double anchor, qint32 periodInt, qint32 periodType, qint64 kind)
{
    return QStringLiteral("%1/%2/%3/%4").arg(std::llround(anchor * 86400.0)).arg(periodInt).arg(periodType).arg(kind);
}

QString TimesText(double first, double show, const QString& check)
{
    return QStringLiteral("%1 %2 %3").arg(NumberText(first), NumberText(show), check);
}

std::optional<ExactTimes> ParseTimes(QStringView text)
{
    const QList<QStringView> parts = text.trimmed().split(u' ', Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return std::nullopt;
    const auto first = ParseNumber(parts[0]);
    const auto show = ParseNumber(parts[1]);
    if (!first || !show)
        return std::nullopt;
    return ExactTimes{*first, *show, parts[2].toString()};
}

}  // namespace Formats::Larkspur
