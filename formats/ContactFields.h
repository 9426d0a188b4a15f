#pragma once

#include "formats/Contacts.h"

#include <QString>

#include <vector>

// What reading a card and writing a contact share: which property each field comes from, and
// the group's words.
namespace Formats {

// Which property each field was read from, so that a change here lands where it came from.
struct Sources {
    int names = -1;
    int fullName = -1;
    int birthday = -1;
    int homePhone = -1;
    int jobPhone = -1;
    int mobilePhone = -1;
    int address = -1;
    int mail = -1;
    int icq = -1;
    int webSite = -1;
    int comment = -1;
    int categories = -1;
    int photo = -1;
};

struct MappedCard {
    ContactRow row;
    Sources sources;
};

// The row of a card and where each field came from; notes say what was left out (a picture).
MappedCard MapCard(const VCard& card, const QString& name, std::vector<Notice>& notes);

// The group a category names, in the words of common address books; 0 for none.
qint32 GroupOf(const QString& category);
// The category the organizer writes for a group; empty for "not assigned".
QString GroupName(qint32 group);

}  // namespace Formats
