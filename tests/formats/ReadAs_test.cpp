/*
 * Checks that EncodeReadAs writes to-do and contact rows byte for byte as QDataStream does, after
 * a leading form byte. It also checks that the decoders give the rows back, with a contact's photo
 * replaced by its PhotoDigest.
 */
#include "formats/ReadAs.h"

#include "core/Codes.h"

#include <QDataStream>
#include <QIODevice>

#include <gtest/gtest.h>

using namespace Formats;

namespace {

// Stores an optional as a presence flag and then a double, 0.0 when empty; the expected bytes are
// built with this layout.
QDataStream& operator<<(QDataStream& out, const std::optional<double>& value)
{
    return out << value.has_value() << value.value_or(0.0);
}

// What Qt's own stream writes for the same fields: rows kept by earlier builds were written so,
// and every row is read back so.
template <typename Write>
QByteArray Streamed(quint8 form, Write write)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Fixing the stream version keeps the expected bytes from following the running Qt's default.
    out.setVersion(QDataStream::Qt_6_0);
    out << form;
    write(out);
    return bytes;
}

}  // namespace

TEST(ReadAs, ToDoRowsAreWrittenAsQtsStreamWritesThemAndReadBack)
{
    // The rows are a default row, a plain task, and one with no first time, a negative show time,
    // non-BMP text and a 4000-character comment.
    const std::vector<ToDoRow> rows = {
        {},
        {0, mtTask, 45000.375, 45000.5, QStringLiteral("Call back"), QStringLiteral(""), 1, ptWeeks, 2, ptHours},
        {0, mtPlan + mtCameDue, std::nullopt, -693594.25, QStringLiteral("Ärzte 医者 \U0001F600"),
         QString(4000, QChar(u'x')), -1, 0, 16, 0},
    };
    for (const ToDoRow& row : rows) {
        const QByteArray expected = Streamed(1, [&](QDataStream& out) {
            out << row.mesType << row.firstDT << row.showDT << row.title << row.comment << row.periodInt << row.periodType
                << row.elapseInt << row.elapseType;
        });
        const QByteArray encoded = EncodeReadAs(row);
        // Compared as hex so that a failure shows readable bytes.
        EXPECT_EQ(encoded.toHex(), expected.toHex()) << row.title.toStdString();
        const std::optional<ToDoRow> decoded = DecodeToDoReadAs(encoded);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(*decoded, row);
        // QDataStream writes a null QString differently from an empty one, so a null title must
        // stay null and an empty one empty.
        EXPECT_EQ(decoded->title.isNull(), row.title.isNull());
    }
}

TEST(ReadAs, ContactRowsAreWrittenAsQtsStreamWritesThemWithThePhotosDigest)
{
    ContactRow full;
    full.lastName = QStringLiteral("Müller");
    full.firstName = QStringLiteral("Anna");
    full.birthday = 30000.0;
    full.mobilePhone = QStringLiteral("+49 170 1234567");
    full.address = QStringLiteral("Hauptstraße 1\n12345 Stadt");
    full.comment = QStringLiteral("");
    full.group = 3;
    full.photo = QByteArray("\x89PNG\r\n\x1a\n", 8);
    for (const ContactRow& row : {ContactRow{}, full}) {
        const QByteArray expected = Streamed(2, [&](QDataStream& out) {
            out << row.lastName << row.firstName << row.birthday << row.homePhone << row.jobPhone << row.mobilePhone
                << row.address << row.mail << row.icq << row.webSite << row.comment << row.group << PhotoDigest(row.photo);
        });
        const QByteArray encoded = EncodeReadAs(row);
        EXPECT_EQ(encoded.toHex(), expected.toHex()) << row.lastName.toStdString();
        const std::optional<ContactRow> decoded = DecodeContactReadAs(encoded);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->photo, PhotoDigest(row.photo));
        // The decoded row carries the digest, not the picture, so the expected row takes the
        // digest too.
        ContactRow expectedRow = row;
        expectedRow.photo = PhotoDigest(row.photo);
        EXPECT_EQ(*decoded, expectedRow);
    }
}
