/*
 * Checks contact synchronisation against a real address book that is shared with a second client
 * driven by vdirsyncer. Cards added, edited or deleted on either side must reach the other side.
 * The names helper reduces card texts to sorted uid|FN lines, so both sides can be compared as
 * plain lists.
 */
#include "sync/ComponentUid.h"
#include "tests/sync/support/QtPrinting.h"
#include "tests/sync/support/SyncFixture.h"
#include "tests/sync/support/Vdirsyncer.h"

#include <gtest/gtest.h>

namespace {

// Builds a vCard 3.0 with CRLF line endings; the name fills both FN and the family-name part of N.
QString card(const QString& uid, const QString& name, const QString& phone)
{
    return QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:%1\r\nFN:%2\r\nN:%2;;;;\r\nTEL;TYPE=CELL:%3\r\nEND:VCARD\r\n").arg(uid, name, phone);
}

// "uid|FN" of each card.
QStringList names(const QStringList& texts)
{
    QStringList lines;
    for (const QString& text : texts) {
        // The value runs from just after "FN:" to the next newline, and trimmed drops the CR: for
        // example, "FN:Anna Berg\r\n" gives "Anna Berg".
        const qsizetype at = text.indexOf(QLatin1String("FN:")) + 3;
        lines.append(componentUid(text) + QLatin1Char('|') + text.mid(at, text.indexOf(QLatin1Char('\n'), at) - at).trimmed());
    }
    // Sorted so that the order in which either side stores or lists its cards does not matter.
    lines.sort();
    return lines;
}

} // namespace

TEST(Contacts, AnAddressBookStaysInStepWithAnotherDevice)
{
    SyncFixture fixture;
    ASSERT_TRUE(fixture.ready()) << fixture.server().log().toStdString();
    ASSERT_TRUE(fixture.server().makeAddressBook(QStringLiteral("contacts"), QStringLiteral("Contacts")));
    fixture.connect(fixture.server().url());
    const SyncTarget book{fixture.server().url(QStringLiteral("/alice/contacts/")), CollectionKind::AddressBook, true};
    const QString key = book.key();
    Vdirsyncer device(book.url, Vdirsyncer::Kind::Contacts, RadicaleServer::user(), RadicaleServer::password());
    // Reads every local card of the book on each call, so it always reflects the latest
    // synchronisation.
    auto localNames = [&] {
        QStringList texts;
        for (const QString& uid : fixture.local().uids(key))
            texts.append(fixture.local().text(key, uid));
        return names(texts);
    };

    fixture.local().edit(key, QStringLiteral("anna"), card(QStringLiteral("anna"), QStringLiteral("Anna Berg"), QStringLiteral("+49 30 1234")));
    device.write(QStringLiteral("bert"), card(QStringLiteral("bert"), QStringLiteral("Bert Hahn"), QStringLiteral("+49 40 5678")));
    // The device uploads bert first, so our synchronisation sends anna and receives bert. The
    // device's next synchronisation then fetches anna.
    ASSERT_TRUE(device.sync()) << device.log().toStdString();
    SyncReport report = fixture.sync({book});
    ASSERT_TRUE(report.ok()) << report.error.detail.toStdString();
    EXPECT_EQ(report.sent, 1);
    EXPECT_EQ(report.received, 1);
    ASSERT_TRUE(device.sync()) << device.log().toStdString();
    const QStringList both{QStringLiteral("anna|Anna Berg"), QStringLiteral("bert|Bert Hahn")};
    EXPECT_EQ(localNames(), both);
    EXPECT_EQ(names(device.texts()), both);
    EXPECT_TRUE(device.texts().filter(QStringLiteral("anna")).value(0).contains(QLatin1String("+49 30 1234")));

    // Renamed on the device, a number changed here, one deleted on the device.
    device.write(QStringLiteral("bert"), card(QStringLiteral("bert"), QStringLiteral("Bert Hahn-Lund"), QStringLiteral("+49 40 5678")));
    // Each side changes a different card, so this run needs no conflict handling.
    ASSERT_TRUE(device.sync()) << device.log().toStdString();
    fixture.local().edit(key, QStringLiteral("anna"), card(QStringLiteral("anna"), QStringLiteral("Anna Berg"), QStringLiteral("+49 30 9999")));
    report = fixture.sync({book});
    ASSERT_TRUE(report.ok()) << report.error.detail.toStdString();
    ASSERT_TRUE(device.sync()) << device.log().toStdString();
    const QStringList renamed{QStringLiteral("anna|Anna Berg"), QStringLiteral("bert|Bert Hahn-Lund")};
    EXPECT_EQ(localNames(), renamed);
    EXPECT_EQ(names(device.texts()), renamed);
    EXPECT_TRUE(device.texts().filter(QStringLiteral("anna")).value(0).contains(QLatin1String("+49 30 9999")));

    // A deletion made on the device counts as one received change on our side.
    device.remove(QStringLiteral("bert"));
    ASSERT_TRUE(device.sync()) << device.log().toStdString();
    report = fixture.sync({book});
    ASSERT_TRUE(report.ok());
    EXPECT_EQ(report.received, 1);
    EXPECT_EQ(localNames(), QStringList{QStringLiteral("anna|Anna Berg")});
}
