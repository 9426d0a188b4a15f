#include "formats/ReadAs.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>

namespace Formats {
namespace {

QJsonValue Optional(const std::optional<double>& value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

std::optional<double> Optional(const QJsonValue& value)
{
    return value.isDouble() ? std::optional<double>(value.toDouble()) : std::nullopt;
}

std::optional<QJsonObject> Object(QByteArrayView text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toByteArray());
    return document.isObject() ? std::optional<QJsonObject>(document.object()) : std::nullopt;
}

}  // namespace

QByteArray PhotoDigest(const QByteArray& photo)
{
    return photo.isEmpty() ? QByteArray() : QCryptographicHash::hash(photo, QCryptographicHash::Sha256).toHex();
}

QByteArray EncodeReadAs(const ToDoRow& row)
{
    const QJsonObject object{
        {QStringLiteral("MesType"), row.mesType},     {QStringLiteral("FirstDT"), Optional(row.firstDT)},
        {QStringLiteral("ShowDT"), row.showDT},       {QStringLiteral("Title"), row.title},
        {QStringLiteral("Comment"), row.comment},     {QStringLiteral("PeriodInt"), row.periodInt},
        {QStringLiteral("PeriodType"), row.periodType}, {QStringLiteral("ElapseInt"), row.elapseInt},
        {QStringLiteral("ElapseType"), row.elapseType},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<ToDoRow> DecodeToDoReadAs(QByteArrayView text)
{
    const auto object = Object(text);
    if (!object)
        return std::nullopt;
    const QJsonObject& o = *object;
    ToDoRow row;
    row.mesType = o.value(QStringLiteral("MesType")).toInteger();
    row.firstDT = Optional(o.value(QStringLiteral("FirstDT")));
    row.showDT = o.value(QStringLiteral("ShowDT")).toDouble();
    row.title = o.value(QStringLiteral("Title")).toString();
    row.comment = o.value(QStringLiteral("Comment")).toString();
    row.periodInt = o.value(QStringLiteral("PeriodInt")).toInt();
    row.periodType = o.value(QStringLiteral("PeriodType")).toInt();
    row.elapseInt = o.value(QStringLiteral("ElapseInt")).toInt();
    row.elapseType = o.value(QStringLiteral("ElapseType")).toInt();
    return row;
}

QByteArray EncodeReadAs(const ContactRow& row)
{
    const QJsonObject object{
        {QStringLiteral("LastName"), row.lastName},     {QStringLiteral("FirstName"), row.firstName},
        {QStringLiteral("Birthday"), Optional(row.birthday)}, {QStringLiteral("HomePhone"), row.homePhone},
        {QStringLiteral("JobPhone"), row.jobPhone},     {QStringLiteral("MobilePhone"), row.mobilePhone},
        {QStringLiteral("Address"), row.address},       {QStringLiteral("Mail"), row.mail},
        {QStringLiteral("ICQ"), row.icq},               {QStringLiteral("Web_site"), row.webSite},
        {QStringLiteral("Comment"), row.comment},       {QStringLiteral("Group"), row.group},
        {QStringLiteral("Photo"), QString::fromLatin1(PhotoDigest(row.photo))},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<ContactRow> DecodeContactReadAs(QByteArrayView text)
{
    const auto object = Object(text);
    if (!object)
        return std::nullopt;
    const QJsonObject& o = *object;
    ContactRow row;
    row.lastName = o.value(QStringLiteral("LastName")).toString();
    row.firstName = o.value(QStringLiteral("FirstName")).toString();
    row.birthday = Optional(o.value(QStringLiteral("Birthday")));
    row.homePhone = o.value(QStringLiteral("HomePhone")).toString();
    row.jobPhone = o.value(QStringLiteral("JobPhone")).toString();
    row.mobilePhone = o.value(QStringLiteral("MobilePhone")).toString();
    row.address = o.value(QStringLiteral("Address")).toString();
    row.mail = o.value(QStringLiteral("Mail")).toString();
    row.icq = o.value(QStringLiteral("ICQ")).toString();
    row.webSite = o.value(QStringLiteral("Web_site")).toString();
    row.comment = o.value(QStringLiteral("Comment")).toString();
    row.group = o.value(QStringLiteral("Group")).toInt(4);
    row.photo = o.value(QStringLiteral("Photo")).toString().toLatin1();
    return row;
}

}  // namespace Formats
