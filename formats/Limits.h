#pragma once

#include <QtGlobal>

#include <functional>

// What a file may hold before it is refused: memory stays bounded and nothing runs without end,
// whatever a file says.
namespace Formats {

// One content line after unfolding; an embedded picture within MaxPhotoBytes fits in it.
inline constexpr qsizetype MaxLineBytes = 2 * 1024 * 1024;
// A whole file; the caller reads no more than this.
inline constexpr qsizetype MaxFileBytes = 128 * 1024 * 1024;
// Items (events, to-dos, contacts) in one file.
inline constexpr qsizetype MaxItems = 100000;
// A contact's picture after decoding.
inline constexpr qsizetype MaxPhotoBytes = 1024 * 1024;
// Steps of one walk through a recurrence rule; a rule that needs more gives no further time.
inline constexpr int MaxRecurrenceSteps = 20000;

// Told how far a long read has come (done of total, in bytes); answers false to cancel it.
using Progress = std::function<bool(qint64 done, qint64 total)>;

}  // namespace Formats
