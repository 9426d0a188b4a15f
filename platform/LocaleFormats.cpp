#include "platform/LocaleFormats.h"

#include "platform/DateTime.h"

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

QString dayAndMonth(double dayNumber)
{
    const QDate date = DateTime::toDate(dayNumber);
    return date.toString(QStringLiteral("dd")) + dateSeparator() + date.toString(QStringLiteral("MM"));
}

}  // namespace LocaleFormats
