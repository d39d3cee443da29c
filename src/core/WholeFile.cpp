// SPDX-License-Identifier: MIT
#include "core/WholeFile.h"

#include <QFile>

#include <algorithm>

std::optional<QByteArray> readWholeFile(const QString &path, qint64 limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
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
