/*
 * Replaces a file atomically. write creates a unique temporary file beside the target with
 * mkostemp and gives it the old file's permission bits, or the umask default. It then writes
 * everything, calls fsync, closes the file and renames it over the target. Every failure removes
 * the temporary file and throws through fail. A test seam can make any one step fail with a chosen
 * errno.
 */
#include "platform/FileReplace.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace FileReplace {
namespace {

std::optional<Failure> injected;

// True when the test seam makes this step fail; errno is then its error.
bool failsHere(Step step)
{
    if (!injected || injected->step != step)
        return false;
    errno = injected->error;
    return true;
}

[[noreturn]] void fail(const QString& path, int error)
{
    throw std::runtime_error("Cannot write the file " + path.toStdString() + ": " + std::strerror(error));
}

bool writeAll(int fd, const QByteArray& contents)
{
    const char* data = contents.constData();
    qsizetype left = contents.size();
    while (left > 0) {
        if (failsHere(Step::Write))
            return false;
        // A write may be partial, so the loop advances by what was written; EINTR retries the same
        // chunk.
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// The file a link names, else the path itself.
QString targetOf(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QString target = info.symLinkTarget();
        if (!target.isEmpty())
            return target;
    }
    return path;
}

}  // namespace

void write(const QString& path, const QByteArray& contents)
{
    const QString target = targetOf(path);
    const QByteArray nativeTarget = QFile::encodeName(target);
    // The temporary file sits in the target's own folder, so the final rename stays within one
    // file system; notes.ini, for example, gets notes.ini.XXXXXX, whose six X's mkostemp fills in.
    QByteArray temporary = nativeTarget + ".XXXXXX";

    struct stat existing = {};
    const bool exists = ::stat(nativeTarget.constData(), &existing) == 0;

    const int fd = failsHere(Step::Create) ? -1 : ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        fail(path, errno);
    // mkostemp makes the file private; the new one keeps the old one's permissions, or those
    // a newly created file would get.
    if (exists) {
        ::fchmod(fd, existing.st_mode & 07777);
    } else {
        // The umask can be read only by setting it, so it is set to 0 and put straight back.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    auto abandon = [&](int error) {
        ::unlink(temporary.constData());
        fail(path, error);
    };
    if (!writeAll(fd, contents) || failsHere(Step::Flush) || ::fsync(fd) != 0) {
        // errno is saved before close, which could overwrite it.
        const int error = errno;
        ::close(fd);
        abandon(error);
    }
    const bool closed = ::close(fd) == 0;
    if (failsHere(Step::Close) || !closed)
        abandon(errno);
    if (failsHere(Step::Rename) || ::rename(temporary.constData(), nativeTarget.constData()) != 0)
        abandon(errno);
}

void setFailureForTests(std::optional<Failure> failure)
{
    injected = failure;
}

}  // namespace FileReplace
