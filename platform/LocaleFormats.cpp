#include "platform/LocaleFormats.h"

#include "core/DateTime.h"

#include <QLocale>

namespace LocaleFormats {

QString shortDateFormat()
{
    return QLocale().dateFormat(QLocale::ShortFormat);
}

QString longDateFormat()
{
    return QLocale().dateFormat(QLocale::LongFormat);
}

namespace {

// Word characters and blanks as the regular expressions of the earlier formats counted them:
// ASCII ones only, so formats come out as they always did.
bool isWordCharacter(QChar c)
{
    return c.unicode() < 0x80 && (c.isLetterOrNumber() || c == QLatin1Char('_'));
}

bool isBlank(QChar c)
{
    return c.unicode() < 0x80 && c.isSpace();
}

}  // namespace

// Scanned by hand, not by a regular expression: the first reminder window would otherwise load
// and compile the expression engine for two patterns, at a cost of half a megabyte.
QString withoutTimeZone(const QString& format)
{
    QString kept;
    kept.reserve(format.size());
    for (qsizetype i = 0; i < format.size();) {
        qsizetype end = i;
        while (end < format.size() && format[end] == QLatin1Char('t'))
            ++end;
        const bool wholeWord = end > i && (i == 0 || !isWordCharacter(format[i - 1])) &&
                               (end == format.size() || !isWordCharacter(format[end]));
        if (!wholeWord) {
            kept += format[i];
            ++i;
            continue;
        }
        while (!kept.isEmpty() && isBlank(kept.back()))
            kept.chop(1);
        while (end < format.size() && isBlank(format[end]))
            ++end;
        i = end;
    }
    return kept.trimmed();
}

QString withoutSeconds(const QString& format)
{
    QString kept;
    kept.reserve(format.size());
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        const bool mark = !isWordCharacter(c) && !isBlank(c) && c != QLatin1Char('\'');
        qsizetype end = mark && i + 1 < format.size() && format[i + 1] == QLatin1Char('s') ? i + 1 : i;
        if (format[end] != QLatin1Char('s')) {
            kept += c;
            ++i;
            continue;
        }
        while (end < format.size() && format[end] == QLatin1Char('s'))
            ++end;
        i = end;
    }
    return kept.trimmed();
}

QString longTimeFormat()
{
    // Qt's long format names the time zone ("t"); the regional long time never does.
    return withoutTimeZone(QLocale().timeFormat(QLocale::LongFormat));
}

QString shortTimeFormat()
{
    // Some locales (C among them) give seconds in the short format as well.
    return withoutSeconds(QLocale().timeFormat(QLocale::ShortFormat));
}

QString shortDateLongTime(double dayNumber)
{
    const QDateTime moment = DateTime::toDateTime(dayNumber);
    const QString date = QLocale().toString(moment.date(), shortDateFormat());
    if (moment.time() == QTime(0, 0))
        return date;
    return date + QLatin1Char(' ') + QLocale().toString(moment.time(), longTimeFormat());
}

QString longDateLongTime(double dayNumber)
{
    const QDateTime moment = DateTime::toDateTime(dayNumber);
    return QLocale().toString(moment.date(), longDateFormat()) + QLatin1Char(' ') +
           QLocale().toString(moment.time(), longTimeFormat());
}

QString dateSeparator()
{
    // Qt gives no separator of its own; the regional one is the first mark between the fields of
    // the short date format. A format that parts its fields by blanks alone (a month name) has
    // none: a slash stands in.
    for (const QChar c : shortDateFormat()) {
        if (!c.isLetter() && !c.isSpace() && c != QLatin1Char('\''))
            return QString(c);
    }
    return QStringLiteral("/");
}

namespace {

// The letters of day ('d'), month ('M') and year ('y') in the order the short date format
// gives its fields; quoted text does not count. A field the format lacks goes to the end.
QString fieldOrder()
{
    QString order;
    bool quoted = false;
    for (const QChar c : shortDateFormat()) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) &&
                 !order.contains(c))
            order += c;
    }
    for (const QChar field : {QLatin1Char('d'), QLatin1Char('M'), QLatin1Char('y')}) {
        if (!order.contains(field))
            order += field;
    }
    return order;
}

// The fields named, in the regional order, each in its fixed width, joined by the separator.
QString fieldsFormat(const QString& fields)
{
    QStringList parts;
    for (const QChar field : fieldOrder()) {
        if (fields.contains(field))
            parts.append(field == QLatin1Char('y') ? QStringLiteral("yyyy") : QString(2, field));
    }
    return parts.join(dateSeparator());
}

}  // namespace

QString dayAndMonth(double dayNumber)
{
    return DateTime::toDate(dayNumber).toString(fieldsFormat(QStringLiteral("dM")));
}

QString dayAndMonthNameFormat()
{
    return fieldOrder().indexOf(QLatin1Char('M')) < fieldOrder().indexOf(QLatin1Char('d')) ? QStringLiteral("MMM dd")
                                                                                            : QStringLiteral("dd MMM");
}

QString dateFieldFormat()
{
    return fieldsFormat(QStringLiteral("dMy"));
}

}  // namespace LocaleFormats
