#pragma once

#include <QString>

#include <optional>
#include <vector>

// What an item imported from a calendar file that rings by alarms of its own is, and its own
// time: the start of an appointment, the day of an all-day event, the due time of a to-do.
struct KeptItemTime {
    enum Kind : int { Appointment = 1, AllDay = 2, ToDo = 3 };
    Kind kind = Appointment;
    double time = 0.0;
};

// One announcement carried into a reminder window.
struct TTaskParams {
    qint32 TDID = 0;
    QString Title;
    QString Comment;
    // The due time shown (a holiday's own date); the base of a postponement. Of an imported
    // item's alarm, the ring.
    double TaskTime = 0.0;
    // Of an imported item's alarm: the item's own time, shown instead of the ring, which comes
    // before it.
    std::optional<KeptItemTime> Item = std::nullopt;
};

// What a scan announces: the window's content and caption; for a series caught up at start-up,
// how many of its occurrences passed since which time; the key of the record that keeps the
// announcement until it is answered.
struct Announcement {
    TTaskParams task;
    QString caption;
    int missed = 0;
    double missedSince = 0.0;
    qint64 reminderId = 0;
    // Announced by the start-up scan, after a time the program was not running.
    bool atStartup = false;
};
using Announcements = std::vector<Announcement>;

// The answer of a reminder window: done, or a postponement by count units of the period-type
// code, counted from the time the window showed, or until a given time; and the announcement's
// record it ends.
struct TaskAnswer {
    qint32 TDID = 0;
    bool postpone = false;
    quint8 count = 0;
    quint8 code = 0;
    double baseTime = 0.0;
    qint64 reminderId = 0;
    // When set, the time the postponement lasts until, instead of count units.
    double until = 0.0;
};
