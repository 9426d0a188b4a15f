#pragma once

#include "formats/Limits.h"
#include "formats/Notice.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// vCard (RFC 6350 4.0, RFC 2426 3.0 and the 2.1 of old phones): read from any of the three,
// written as 4.0 or 3.0. Reading resolves quoted-printable values and their CHARSET, folded
// lines, groups (item1.TEL) and the parameters 2.1 writes without a name; embedded pictures are
// decoded (base64 or a data: URI). A URI is only ever kept as text: nothing is fetched and no
// file is read.
namespace Formats {

enum class VCardVersion { V21, V30, V40 };

struct VCardParameter {
    QByteArray name;     // in capitals; a 2.1 value without a name becomes TYPE (or ENCODING)
    QStringList values;  // quotes removed
    bool operator==(const VCardParameter&) const = default;
};

struct VCardProperty {
    QByteArray group;  // item1, or empty
    QByteArray name;   // in capitals
    QList<VCardParameter> parameters;
    // The value as text with its escapes (\, \; \\ \n) as written; quoted-printable and
    // charset resolved. Empty for an embedded picture, whose bytes are in data.
    QString value;
    QByteArray data;
    QByteArray mediaType;  // of data: image/jpeg, image/png, ...
    qint64 line = 0;

    // The values of a parameter, without regard to case; TYPE values split at commas.
    QStringList parameter(const char* name) const;
    bool hasType(const char* type) const;
    bool operator==(const VCardProperty&) const = default;
};

struct VCard {
    VCardVersion version = VCardVersion::V30;
    std::vector<VCardProperty> properties;  // without BEGIN, VERSION and END
    qint64 line = 0;
    QByteArray original;  // the card as written in the file

    // The first property of a name, or null.
    const VCardProperty* first(const char* name) const;
};

struct VCardsRead {
    std::optional<Notice> error;  // the file cannot be read: none of it comes in
    bool cancelled = false;
    std::vector<VCard> cards;
    std::vector<Notice> notes;
};

VCardsRead ParseVCards(QByteArrayView text, const Progress& progress = {});
// One card, folded at 75 octets, lines ended by CRLF. version V21 writes 3.0.
QByteArray WriteVCard(const VCard& card, VCardVersion version);

// Values of TEXT properties: escapes resolved, structured values split at unescaped
// semicolons, lists at unescaped commas.
QString VCardText(const QString& value);
QStringList VCardComponents(const QString& value);
QStringList VCardList(const QString& value);
QString VCardEscape(const QString& text);
// Components joined by semicolons, each escaped.
QString VCardStructured(const QStringList& components);
// The media type of a picture by its first bytes (image/jpeg, image/png, image/gif); empty for
// anything else.
QByteArray VCardMediaType(const QByteArray& data);

}  // namespace Formats
