// SPDX-License-Identifier: MIT
#include "designs/DesignLibrary.h"

#include "core/AtomicFile.h"
#include "core/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace DesignLibrary {

namespace {

QString dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

// The base of a design's file name. "/" would name a folder, ":" is the separator of old Mac
// paths and still refused by some file systems, NUL ends a path in every system call. A base
// of nothing but dots would make a hidden file ("..quillo") that file managers do not show.
QString fileBase(const QString &name)
{
    QString base = name;
    base.replace(u'/', u'-');
    base.replace(u':', u'-');
    base.replace(QChar(u'\0'), u'-');
    if (base.isEmpty())
        return QStringLiteral("Untitled");
    if (std::all_of(base.cbegin(), base.cend(), [](QChar c) { return c == u'.'; }))
        base.fill(u'-');
    return base;
}

// True when `path` lies in the "files" folder of a freedesktop.org Trash: the home Trash
// ("<data home>/Trash/files") or a volume's (".Trash/<uid>/files", ".Trash-<uid>/files").
bool isInTrash(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isAbsolute() || !info.exists())
        return false;
    QDir files = info.absoluteDir();
    if (files.dirName() != QStringLiteral("files") || !files.cdUp())
        return false;
    const QString trash = files.dirName();
    if (trash == QStringLiteral("Trash") || trash.startsWith(QStringLiteral(".Trash-")))
        return true;
    return files.cdUp() && files.dirName() == QStringLiteral(".Trash");
}

} // namespace

QString folder()
{
    const QString path = dataFolder() + QStringLiteral("/Quillo/Designs");
    QDir().mkpath(path);
    return path;
}

QString url(const QString &name)
{
    return folder() + u'/' + fileBase(name) + u'.' + fileExtension;
}

QStringList names()
{
    const QDir dir(folder());
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    QStringList result;
    for (const QFileInfo &entry : entries) {
        if (entry.suffix() != fileExtension)
            continue;
        const Result<SavedDesign> design = read(entry.filePath());
        if (design)
            result.append(design->name);
    }
    std::stable_sort(result.begin(), result.end(), [](const QString &a, const QString &b) {
        return Text::localizedStandardCompare(a, b) < 0;
    });
    return result;
}

Result<SavedDesign> read(const QString &path)
{
    return SavedDesign::read(path);
}

Result<SavedDesign> load(const QString &name)
{
    return read(url(name));
}

Result<QString> save(const SavedDesign &design)
{
    const QString path = url(design.name);
    const Result<std::monostate> written = write(design, path);
    if (!written)
        return written.error();
    return path;
}

Result<std::monostate> write(const SavedDesign &design, const QString &path)
{
    return design.write(path);
}

void remove(const QString &name)
{
    moveToTrash(url(name));
}

void moveToTrash(const QString &path)
{
    if (!QFileInfo::exists(path))
        return;
    // Qt 6.4 puts the home Trash below the data folder, and when it cannot make the Trash
    // there (the data folder missing or read-only, a file named "Trash" in its place) it
    // "trashes" into "files" and "info" below the working directory instead. So the Trash
    // is used only where Qt can make it, and the place it reports is checked afterwards.
    QDir().mkpath(dataFolder());
    const QFileInfo homeTrash(dataFolder() + QStringLiteral("/Trash"));
    const bool trashUsable = homeTrash.exists() ? homeTrash.isDir() && homeTrash.isWritable()
                                                : QFileInfo(dataFolder()).isWritable();
    QString trashed;
    if (trashUsable && QFile::moveToTrash(path, &trashed)) {
        if (isInTrash(trashed))
            return;
        // Moved, but not into a Trash: the user asked for the design to go, so it goes,
        // together with the note Qt wrote beside it.
        if (!trashed.isEmpty() && !QFileInfo::exists(path)) {
            const QFileInfo misplaced(trashed);
            QFile::remove(misplaced.absoluteFilePath());
            QFile::remove(misplaced.absoluteDir().absoluteFilePath(
                QStringLiteral("../info/") + misplaced.fileName() + QStringLiteral(".trashinfo")));
        }
    }
    QFile::remove(path);
}

} // namespace DesignLibrary
