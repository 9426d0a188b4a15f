#include "platform/LocaleFormats.h"

#include "core/DateTime.h"

#include <QLocale>
#include <QRegularExpression>

namespace LocaleFormats {

QString shortDateFormat()
{
    return QLocale().dateFormat(QLocale::ShortFormat);
}

QString longDateFormat()
{
    return QLocale().dateFormat(QLocale::LongFormat);
}

QString longTimeFormat()
{
    // Qt's long format names the time zone ("t"); the regional long time never does.
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b\\s*"));
    return QLocale().timeFormat(QLocale::LongFormat).replace(zone, QString()).trimmed();
}

QString shortTimeFormat()
{
    // Some locales (C among them) give seconds in the short format as well.
    static const QRegularExpression seconds(QStringLiteral("[^\\w\\s']?s+"));
    return QLocale().timeFormat(QLocale::ShortFormat).remove(seconds).trimmed();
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
