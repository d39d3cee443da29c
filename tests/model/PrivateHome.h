// SPDX-License-Identifier: MIT
#pragma once

#include <QDir>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

namespace ModelTest {

// True when the test runs with a home folder of its own (as CTest runs it), not the user's
// real one. Tests that empty the designs folder and the Trash check this first, so running
// the executable by hand cannot touch the user's own designs.
inline bool hasPrivateHome()
{
    const passwd *user = getpwuid(getuid());
    if (!user || !user->pw_dir)
        return false;
    const QString realHome = QDir(QString::fromLocal8Bit(user->pw_dir)).canonicalPath();
    const QString dataHome =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir::home().canonicalPath() != realHome
           && !QDir::cleanPath(dataHome).startsWith(realHome + QLatin1Char('/'));
}

// Empties what the design tests write to: the designs folder and the Trash.
inline void clearDesignsAndTrash()
{
    const QString dataHome =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QDir(dataHome + QStringLiteral("/Quillo")).removeRecursively();
    QFileInfo trash(dataHome + QStringLiteral("/Trash"));
    if (trash.isDir())
        QDir(trash.filePath()).removeRecursively();
    else
        QFile::remove(trash.filePath());
}

} // namespace ModelTest
