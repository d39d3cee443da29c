// SPDX-License-Identifier: MIT
#include "core/WholeFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

std::optional<QByteArray> readOpened(QFile &file, qint64 limit)
{
    const qint64 announced = file.isSequential() ? 0 : file.size();
    if (announced > limit)
        return std::nullopt;

    // Read in pieces rather than with readAll(): a regular file fills the buffer reserved
    // for its announced size (plus the byte that shows the end) without copying, and the
    // reads stop one byte past the limit.
    constexpr qint64 piece = 1 << 16;
    QByteArray bytes;
    bytes.reserve(qsizetype(std::min<qint64>(announced, limit) + 1));
    for (;;) {
        const qint64 room = limit - qint64(bytes.size()); // ≥ 0 here
        const qint64 spare = bytes.capacity() - bytes.size();
        const qint64 wanted = spare > 0 ? spare : piece;
        const qint64 ask = room < wanted ? room + 1 : wanted;
        const qsizetype before = bytes.size();
        bytes.resize(before + qsizetype(ask));
        const qint64 got = file.read(bytes.data() + before, ask);
        bytes.resize(before + qsizetype(std::max<qint64>(got, 0)));
        if (got < 0 || file.error() != QFileDevice::NoError)
            return std::nullopt;
        if (got == 0)
            break; // the end of the file
        if (qint64(bytes.size()) > limit)
            return std::nullopt;
    }
    return bytes;
}

} // namespace

std::optional<QByteArray> readWholeFile(const QString &path, qint64 limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return readOpened(file, limit);
}

std::optional<QByteArray> readRegularFile(const QString &path, qint64 limit)
{
    // The program's own resources (":/…", such as the bundled sample contacts) live in its
    // memory, not on disk; they are read as Qt reads them.
    if (path.startsWith(QLatin1String(":/")))
        return readWholeFile(path, limit);
#if defined(Q_OS_UNIX)
    // Opened without waiting (a named pipe would block the open until a writer came) and
    // checked through the open descriptor, so the file cannot be swapped in between.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat status{};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    return readOpened(file, limit);
#else
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    return readWholeFile(path, limit);
#endif
}
