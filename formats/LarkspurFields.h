#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <utility>

// What the organizer's rows hold that no standard property carries, as X-LARKSPUR- properties:
// another Larkspur reads them back exactly, other programs keep them and see the rest.
namespace Formats::Larkspur {

// A task after system start: its offset, PT30M or PT2H.
inline constexpr char AfterStart[] = "X-LARKSPUR-AFTER-START";
// The active time: "1 Hours", a count and a unit of the period codes.
inline constexpr char Active[] = "X-LARKSPUR-ACTIVE";
// A repeat that RRULE cannot carry (after system start, a count of 0, an unknown unit).
inline constexpr char Repeat[] = "X-LARKSPUR-REPEAT";
// The stored times exactly, "first show check" (day numbers): taken only while the standard
// properties still say what they said when it was written (the check), so that a change made by
// another program wins.
inline constexpr char Times[] = "X-LARKSPUR-TIMES";
inline constexpr char Prefix[] = "X-LARKSPUR-";

// The offset of a task after system start, as the task editor stores it (count / 24, or
// count / 24 / 60 for minutes), so that it reads back to the same number.
QString OffsetText(double days);
std::optional<double> ParseOffset(QStringView text);

QString PeriodText(qint32 count, qint32 unit);
std::optional<std::pair<qint32, qint32>> ParsePeriod(QStringView text);

struct ExactTimes {
    double first = 0.0;
    double show = 0.0;
    QString check;
};
// The anchor the standard properties carry (seconds of its day number), the repeat and the kind.
QString Check(double anchor, qint32 periodInt, qint32 periodType, qint64 kind);
QString TimesText(double first, double show, const QString& check);
std::optional<ExactTimes> ParseTimes(QStringView text);

}  // namespace Formats::Larkspur
