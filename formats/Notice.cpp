/*
 * Keeps the English templates of the import messages by key and turns a Notice into text. TextOf
 * finds the key's English template, hands key and template to a lookup (which may give a
 * translation), fills %1 to %9 from the notice's arguments, and, when the notice has a line
 * number, places the result inside the FormatLine template. Filling is one left-to-right pass, so
 * placeholder-like text inside an argument is never filled again.
 */
#include "formats/Notice.h"

#include <QHash>

namespace Formats {

const QList<QPair<QString, QString>>& NoticeTexts()
{
    // Built once, on the first call; every key a Notice may name needs an entry here, or its text
    // falls back to the key itself.
    static const QList<QPair<QString, QString>> texts = {
        {QStringLiteral("FormatLine"), QStringLiteral("Line %1: %2")},
        {QStringLiteral("FileTooLarge"), QStringLiteral("The file is larger than %1 MB.")},
        {QStringLiteral("NotCalendarOrContacts"),
         QStringLiteral("This is neither a calendar (iCalendar) nor a contacts (vCard) file.")},
        {QStringLiteral("NotText"), QStringLiteral("The file holds binary data, not text.")},
        {QStringLiteral("NotUtf8"), QStringLiteral("The text is not in UTF-8, the character set the file must use.")},
        {QStringLiteral("UnknownCharset"), QStringLiteral("The character set %1 is not known.")},
        {QStringLiteral("LineTooLong"), QStringLiteral("The line is longer than %1 MB.")},
        {QStringLiteral("TooManyItems"), QStringLiteral("The file holds more than %1 items.")},
        {QStringLiteral("EndsInside"), QStringLiteral("The file ends inside %1, begun at line %2: it is cut short.")},
        {QStringLiteral("UnexpectedEnd"), QStringLiteral("END:%1 does not close %2.")},
        {QStringLiteral("OutsideCalendar"), QStringLiteral("Text outside BEGIN:%1 and END:%1.")},
        {QStringLiteral("NotContentLine"), QStringLiteral("Not a content line (no colon); left out.")},
        {QStringLiteral("NoItems"), QStringLiteral("The file holds nothing to import.")},
        {QStringLiteral("Unreadable"), QStringLiteral("%1 cannot be read.")},
        {QStringLiteral("NotOneItem"), QStringLiteral("The text holds %1 items where one was expected.")},
        // Why an item is skipped: %1 names the item (its title or UID).
        {QStringLiteral("SkipKind"), QStringLiteral("\"%1\" is a %2, which the organizer does not hold.")},
        {QStringLiteral("SkipNoDate"), QStringLiteral("\"%1\" has no date.")},
        {QStringLiteral("SkipAllDay"),
         QStringLiteral("\"%1\" is an all-day event that does not repeat yearly; only holidays are all-day here.")},
        {QStringLiteral("SkipCancelled"), QStringLiteral("\"%1\" is cancelled.")},
        {QStringLiteral("SkipBadTime"), QStringLiteral("The time of \"%1\" cannot be read.")},
        {QStringLiteral("SkipLoneOverride"),
         QStringLiteral("\"%1\" changes one occurrence of a series that is not in the file.")},
        {QStringLiteral("SkipDuplicate"), QStringLiteral("\"%1\" appears a second time (UID %2).")},
        {QStringLiteral("SkipNewerHere"), QStringLiteral("\"%1\": the organizer holds a newer version.")},
        {QStringLiteral("SkipNoName"), QStringLiteral("A contact without any name.")},
        {QStringLiteral("SkipFarDate"), QStringLiteral("\"%1\" lies outside the years 1 to 3000.")},
        // Remarks that change nothing about what comes in.
        {QStringLiteral("NoteUnknownZone"), QStringLiteral("The time zone \"%1\" is not known; its times are read as local times.")},
        {QStringLiteral("NotePhotoTooLarge"), QStringLiteral("The photo of \"%1\" is larger than %2 KB and is left out.")},
        {QStringLiteral("NotePhotoNotEmbedded"),
         QStringLiteral("The photo of \"%1\" is only a link; links are never followed, so it is left out.")},
        {QStringLiteral("NotePhotoFormat"), QStringLiteral("The photo of \"%1\" is neither JPEG nor PNG and is left out.")},
    };
    return texts;
}

namespace {

// One pass, so that a %2 inside an argument (a title may hold one) stays as it is.
QString Filled(const QString& text, const QStringList& args)
{
    QString result;
    result.reserve(text.size());
    // Only a % followed by one digit is a placeholder, so %1 to %9 are the only ones recognised.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'%' && i + 1 < text.size() && text.at(i + 1).isDigit()) {
            const int n = text.at(i + 1).digitValue();
            // %0, or a number beyond the arguments, is copied as written: "%3" with two arguments
            // stays "%3".
            if (n >= 1 && n <= args.size()) {
                result += args.at(n - 1);
                ++i;
                continue;
            }
        }
        result += c;
    }
    return result;
}

}  // namespace

QString EnglishText(const Notice& notice)
{
    // A lookup that returns the English template unchanged.
    return TextOf(notice, [](const QString&, const QString& english) { return english; });
}

QString TextOf(const Notice& notice, const std::function<QString(const QString& key, const QString& english)>& lookup)
{
    // The table turned into a hash once, on the first call; a key listed twice would keep its last
    // template.
    static const QHash<QString, QString> byKey = [] {
        QHash<QString, QString> map;
        for (const auto& [key, text] : NoticeTexts())
            map.insert(key, text);
        return map;
    }();
    // An unknown key falls back to the key itself as its template, so some text still shows.
    const QString text = Filled(lookup(notice.key, byKey.value(notice.key, notice.key)), notice.args);
    if (notice.line > 0) {
        const QString format = QStringLiteral("FormatLine");
        // The inner text goes in as an argument after it is filled, so any % in a title is not
        // read a second time; the line number is the first argument.
        return Filled(lookup(format, byKey.value(format)), {QString::number(notice.line), text});
    }
    return text;
}

}  // namespace Formats
