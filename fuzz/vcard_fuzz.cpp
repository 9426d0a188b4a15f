// The vCard reader on arbitrary bytes: every read comes back, bounded; what the organizer writes
// from what it read, as 4.0 and as 3.0, it reads again as the same number of contacts.

#include "formats/Contacts.h"

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const Formats::ContactsRead read = Formats::ReadContacts(bytes);
    if (read.error)
        return 0;
    for (const Formats::VCardVersion version : {Formats::VCardVersion::V40, Formats::VCardVersion::V30}) {
        const Formats::ContactsWritten written =
            Formats::WriteContacts(read.items, version, QStringLiteral("Europe/Berlin"), 45444.5);
        const Formats::ContactsRead again = Formats::ReadContacts(written.text);
        require(!again.error || read.items.empty());
        require(again.items.size() == read.items.size());
    }
    return 0;
}
