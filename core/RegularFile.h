#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The whole content of a regular file of at most maxBytes, or nothing: a path that names no
// regular file (a device, a FIFO, a socket, a folder), is missing or unreadable, or a file that
// is larger. The kind is checked before the file is opened, and the file is opened without
// waiting, so a FIFO or a device is never read and nothing blocks on one; a path that changes
// its kind in between is caught on the opened file.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes);
