#include "lang/PeriodCounts.h"

#include "lang/uLanguages.h"
#include "platform/Profile.h"

#include <QHash>

#include <iterator>

namespace {

struct UnitForms {
    const char* singularKey;
    const char* singular;
    const char* pluralKey;
    const char* plural;
};

// By period-type code, from 1.
constexpr UnitForms Units[] = {
    {"CountMinute", "%1 minute", "CountMinutes", "%1 minutes"},
    {"CountHour", "%1 hour", "CountHours", "%1 hours"},
    {"CountDay", "%1 day", "CountDays", "%1 days"},
    {"CountWeek", "%1 week", "CountWeeks", "%1 weeks"},
    {"CountMonth", "%1 month", "CountMonths", "%1 months"},
    {"CountYear", "%1 year", "CountYears", "%1 years"},
};

}  // namespace

PeriodCounts::PeriodCounts()
{
    // One reading of the section; keys without regard to case and the first of a key, as every
    // lookup takes them.
    QHash<QString, QString> messages;
    for (const Profile::Entry& entry : Profile::readSection(LanguageFilePath(), QStringLiteral("Messages"))) {
        const QString key = entry.first.toLower();
        if (!messages.contains(key))
            messages.insert(key, entry.second);
    }
    const auto form = [&](const char* key, const char* design) {
        return messages.value(QString::fromLatin1(key).toLower(), QString::fromLatin1(design));
    };
    for (const UnitForms& unit : Units) {
        forms_.append(form(unit.singularKey, unit.singular));
        forms_.append(form(unit.pluralKey, unit.plural));
    }
}

QString PeriodCounts::text(qint64 count, qint64 periodType) const
{
    if (periodType < 1 || periodType > static_cast<qint64>(std::size(Units)))
        return QString::number(count);
    // Singular for one, plural otherwise: the rule of the shipped languages.
    const qsizetype form = 2 * (periodType - 1) + (count == 1 ? 0 : 1);
    return forms_[form].arg(count);
}
