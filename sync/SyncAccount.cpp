/*
 * Names an account's password in the secret store and turns the chosen collections into one line
 * of text and back. Each collection is written as its kind, its way of pulling and its URL, joined
 * by bars.
 */
#include "sync/SyncAccount.h"

namespace {

const QString CalendarWord = QStringLiteral("calendar");
const QString AddressBookWord = QStringLiteral("addressbook");
const QString TokenWord = QStringLiteral("token");
const QString TagWord = QStringLiteral("tag");
const QChar FieldSeparator = QLatin1Char('|');

}  // namespace

QString SyncAccount::secretKey() const
{
    return server.user + QLatin1Char('@') + server.url.host() + (server.url.port() > 0 ? QLatin1Char(':') + QString::number(server.url.port()) : QString());
}

// "calendar|token|https://host/alice/tasks/ addressbook|tag|https://host/alice/book/": encoded
// URLs hold neither blanks nor bars.
QString targetsToText(const std::vector<SyncTarget>& targets)
{
    QStringList entries;
    for (const SyncTarget& target : targets) {
        entries.append((target.kind == CollectionKind::Calendar ? CalendarWord : AddressBookWord) + FieldSeparator
                       + (target.supportsSyncToken ? TokenWord : TagWord) + FieldSeparator + target.key());
    }
    return entries.join(QLatin1Char(' '));
}

std::vector<SyncTarget> targetsFromText(const QString& text)
{
    std::vector<SyncTarget> targets;
    // Empty parts are skipped, so an empty line or doubled blanks yield no entries.
    for (const QString& entry : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList fields = entry.split(FieldSeparator);
        if (fields.size() != 3 || (fields[0] != CalendarWord && fields[0] != AddressBookWord))
            continue;
        const QUrl url(fields[2], QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
            continue;
        targets.push_back({url, fields[0] == CalendarWord ? CollectionKind::Calendar : CollectionKind::AddressBook,
                           fields[1] == TokenWord});
    }
    return targets;
}
