#pragma once

#include "sync/DavClient.h"

#include <QString>

// The UID of the item an iCalendar or vCard text carries: the one of its first component other
// than VCALENDAR and VTIMEZONE (or of the VCARD), never one of a nested alarm. Empty when none.
QString componentUid(const QString& text);

// The name under which a new item is stored in its collection: the same UID always gives the
// same name, so an upload repeated after a lost answer meets its own first copy.
QString itemFileName(const QString& uid, CollectionKind kind);
