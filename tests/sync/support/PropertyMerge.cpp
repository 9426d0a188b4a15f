/*
 * Performs a three-way merge of iCalendar-style text: parse splits each version into the lines
 * around its first item component and that component's properties, keyed by name and occurrence
 * number. The merge compares the base, local and remote value of each key and rebuilds the text
 * from the remote version's surrounding lines. When both sides changed a non-stamp property
 * differently, the remote value stays and a copy of the local item with a fresh UID is returned as
 * well.
 */
#include "tests/sync/support/PropertyMerge.h"

#include <QHash>
#include <QRegularExpression>
#include <QUuid>

#include <optional>

namespace {

// Properties every writer stamps anew; they never make a conflict.
bool isStamp(const QString& key)
{
    // Keys end in "#n", so a prefix test covers every occurrence of these properties.
    return key.startsWith(QLatin1String("DTSTAMP#")) || key.startsWith(QLatin1String("LAST-MODIFIED#"))
        || key.startsWith(QLatin1String("SEQUENCE#")) || key.startsWith(QLatin1String("PRODID#"));
}

struct Parsed {
    QStringList head;  // lines before the item component, its BEGIN line included
    QStringList keys;  // its properties in order
    QHash<QString, QString> values; // key -> the property's lines
    QStringList tail;  // its END line and what follows
};

// Returns nullopt when no item component is closed; empty text instead gives an empty Parsed,
// which merges like a base without properties.
std::optional<Parsed> parse(const QString& text)
{
    if (text.isEmpty())
        return Parsed{};
    QString unfolded = text;
    // A line break followed by a space or tab continues the previous line, so both are removed
    // before splitting.
    unfolded.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    unfolded.replace(QRegularExpression(QStringLiteral("\n[ \t]")), QString());
    Parsed parsed;
    int depth = 0, itemDepth = 0;
    QString nested;
    QHash<QString, int> seen;
    bool after = false;
    for (const QString& line : unfolded.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // The name is the text before the first ';' or ':', uppercased; e.g. "DTSTART;TZID=X:..."
        // gives DTSTART.
        const QString name = line.section(QRegularExpression(QStringLiteral("[;:]")), 0, 0).toUpper();
        if (after) {
            parsed.tail.append(line);
            continue;
        }
        if (name == QLatin1String("BEGIN")) {
            ++depth;
            const QString component = line.section(QLatin1Char(':'), 1).trimmed().toUpper();
            // The item is the first component at depth 1 or 2 that is neither VCALENDAR nor
            // VTIMEZONE, e.g. a VEVENT inside VCALENDAR at depth 2.
            if (itemDepth == 0 && depth <= 2 && component != QLatin1String("VCALENDAR") && component != QLatin1String("VTIMEZONE")) {
                itemDepth = depth;
                parsed.head.append(line);
                continue;
            }
        }
        // Until the item starts, every line, a VTIMEZONE block included, goes to head; END lowers
        // depth so a component after a closed timezone is still seen at depth 2.
        if (itemDepth == 0) {
            parsed.head.append(line);
            if (name == QLatin1String("END"))
                --depth;
            continue;
        }
        // Everything after the item's END goes to tail unparsed, so only the first item takes part
        // in the merge.
        if (name == QLatin1String("END") && depth == itemDepth) {
            parsed.tail.append(line);
            after = true;
            continue;
        }
        // A nested component such as an alarm is gathered whole and stored as one value keyed
        // COMPONENT#n, numbered in order of appearance.
        if (depth > itemDepth || name == QLatin1String("BEGIN")) {
            nested += line + QLatin1Char('\n');
            if (name == QLatin1String("END")) {
                --depth;
                if (depth == itemDepth) {
                    const QString key = QStringLiteral("COMPONENT#") + QString::number(seen[QStringLiteral("COMPONENT")]++);
                    parsed.keys.append(key);
                    parsed.values.insert(key, nested.chopped(1));
                    nested.clear();
                }
            }
            continue;
        }
        // Repeats are numbered, e.g. two ATTENDEE lines become ATTENDEE#0 and ATTENDEE#1, and are
        // matched by position across versions.
        const QString key = name + QLatin1Char('#') + QString::number(seen[name]++);
        parsed.keys.append(key);
        parsed.values.insert(key, line);
    }
    if (!after)
        return std::nullopt;
    return parsed;
}

QString join(const QStringList& head, const QStringList& lines, const QStringList& tail)
{
    // Output always uses CRLF line ends, a final one included, whatever the input used.
    return (head + lines + tail).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// Only the first UID, SUMMARY or FN property is altered; the local head and tail are kept as they
// are.
QString conflictingCopyOf(const Parsed& local)
{
    QStringList lines;
    const QString uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    for (const QString& key : local.keys) {
        QString line = local.values.value(key);
        if (key == QLatin1String("UID#0"))
            line = QStringLiteral("UID:") + uid;
        else if (key == QLatin1String("SUMMARY#0") || key == QLatin1String("FN#0"))
            line += QStringLiteral(" (conflicting copy)");
        lines.append(line);
    }
    return join(local.head, lines, local.tail);
}

} // namespace

MergeOutcome mergeByProperty(const QString& base, const QString& local, const QString& remote)
{
    const std::optional<Parsed> b = parse(base), l = parse(local), r = parse(remote);
    // Then the remote text is the merge and the whole local text comes back as the copy.
    if (!l || !r)
        return {remote, local}; // unreadable: keep both whole
    bool conflict = false;
    bool changed = false;
    QStringList lines;
    // Keys follow remote order, with local-only keys appended at the end.
    QStringList keys = r->keys;
    for (const QString& key : l->keys) {
        if (!keys.contains(key))
            keys.append(key);
    }
    for (const QString& key : keys) {
        const std::optional<QString> bv = b && b->values.contains(key) ? std::optional<QString>(b->values.value(key)) : std::nullopt;
        const std::optional<QString> lv = l->values.contains(key) ? std::optional<QString>(l->values.value(key)) : std::nullopt;
        const std::optional<QString> rv = r->values.contains(key) ? std::optional<QString>(r->values.value(key)) : std::nullopt;
        // Remote is the default. E.g. base SUMMARY:A, local SUMMARY:B, remote SUMMARY:A takes B;
        // with remote SUMMARY:C instead, C stays and B goes to the copy. A property removed
        // locally while remote kept the base value is dropped.
        std::optional<QString> take = rv;
        // Stamp keys always keep the remote value, even when only the local side changed them.
        if (lv != rv && lv != bv && !isStamp(key)) {
            if (rv == bv) {
                take = lv;
                changed = true;
            } else {
                conflict = true;
            }
        }
        if (take)
            lines.append(*take);
    }
    MergeOutcome outcome;
    // With nothing taken from local, the remote text is returned unchanged rather than rebuilt.
    outcome.merged = changed ? join(r->head, lines, r->tail) : remote;
    if (conflict)
        outcome.conflictingCopy = conflictingCopyOf(*l);
    return outcome;
}
