#include "formats/KeptOriginal.h"

#include <gtest/gtest.h>

using namespace Formats;

namespace {

const QByteArray Berlin = "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:STANDARD\r\nDTSTART:19701025T030000\r\n"
                          "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";
const QByteArray Tokyo = "begin:vtimezone\ntzid:Asia/Tokyo\nbegin:standard\ndtstart:19700101T000000\n"
                         "tzoffsetfrom:+0900\ntzoffsetto:+0900\nend:standard\nend:vtimezone\n";

// An original as a read makes it: the file's header, the zones, the components.
QByteArray Original(const QByteArray& header, const std::vector<QByteArray>& zones, const QByteArray& components)
{
    QByteArray text = "BEGIN:VCALENDAR\r\n" + header;
    for (const QByteArray& zone : zones)
        text += zone;
    return text + components + "END:VCALENDAR\r\n";
}

// Taken apart, an original holds no zone any more; put together again, it is the same bytes,
// whatever its line ends, the case of its names and the number of its zones.
TEST(KeptOriginal, AnOriginalWithoutItsZonesIsTheSameOnceTheyAreBack)
{
    const QByteArray event = "BEGIN:VEVENT\r\nUID:a\r\nDTSTART;TZID=Europe/Berlin:20240101T090000\r\nEND:VEVENT\r\n";
    const QByteArray changed = "BEGIN:VEVENT\r\nUID:a\r\nRECURRENCE-ID;TZID=Europe/Berlin:20240108T090000\r\n"
                               "END:VEVENT\r\n";
    const struct {
        QByteArray header;
        std::vector<QByteArray> zones;
        QByteArray components;
    } cases[] = {
        {"VERSION:2.0\r\nPRODID:-//Other//EN\r\n", {Berlin}, event},
        {"VERSION:2.0\r\n", {Berlin, Tokyo}, event + changed},
        {"version:2.0\nx-wr-calname:Home\n", {Tokyo}, "begin:vtodo\nuid:b\ndue;tzid=Asia/Tokyo:20240101T090000\nend:vtodo\n"},
        {"VERSION:2.0\r\nX-LONG:folded\r\n BEGIN:not a line of its own\r\n", {Berlin}, event},
    };
    for (const auto& c : cases) {
        const QByteArray original = Original(c.header, c.zones, c.components);
        const std::optional<OriginalApart> apart = TakeZonesOut(original, c.zones);
        ASSERT_TRUE(apart) << original.toStdString();
        EXPECT_EQ(apart->rest, Original(c.header, {}, c.components));
        EXPECT_EQ(apart->zones, c.zones);
        EXPECT_EQ(PutZonesBack(apart->rest, apart->zones), original);
    }
}

// Zones the original does not carry as given, or none at all: it is kept whole.
TEST(KeptOriginal, AnOriginalThatDoesNotCarryTheZonesGivenStaysWhole)
{
    const QByteArray event = "BEGIN:VEVENT\r\nUID:a\r\nEND:VEVENT\r\n";
    const QByteArray original = Original("VERSION:2.0\r\n", {Berlin, Tokyo}, event);
    EXPECT_FALSE(TakeZonesOut(original, {}));
    EXPECT_FALSE(TakeZonesOut(original, {Tokyo, Berlin}));  // not in their order
    EXPECT_FALSE(TakeZonesOut(Original("VERSION:2.0\r\n", {}, event), {Berlin}));
    // A zone that stands elsewhere than before the first component.
    EXPECT_FALSE(TakeZonesOut(Original("VERSION:2.0\r\n", {}, event + Berlin), {Berlin}));
}

}  // namespace
