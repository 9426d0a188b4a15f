#pragma once

#include "formats/Limits.h"
#include "formats/Notice.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

// A first pass over an iCalendar file that libical cannot give: where each component begins and
// ends (its line and bytes), what it is called, which zones it names, whether the file is text
// in UTF-8, complete and within the limits. libical then reads each component.
namespace Formats {

struct ScannedComponent {
    QByteArray type;  // VEVENT, VTODO, VJOURNAL, ... in capitals
    QString uid;
    bool changesOccurrence = false;  // carries a RECURRENCE-ID
    QString summary;
    qint64 line = 0;
    qsizetype begin = 0;
    qsizetype end = 0;
    int calendar = 0;  // the VCALENDAR of the file it stands in
    QList<QByteArray> tzids;
};

struct ScannedZone {
    QByteArray tzid;
    int calendar = 0;
    qsizetype begin = 0;
    qsizetype end = 0;
};

struct CalendarScan {
    std::optional<Notice> error;
    bool cancelled = false;
    // Each VCALENDAR's own property lines as written (VERSION, PRODID, ...).
    std::vector<QByteArray> headers;
    std::vector<ScannedZone> zones;
    std::vector<ScannedComponent> components;
    std::vector<Notice> notes;
};

CalendarScan ScanCalendar(QByteArrayView data, const Progress& progress = {});

}  // namespace Formats
