#include "sync/ComponentUid.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace {

// Property name of a content line: up to the first ';' or ':'.
QStringView propertyName(QStringView line)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == QLatin1Char(';') || line[i] == QLatin1Char(':'))
            return line.left(i);
    }
    return line;
}

QString propertyValue(QStringView line)
{
    // The value starts after the first ':' outside a quoted parameter value.
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == QLatin1Char('"'))
            quoted = !quoted;
        else if (line[i] == QLatin1Char(':') && !quoted)
            return line.mid(i + 1).toString();
    }
    return {};
}

} // namespace

QString componentUid(const QString& text)
{
    // Folded lines continue with a blank or tab after the line break.
    QString unfolded = text;
    unfolded.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    unfolded.replace(QRegularExpression(QStringLiteral("\n[ \t]")), QString());
    int depth = 0;      // components open
    int itemDepth = 0;  // depth of the item component, 0 until it opens
    for (QStringView line : QStringView(unfolded).split(QLatin1Char('\n'))) {
        const QStringView name = propertyName(line);
        if (name.compare(QLatin1String("BEGIN"), Qt::CaseInsensitive) == 0) {
            ++depth;
            const QString component = propertyValue(line).trimmed().toUpper();
            if (itemDepth == 0 && depth <= 2 && component != QLatin1String("VCALENDAR") && component != QLatin1String("VTIMEZONE"))
                itemDepth = depth;
        } else if (name.compare(QLatin1String("END"), Qt::CaseInsensitive) == 0) {
            if (depth == itemDepth)
                itemDepth = 0;
            --depth;
        } else if (itemDepth != 0 && depth == itemDepth && name.compare(QLatin1String("UID"), Qt::CaseInsensitive) == 0) {
            return propertyValue(line).trimmed();
        }
    }
    return {};
}

QString itemFileName(const QString& uid, CollectionKind kind)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9@._-]{0,150}$"));
    const QString stem = plain.match(uid).hasMatch()
        ? uid
        : QString::fromLatin1(QCryptographicHash::hash(uid.toUtf8(), QCryptographicHash::Sha256).toHex());
    return stem + (kind == CollectionKind::Calendar ? QStringLiteral(".ics") : QStringLiteral(".vcf"));
}
