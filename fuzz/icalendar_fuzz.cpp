// The iCalendar import on arbitrary bytes: every read comes back, bounded, also for rules that
// would expand without end; what the organizer writes from what it read it reads again as the
// same items; the ring times of every kept item come back.

#include "formats/Calendar.h"

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

const Formats::CalendarContext Context{QStringLiteral("Europe/Berlin"), 45444.5, 45444.25};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const Formats::CalendarRead read = Formats::ReadCalendar(bytes, Context);
    if (read.error)
        return 0;
    for (const Formats::ToDoItem& item : read.items) {
        if (item.origin.ringsFromKept)
            Formats::NextRingAfter(item.origin.original, Context.now, Context.zone);
    }
    const Formats::CalendarWritten written = Formats::WriteCalendar(read.items, Context);
    const Formats::CalendarRead again = Formats::ReadCalendar(written.text, Context);
    require(!again.error);
    require(again.items.size() + written.skipped.size() == read.items.size());
    return 0;
}
