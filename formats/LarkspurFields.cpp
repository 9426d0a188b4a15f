/*
 * Writes and reads the text of the X-LARKSPUR- properties: a task's offset as a PT duration, a
 * period as "count unit", and the exact times as three space-separated fields ending in a check.
 * Each parser trims its input and answers nullopt for text it does not accept. Day numbers are
 * written with the shortest text that reads back as the same double, and offsets with the same
 * divisions the task editor uses, so values written here come back equal. The unit names come from
 * PeriodUnitNames and are built once, on first use.
 */
#include "formats/LarkspurFields.h"

#include "core/Codes.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Formats::Larkspur {
namespace {

// Day numbers exactly: the shortest text that reads back as the same double.
QString NumberText(double dayNumber)
{
    char text[32];
    // With no format argument, std::to_chars writes the shortest text that round-trips; 32
    // characters hold any double written this way, and result.ptr marks where the text ends.
    const auto result = std::to_chars(text, text + sizeof text, dayNumber);
    return QString::fromLatin1(text, result.ptr - text);
}

std::optional<double> ParseNumber(QStringView text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Infinities and NaN are refused along with unreadable text, so a parsed day number is always
    // finite.
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// The unit names, made once.
const QStringList& UnitNames()
{
    // A function-local static, built on the first call and shared after that.
    static const QStringList names = PeriodUnitNames();
    return names;
}

}  // namespace

QString OffsetText(double days)
{
    const QString sign = days < 0 ? QStringLiteral("-") : QString();
    const double size = std::fabs(days);
    // Whole hours first, e.g. 2/24 days gives hours 2 and 2/24 == size, so PT2H; 1.5 hours (0.0625
    // days) rounds to 2 hours, fails the test and falls through to minutes.
    const double hours = std::round(size * 24.0);
    if (hours / 24.0 == size)
        return sign + QStringLiteral("PT%1H").arg(hours, 0, 'f', 0);
    const double minutes = std::round(size * 1440.0);
    // The same count / 24 / 60 division the editor stores, so the test is exact: 0.0625 days gives
    // minutes 90 and 90 / 24 / 60 == 0.0625, so PT90M.
    if (minutes / 24.0 / 60.0 == size)
        return sign + QStringLiteral("PT%1M").arg(minutes, 0, 'f', 0);
    // Otherwise seconds with three decimals, which ParseOffset's S branch accepts.
    return sign + QStringLiteral("PT%1S").arg(size * 86400.0, 0, 'f', 3);
}

std::optional<double> ParseOffset(QStringView text)
{
    // [+-]PT<up to 9 digits>H or M, or [+-]PT<up to 12 digits>[.<digits>]S.
    QStringView rest = text.trimmed();
    const bool negative = rest.startsWith(u'-');
    if (negative || rest.startsWith(u'+'))
        rest = rest.sliced(1);
    // Four characters at least: PT, one digit and the unit letter.
    if (!rest.startsWith(u"PT") || rest.size() < 4)
        return std::nullopt;
    const QChar unit = rest.back();
    // The part between PT and the unit letter.
    const QStringView number = rest.sliced(2, rest.size() - 3);
    // A part is accepted only when it is non-empty, at most `most` characters long and made of
    // ASCII digits alone, so signs, spaces and exponents are refused.
    const auto digits = [](QStringView part, qsizetype most) {
        return !part.isEmpty() && part.size() <= most
               && std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    double days = 0.0;
    if (unit == u'H' || unit == u'M') {
        if (!digits(number, 9))
            return std::nullopt;
        const double count = number.toDouble();
        // Same divisions as OffsetText, so PT90M reads back to exactly the number that was
        // written.
        days = unit == u'H' ? count / 24.0 : count / 24.0 / 60.0;
    } else if (unit == u'S') {
        const qsizetype dot = number.indexOf(u'.');
        // Up to 12 digits before an optional dot, and at least one digit after it when there is
        // one: "PT5S" and "PT1.500S" pass, "PT.5S" and "PT5.S" do not.
        if (!digits(dot < 0 ? number : number.first(dot), 12)
            || (dot >= 0 && !digits(number.sliced(dot + 1), number.size())))
            return std::nullopt;
        days = number.toDouble() / 86400.0;
    } else {
        return std::nullopt;
    }
    return negative ? -days : days;
}

QString PeriodText(qint32 count, qint32 unit)
{
    const QStringList& names = UnitNames();
    // Unit codes start at 1 and index the names from 0; a code outside the names is written as its
    // number, which ParsePeriod reads back as a code.
    const QString unitText = unit >= 1 && unit <= names.size() ? names.at(unit - 1) : QString::number(unit);
    return QString::number(count) + u' ' + unitText;
}

std::optional<std::pair<qint32, qint32>> ParsePeriod(QStringView text)
{
    // Runs of spaces count as one separator, so "1  Hours" reads like "1 Hours".
    const QList<QStringView> parts = text.trimmed().split(u' ', Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return std::nullopt;
    bool ok = false;
    const qint32 count = parts[0].toInt(&ok);
    if (!ok)
        return std::nullopt;
    const QStringList& names = UnitNames();
    for (int i = 0; i < names.size(); ++i) {
        // A name matches in any case and gives its 1-based position, e.g. the first name gives
        // unit 1.
        if (parts[1].compare(names.at(i), Qt::CaseInsensitive) == 0)
            return std::pair(count, i + 1);
    }
    const qint32 unit = parts[1].toInt(&ok);
    return ok ? std::optional(std::pair(count, unit)) : std::nullopt;
}

QString Check(double anchor, qint32 periodInt, qint32 periodType, qint64 kind)
{
    // The anchor in whole seconds via llround, so day numbers that differ by less than half a
    // second give the same check: Check(1.5, 1, 3, 2) gives "129600/1/3/2".
    return QStringLiteral("%1/%2/%3/%4").arg(std::llround(anchor * 86400.0)).arg(periodInt).arg(periodType).arg(kind);
}

QString TimesText(double first, double show, const QString& check)
{
    return QStringLiteral("%1 %2 %3").arg(NumberText(first), NumberText(show), check);
}

std::optional<ExactTimes> ParseTimes(QStringView text)
{
    const QList<QStringView> parts = text.trimmed().split(u' ', Qt::SkipEmptyParts);
    // The check field is taken as text and not compared here.
    if (parts.size() != 3)
        return std::nullopt;
    const auto first = ParseNumber(parts[0]);
    const auto show = ParseNumber(parts[1]);
    if (!first || !show)
        return std::nullopt;
    return ExactTimes{*first, *show, parts[2].toString()};
}

}  // namespace Formats::Larkspur
