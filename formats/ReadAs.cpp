/*
 * Stores a to-do or contact row as one form byte followed by its fields in the layout of Qt 6.0's
 * QDataStream, and reads such bytes back into a row. Encoder writes that layout straight into a
 * byte array. Decoded reads it through a real QDataStream. Each encode must write its fields in
 * exactly the order the matching decode lambda reads them. A contact's picture goes in as its
 * SHA-256 hex digest, so its decoded photo field holds that digest.
 */
#include "formats/ReadAs.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QtEndian>

#include <bit>
#include <cstring>

namespace Formats {
namespace {

// The first byte of an encoding: what follows, in Qt's stream format of that version.
constexpr quint8 ToDoForm = 1;
constexpr quint8 ContactForm = 2;
constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_0;

// Reads the presence flag and then the number; the Encoder writes 0.0 for an absent value, so both
// cases take 9 bytes and the fields after it stay aligned.
QDataStream& operator>>(QDataStream& in, std::optional<double>& value)
{
    bool present = false;
    double number = 0.0;
    in >> present >> number;
    value = present ? std::optional<double>(number) : std::nullopt;
    return in;
}

// Writes the bytes Qt's stream of that version writes, straight into the array: a file read
// gives every item one, and a stream with its device costs more than the row.
class Encoder {
public:
    explicit Encoder(quint8 form, qsizetype texts)
    {
        // The reserve is only a first size: grow resizes the array whenever a write needs more
        // room.
        bytes_.reserve(64 + 2 * texts);
        *this << form;
    }
    Encoder& operator<<(quint8 value)
    {
        *grow(1) = static_cast<char>(value);
        return *this;
    }
    Encoder& operator<<(bool value) { return *this << static_cast<quint8>(value ? 1 : 0); }
    Encoder& operator<<(qint32 value) { return bigEndian(static_cast<quint32>(value)); }
    Encoder& operator<<(qint64 value) { return bigEndian(static_cast<quint64>(value)); }
    Encoder& operator<<(double value) { return bigEndian(std::bit_cast<quint64>(value)); }
    Encoder& operator<<(const std::optional<double>& value) { return *this << value.has_value() << value.value_or(0.0); }
    // A null text or array is told apart from an empty one.
    Encoder& operator<<(const QString& text)
    {
        if (text.isNull())
            return bigEndian(NullSize);
        // The length is in bytes, two for each UTF-16 unit, followed by each unit big-endian. For
        // example, "ab" becomes 00 00 00 04 00 61 00 62.
        bigEndian(static_cast<quint32>(text.size() * 2));
        char* out = grow(text.size() * 2);
        for (const QChar c : text) {
            qToBigEndian(c.unicode(), out);
            out += 2;
        }
        return *this;
    }
    Encoder& operator<<(const QByteArray& bytes)
    {
        if (bytes.isNull())
            return bigEndian(NullSize);
        bigEndian(static_cast<quint32>(bytes.size()));
        std::memcpy(grow(bytes.size()), bytes.constData(), static_cast<std::size_t>(bytes.size()));
        return *this;
    }
    // Moves the bytes out, so the encoder is empty afterwards.
    QByteArray take() { return std::move(bytes_); }

private:
    // In Qt's stream format, a length of all ones marks a null text or array, which reads back as
    // null rather than empty.
    static constexpr quint32 NullSize = 0xFFFFFFFF;
    template <typename T>
    Encoder& bigEndian(T value)
    {
        qToBigEndian(value, grow(sizeof value));
        return *this;
    }
    // The pointer returned points into bytes_ and stays valid only until the next resize, so each
    // caller fills it before growing again.
    char* grow(qsizetype by)
    {
        const qsizetype at = bytes_.size();
        bytes_.resize(at + by);
        return bytes_.data() + at;
    }
    QByteArray bytes_;
};

template <typename Row, typename Read>
std::optional<Row> Decoded(QByteArrayView text, quint8 form, Read read)
{
    const QByteArray bytes = text.toByteArray();
    QDataStream in(bytes);
    in.setVersion(StreamVersion);
    quint8 given = 0;
    in >> given;
    // Bytes of the other form are refused. For example, a contact encoding begins with 2, so
    // DecodeToDoReadAs returns nullopt for it.
    if (given != form)
        return std::nullopt;
    Row row;
    read(in, row);
    // A text cut short leaves the stream in a status other than Ok, which gives nullopt instead of
    // a half-filled row.
    return in.status() == QDataStream::Ok ? std::optional<Row>(row) : std::nullopt;
}

}  // namespace

QByteArray PhotoDigest(const QByteArray& photo)
{
    // An empty photo gives a null array, which the Encoder writes as NullSize; any other photo
    // gives 64 hex characters.
    return photo.isEmpty() ? QByteArray() : QCryptographicHash::hash(photo, QCryptographicHash::Sha256).toHex();
}

QByteArray EncodeReadAs(const ToDoRow& row)
{
    Encoder out(ToDoForm, row.title.size() + row.comment.size());
    // This order must match the one the lambda in DecodeToDoReadAs reads.
    out << row.mesType << row.firstDT << row.showDT << row.title << row.comment << row.periodInt << row.periodType
        << row.elapseInt << row.elapseType;
    return out.take();
}

std::optional<ToDoRow> DecodeToDoReadAs(QByteArrayView text)
{
    return Decoded<ToDoRow>(text, ToDoForm, [](QDataStream& in, ToDoRow& row) {
        in >> row.mesType >> row.firstDT >> row.showDT >> row.title >> row.comment >> row.periodInt >> row.periodType
            >> row.elapseInt >> row.elapseType;
    });
}

QByteArray EncodeReadAs(const ContactRow& row)
{
    Encoder out(ContactForm, row.address.size() + row.comment.size() + 256);
    out << row.lastName << row.firstName << row.birthday << row.homePhone << row.jobPhone << row.mobilePhone
        << row.address << row.mail << row.icq << row.webSite << row.comment << row.group << PhotoDigest(row.photo);
    return out.take();
}

std::optional<ContactRow> DecodeContactReadAs(QByteArrayView text)
{
    // The photo field is filled with the digest written by EncodeReadAs, not with the picture
    // itself.
    return Decoded<ContactRow>(text, ContactForm, [](QDataStream& in, ContactRow& row) {
        in >> row.lastName >> row.firstName >> row.birthday >> row.homePhone >> row.jobPhone >> row.mobilePhone
            >> row.address >> row.mail >> row.icq >> row.webSite >> row.comment >> row.group >> row.photo;
    });
}

}  // namespace Formats
