#include "formats/KeptOriginal.h"

namespace Formats {
namespace {

constexpr QByteArrayView Begin = "BEGIN:";

// Where the first line after the first that begins a component starts; the last line (the
// calendar's END) when none does.
qsizetype FirstComponent(QByteArrayView text)
{
    qsizetype line = text.indexOf('\n');
    qsizetype lastLine = 0;
    while (line >= 0 && line + 1 < text.size()) {
        const qsizetype start = line + 1;
        const QByteArrayView head = text.sliced(start, std::min(Begin.size(), text.size() - start));
        if (head.compare(Begin, Qt::CaseInsensitive) == 0)
            return start;
        lastLine = start;
        line = text.indexOf('\n', start);
    }
    return lastLine;
}

}  // namespace

std::optional<OriginalApart> TakeZonesOut(const QByteArray& original, const std::vector<QByteArray>& zones)
{
    if (zones.empty())
        return std::nullopt;
    // A read puts them before the first component: the first of them begins there.
    const qsizetype begin = FirstComponent(original);
    qsizetype end = begin;
    for (const QByteArray& zone : zones) {
        if (QByteArrayView(original).sliced(end).startsWith(zone))
            end += zone.size();
        else
            return std::nullopt;
    }
    OriginalApart apart;
    apart.rest.reserve(original.size() - (end - begin));
    apart.rest.append(QByteArrayView(original).first(begin)).append(QByteArrayView(original).sliced(end));
    if (FirstComponent(apart.rest) != begin)
        return std::nullopt;
    apart.zones = zones;
    return apart;
}

QByteArray PutZonesBack(QByteArrayView rest, const std::vector<QByteArray>& zones)
{
    const qsizetype at = FirstComponent(rest);
    QByteArray whole;
    qsizetype size = rest.size();
    for (const QByteArray& zone : zones)
        size += zone.size();
    whole.reserve(size);
    whole.append(rest.first(at));
    for (const QByteArray& zone : zones)
        whole.append(zone);
    whole.append(rest.sliced(at));
    return whole;
}

}  // namespace Formats
