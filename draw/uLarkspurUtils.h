#pragma once

#include "app/Codes.h"

#include <QColor>
#include <QList>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <stdexcept>

class QPainter;
class QRect;
class QString;

// A colour as the configuration stores it: 0x00BBGGRR with red in the low byte, or a system
// colour constant (the high bit set, the palette entry in the low byte).
using TColor = quint32;

inline constexpr TColor SystemColorFlag = 0x80000000u;
// The button face, a system colour by its classic palette index.
inline constexpr TColor clBtnFace = SystemColorFlag | 15u;

constexpr TColor RGBColor(int red, int green, int blue)
{
    return static_cast<TColor>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

// Plain RGB: a system colour becomes the current palette's colour.
QColor ColorToQColor(TColor color);
TColor QColorToColor(const QColor& color);

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c);

TColor DarkenColor(TColor color, quint8 percent);
TColor LightenColor(TColor color, quint8 percent);

// A drawing routine was asked for something it cannot compute.
class EMathError : public std::domain_error {
public:
    using std::domain_error::domain_error;
};

// Fills Rect with a gradient through two or more colours: left to right when Horizontal,
// else top to bottom. Throws EMathError, drawing nothing, for fewer than two colours. The
// painter's pen, brush and font are left as they were.
void GradientFill(QPainter& painter, const QRect& rect, bool Horizontal, const QList<TColor>& colors);

// The selected row of the list grids: a green gradient, a grey-blue frame and the cell's text
// in bold, in the painter's current pen colour. Leaves an unselected cell as it is.
void DrawSelectedGridCell(QPainter& painter, const QRect& rect, const QString& displayText, bool selected);

// date moved by count units of the period-type code, months and years by the calendar with
// the day clamped to the month's length; 0.0 for an unknown code. The result lies on a whole
// millisecond, so a series walked step by step stays on its grid. A date that is not a number
// or lies more than a billion days from day 0, or whose months or years would end there, stays
// where it is.
double IncPeriod(quint8 code, qint32 count, double date);

// The first element after moment of the series anchor, IncPeriod(code, count, anchor), ...,
// each step taken from the previous result, so a clamped day stays clamped; none when a step
// does not move the series forward. visit, when given, sees every element up to that one in
// order. As exact as stepping with IncPeriod, and cheap over a long series.
std::optional<double> FirstOfSeriesAfter(quint8 code, qint32 count, double anchor, double moment,
                                         const std::function<void(double)>& visit = {});

// The moment the system started: now minus the uptime.
double SystemStartTime();
