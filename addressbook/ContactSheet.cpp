/*
 * Turns a ContactRecord into the two fixed-length row tables of a ContactSheet. BuildContactSheet
 * walks the fields in display order and hands each nonblank one to SheetWriter. The writer fills
 * the upper table until UpperRows rows are used, then continues from the first row of the lower
 * one. The birthday gets its long form plus shorter fallbacks. The comment is split into memo
 * lines and marked to span the rest of its table.
 */
#include "addressbook/ContactSheet.h"

#include "addressbook/ContactRecord.h"
#include "core/Codes.h"
#include "platform/LocaleFormats.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace {

bool isBlank(const QString& text)
{
    // Every character at or below U+0020 counts as blank, and an empty string is blank because
    // all_of holds over no characters.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= u' '; });
}

// Fills the upper table, then the lower one once six rows are used.
class SheetWriter {
public:
    explicit SheetWriter(ContactSheet& sheet) : sheet_(sheet) {}

    void field(const QString& label, const QString& value) { field(label, value, {}); }
    void field(const QString& label, const QString& value, const QStringList& shorter)
    {
        // One row per field, then a check whether the upper table is now full.
        put({label, value, shorter});
        endField();
    }
    // The rest of the table is the field's.
    void rest(const QString& label, const QString& value)
    {
        put({label, value, {}, true});
        // Moving the position to the table's end marks it full, so a later put writes nothing
        // there. In the upper table, endField then moves on to the lower one.
        row_ = table().size();
        endField();
    }

private:
    QList<ContactSheet::Row>& table() { return upper_ ? sheet_.upper : sheet_.lower; }
    // A row below the end of the table is dropped.
    void put(const ContactSheet::Row& row)
    {
        // A position past the table's end writes nothing but still advances.
        if (row_ < table().size())
            table()[row_] = row;
        ++row_;
    }
    void endField()
    {
        // The switch happens once, from upper to lower. With every field filled, the mobile phone
        // is the sixth row, so row_ reaches 6 and the address starts at lower row 0. The mail, ICQ
        // and web site follow, and the comment spans from lower row 4 on.
        if (upper_ && row_ >= ContactSheet::UpperRows) {
            upper_ = false;
            row_ = 0;
        }
    }

    ContactSheet& sheet_;
    bool upper_ = true;
    qsizetype row_ = 0;
};

// The long date format without the day's name: "d MMMM yyyy" of "dddd, d MMMM yyyy".
QString withoutDayName(const QString& format)
{
    // The first alternative removes a leading "dddd" and the separators after it; the second
    // removes "dddd" with the separators before it. For example, "dddd, d MMMM yyyy" becomes "d
    // MMMM yyyy". Letters and the apostrophe stop the match, so quoted text stays.
    static const QRegularExpression dayName(QStringLiteral("^dddd[^A-Za-z']*|[^A-Za-z']*dddd"));
    return QString(format).remove(dayName);
}

}  // namespace

QStringList CommentLines(const QString& comment)
{
    // CR LF, CR alone and LF alone each count as one break, with "\r\n" tried first so it does not
    // split twice.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = comment.split(lineBreak);
    // For example, "a\nb\n" splits into "a", "b" and "" and loses the last empty part. "a\n\n"
    // keeps one empty line, and an empty comment gives no lines at all.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

ContactSheet BuildContactSheet(const ContactRecord& contact, const std::function<QString(const QString&)>& label)
{
    ContactSheet sheet;
    SheetWriter writer(sheet);
    // The label is looked up only for a field that will be shown.
    const auto text = [&](const char* key, const QString& value) {
        if (!isBlank(value))
            writer.field(label(QString::fromLatin1(key)), value);
    };
    text("FirstNname", contact.firstName);
    text("LastName", contact.lastName);
    // A birthday stored with the year BirthdayWithoutYear shows day and month names only and
    // offers no shorter form.
    if (contact.birthday && contact.birthday->year() == BirthdayWithoutYear) {
        // A birthday without a year shows none.
        writer.field(label(QStringLiteral("Birthday")),
                     QLocale().toString(*contact.birthday, LocaleFormats::dayAndMonthNameFormat()));
    } else if (contact.birthday) {
        const QLocale locale;
        const QString longFormat = LocaleFormats::longDateFormat();
        // The shorter forms are tried in this order: the long format without the day's name, then
        // the short date.
        writer.field(label(QStringLiteral("Birthday")), locale.toString(*contact.birthday, longFormat),
                     {locale.toString(*contact.birthday, withoutDayName(longFormat)),
                      locale.toString(*contact.birthday, LocaleFormats::shortDateFormat())});
    }
    text("HomePhone", contact.homePhone);
    text("JobPhone", contact.jobPhone);
    text("MobilePhone", contact.mobilePhone);
    text("Address", contact.address);
    text("Mail", contact.mail);
    text("ICQ", contact.icq);
    text("WebSite", contact.webSite);
    if (!isBlank(contact.comment))
        writer.rest(label(QStringLiteral("Comment")), CommentLines(contact.comment).join(u'\n'));
    return sheet;
}
