#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Replaces a file's contents as a whole: the new contents go to a file beside it, which takes
// the old one's place only after every write, the flush to the disk and the close have
// succeeded. Whatever fails (a full disk, no write permission), the old file stays as it was
// and no half-written file is left. A link is followed: the file it names is replaced.
namespace FileReplace {

// Throws std::runtime_error naming the file and the system's reason ("No space left on device").
void write(const QString& path, const QByteArray& contents);

// Test seam: the step that fails next and with which error number, as a full disk or a
// failing device would make it fail; nullopt for the real behaviour.
enum class Step { Create, Write, Flush, Close, Rename };
struct Failure {
    Step step;
    int error;
};
void setFailureForTests(std::optional<Failure> failure);

}  // namespace FileReplace
