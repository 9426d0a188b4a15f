#pragma once

#include "formats/IcalSupport.h"

#include <QHash>
#include <QSet>

#include <limits>
#include <optional>
#include <vector>

// The occurrences of a repeating event or to-do as libical's recurrence iterator expands its
// rules, with its extra dates, its excluded dates and its changed occurrences, in the order of
// their original times. Bounded: a walk takes at most MaxRecurrenceSteps steps, and a rule so
// fine that libical would search without end is not expanded at all.
namespace Formats {

struct Occurrence {
    double start = 0.0;  // day numbers of the user's wall clock
    double end = 0.0;    // the end of an event, the due time of a to-do; start when it has none
    icalcomponent* component = nullptr;  // the item itself or the component that changes this occurrence
};

class Occurrences {
public:
    // master: a VEVENT or VTODO; changed: the components of the same UID with a RECURRENCE-ID.
    Occurrences(icalcomponent* master, const std::vector<icalcomponent*>& changed, Ical::Zones& zones, qint64 line);
    ~Occurrences();
    Occurrences(const Occurrences&) = delete;
    Occurrences& operator=(const Occurrences&) = delete;

    // The item has a time to start from.
    bool valid() const { return base_.has_value(); }
    bool repeats() const { return !rules_.empty() || !extraDates_.empty(); }
    // From the start of an occurrence of the item itself to its end (days).
    double length() const { return length_; }
    // Goes ahead to about `from`: the occurrences that follow start at `from` or a little before.
    void skipTo(double from);
    std::optional<Occurrence> next();
    // The walk stopped before the rules ran out: too many steps, or a rule too fine to follow.
    bool gaveUp() const { return gaveUp_; }

private:
    struct Rule {
        icalrecurrencetype rule;
        icalrecur_iterator* iterator = nullptr;
        std::optional<double> pending;
        bool started = false;
    };
    void start(Rule& rule);
    void advance(Rule& rule);
    std::optional<double> ruleTime(icaltimetype time) const;

    Ical::Zones& zones_;
    qint64 line_;
    icalcomponent* master_;
    icalproperty* baseProperty_ = nullptr;
    icaltimetype baseTime_{};
    std::optional<double> base_;
    double length_ = 0.0;
    bool baseDone_ = false;
    std::vector<Rule> rules_;
    std::vector<double> extraDates_;
    std::size_t nextExtra_ = 0;
    QHash<qint64, icalcomponent*> changed_;
    QSet<qint64> excluded_;
    // The key of the occurrence last given; a rule started later goes past it.
    qint64 passed_ = std::numeric_limits<qint64>::min();
    int steps_ = 0;
    bool gaveUp_ = false;
};

// Seconds of a day number, the key by which occurrences are matched.
qint64 SecondsOf(double dayNumber);

}  // namespace Formats
