// SPDX-License-Identifier: MIT
#include "core/AtomicFile.h"

#include <QSaveFile>

namespace AtomicFile {

bool write(const QString &path, const QByteArray &bytes, QString *errorString)
{
    QSaveFile file(path);
    const auto failed = [&] {
        if (errorString)
            *errorString = file.errorString();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return failed();
    // Flushed before the commit: Qt 6.4's QSaveFile::commit() ignores an error of its own
    // final flush (a full disk, a file size limit) and renames the cut-off file into place.
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        failed();
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return failed();
    return true;
}

} // namespace AtomicFile
