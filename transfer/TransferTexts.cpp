/*
 * Builds the texts that an import or export shows, from the format code's notices and import
 * plans. Every text is looked up in the language file by key, with the given English text as the
 * fallback.
 */
#include "transfer/TransferTexts.h"

#include "lang/uLanguages.h"

namespace {

QString Message(const char* key, const char* english)
{
    return GetLangMessageOr(QString::fromLatin1(key), QString::fromUtf8(english));
}

}  // namespace

QString NoticeText(const Formats::Notice& notice)
{
    // Formats::TextOf chooses the key and the English text of the notice; this function supplies
    // the lookup that translates them.
    return Formats::TextOf(notice, [](const QString& key, const QString& english) { return GetLangMessageOr(key, english); });
}

QString ImportSummaryText(const Formats::ImportPlan& plan)
{
    QStringList lines;
    // Each row pairs a text with a pointer to one member of KindCounts. One loop can then read the
    // same kind from the plan's inserts, updates and unchanged counts.
    const struct {
        const char* key;
        const char* english;
        int Formats::KindCounts::*count;
    } kinds[] = {
        {"ImportTasks", "Tasks: %1 new, %2 updated, %3 here already", &Formats::KindCounts::tasks},
        {"ImportPlans", "Plans: %1 new, %2 updated, %3 here already", &Formats::KindCounts::plans},
        {"ImportHolidays", "Holidays: %1 new, %2 updated, %3 here already", &Formats::KindCounts::holidays},
        {"ImportContacts", "Contacts: %1 new, %2 updated, %3 here already", &Formats::KindCounts::contacts},
    };
    for (const auto& kind : kinds) {
        const int inserts = plan.inserts.*kind.count;
        const int updates = plan.updates.*kind.count;
        const int unchanged = plan.unchanged.*kind.count;
        // A kind with nothing in the file gets no line. For example, 3 new tasks, 0 updated and 2
        // already here give "Tasks: 3 new, 0 updated, 2 here already".
        if (inserts + updates + unchanged > 0)
            lines << Message(kind.key, kind.english).arg(inserts).arg(updates).arg(unchanged);
    }
    if (plan.writesNothing())
        lines << Message("ImportNothing", "Nothing to import: everything in the file is here already.");
    if (!plan.skipped.empty()) {
        // An empty string adds a blank line before the section. The number in the heading is the
        // count of skipped notices.
        lines << QString() << Message("ImportSkipped", "Skipped (%1):").arg(plan.skipped.size());
        for (const Formats::Notice& notice : plan.skipped)
            lines << NoticeText(notice);
    }
    if (!plan.notes.empty()) {
        lines << QString() << Message("ImportNotes", "Remarks:");
        for (const Formats::Notice& notice : plan.notes)
            lines << NoticeText(notice);
    }
    // The lines are joined with newlines, with no newline after the last one.
    return lines.join(u'\n');
}
