/*
 * Registers the dialect's scalar functions on an SQLite connection and formats numbers as text for
 * Str. registerAll hands each callback to add, which registers it for UTF-8 and marks every
 * function except Now deterministic, since only Now reads the clock. Each callback answers null
 * for a null argument. It reports a type error for an argument that is not numeric, and otherwise
 * works on the argument as a double. Int and Str keep an integer argument as an integer.
 */
#include "database/SqlFunctions.h"

#include "core/DateTime.h"
#include "core/SystemClock.h"

#include <sqlite3.h>

#include <cmath>

namespace SqlFunctions {
namespace {

bool isNull(sqlite3_value* value)
{
    return sqlite3_value_type(value) == SQLITE_NULL;
}

// A numeric argument, or false after reporting a type error.
bool numberArgument(sqlite3_context* context, sqlite3_value* value, double& number)
{
    // Numeric affinity is applied first, so a text such as '12' counts as a number, while a blob
    // or other text fails.
    const int type = sqlite3_value_numeric_type(value);
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) {
        sqlite3_result_error(context, "Data type mismatch in criteria expression.", -1);
        return false;
    }
    number = sqlite3_value_double(value);
    return true;
}

void resultText(sqlite3_context* context, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which it must do because utf8 is destroyed
    // when this function returns.
    sqlite3_result_text(context, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void now(sqlite3_context* context, int, sqlite3_value**)
{
    sqlite3_result_double(context, SystemClock::nowDays());
}

void intPart(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    // An integer passes through unchanged, keeping the precision a double would lose above 2^53.
    if (sqlite3_value_numeric_type(argv[0]) == SQLITE_INTEGER)
        return sqlite3_result_int64(context, sqlite3_value_int64(argv[0]));
    double number = 0;
    if (numberArgument(context, argv[0], number))
        sqlite3_result_double(context, std::floor(number));
}

void timeValue(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    double number = 0;
    if (numberArgument(context, argv[0], number))
        sqlite3_result_double(context, DateTime::timeOfDay(number));
}

// One instance per QDate accessor; registerAll makes the ones for day and month.
template <int (QDate::*part)() const>
void datePart(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    double number = 0;
    if (numberArgument(context, argv[0], number))
        sqlite3_result_int(context, (DateTime::toDate(number).*part)());
}

void strOf(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    // An integer takes the qint64 overload so large values are not rounded through a double.
    if (sqlite3_value_numeric_type(argv[0]) == SQLITE_INTEGER)
        return resultText(context, str(static_cast<qint64>(sqlite3_value_int64(argv[0]))));
    double number = 0;
    if (numberArgument(context, argv[0], number))
        resultText(context, str(number));
}

void add(sqlite3* db, const char* name, int argc, bool deterministic,
         void (*function)(sqlite3_context*, int, sqlite3_value**))
{
    const int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0);
    // No user data, no aggregate step or final callback and no destructor: each function is plain
    // scalar.
    sqlite3_create_function_v2(db, name, argc, flags, nullptr, function, nullptr, nullptr, nullptr);
}

}  // namespace

QString str(qint64 value)
{
    // str(5) gives " 5" and str(-5) gives "-5".
    return (value < 0 ? QString() : QStringLiteral(" ")) + QString::number(value);
}

QString str(double value)
{
    // A whole value below 1e15 takes the integer form: 3.0 gives " 3". 1e15 itself falls through
    // to the exponent form.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return str(static_cast<qint64>(value));
    const double magnitude = std::fabs(value);
    QString digits;
    // For 1e-5 the 'e' form is "1.00000000000000e-05". The zeros and the point are stripped to "1"
    // and the exponent is -5, so the result is " 1E-05".
    if (magnitude >= 1e15 || magnitude < 1e-4) {
        // Mantissa without trailing zeros, exponent signed with at least two digits.
        digits = QString::number(magnitude, 'e', 14);
        const qsizetype e = digits.indexOf(QLatin1Char('e'));
        QString mantissa = digits.left(e);
        const int exponent = digits.mid(e + 1).toInt();
        if (mantissa.contains(QLatin1Char('.'))) {
            while (mantissa.endsWith(QLatin1Char('0')))
                mantissa.chop(1);
            if (mantissa.endsWith(QLatin1Char('.')))
                mantissa.chop(1);
        }
        // The two-argument arg fills %1 and %2, then %3 is the exponent's size padded with zeros
        // to two digits.
        digits = QStringLiteral("%1E%2%3")
                     .arg(mantissa, exponent < 0 ? QStringLiteral("-") : QStringLiteral("+"))
                     .arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
    } else {
        // Within this range 'g' with 15 digits stays in fixed notation. Dropping the leading zero
        // turns 0.5 into ".5", so the result is " .5".
        digits = QString::number(magnitude, 'g', 15);
        if (digits.startsWith(QLatin1String("0.")))
            digits.remove(0, 1);
    }
    // The magnitude was formatted, so the sign or the blank is added only here.
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits;
}

void registerAll(sqlite3* db)
{
    add(db, "Now", 0, false, now);
    add(db, "Int", 1, true, intPart);
    add(db, "TimeValue", 1, true, timeValue);
    add(db, "Day", 1, true, datePart<&QDate::day>);
    add(db, "Month", 1, true, datePart<&QDate::month>);
    add(db, "Str", 1, true, strOf);
}

}  // namespace SqlFunctions
