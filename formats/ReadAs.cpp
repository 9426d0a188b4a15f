#include "formats/ReadAs.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>

namespace Formats {
namespace {

// The first byte of an encoding: what follows, in Qt's stream format of that version.
constexpr quint8 ToDoForm = 1;
constexpr quint8 ContactForm = 2;
constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_0;

QDataStream& operator<<(QDataStream& out, const std::optional<double>& value)
{
    return out << value.has_value() << value.value_or(0.0);
}

QDataStream& operator>>(QDataStream& in, std::optional<double>& value)
{
    bool present = false;
    double number = 0.0;
    in >> present >> number;
    value = present ? std::optional<double>(number) : std::nullopt;
    return in;
}

template <typename Write>
QByteArray Encoded(quint8 form, Write write)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(StreamVersion);
    out << form;
    write(out);
    return bytes;
}

template <typename Row, typename Read>
std::optional<Row> Decoded(QByteArrayView text, quint8 form, Read read)
{
    const QByteArray bytes = text.toByteArray();
    QDataStream in(bytes);
    in.setVersion(StreamVersion);
    quint8 given = 0;
    in >> given;
    if (given != form)
        return std::nullopt;
    Row row;
    read(in, row);
    return in.status() == QDataStream::Ok ? std::optional<Row>(row) : std::nullopt;
}

}  // namespace

QByteArray PhotoDigest(const QByteArray& photo)
{
    return photo.isEmpty() ? QByteArray() : QCryptographicHash::hash(photo, QCryptographicHash::Sha256).toHex();
}

QByteArray EncodeReadAs(const ToDoRow& row)
{
    return Encoded(ToDoForm, [&](QDataStream& out) {
        out << row.mesType << row.firstDT << row.showDT << row.title << row.comment << row.periodInt << row.periodType
            << row.elapseInt << row.elapseType;
    });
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
    return Encoded(ContactForm, [&](QDataStream& out) {
        out << row.lastName << row.firstName << row.birthday << row.homePhone << row.jobPhone << row.mobilePhone
            << row.address << row.mail << row.icq << row.webSite << row.comment << row.group << PhotoDigest(row.photo);
    });
}

std::optional<ContactRow> DecodeContactReadAs(QByteArrayView text)
{
    return Decoded<ContactRow>(text, ContactForm, [](QDataStream& in, ContactRow& row) {
        in >> row.lastName >> row.firstName >> row.birthday >> row.homePhone >> row.jobPhone >> row.mobilePhone
            >> row.address >> row.mail >> row.icq >> row.webSite >> row.comment >> row.group >> row.photo;
    });
}

}  // namespace Formats
