// SPDX-License-Identifier: MIT
#include "designs/SheetLibrary.h"

#include "core/AtomicFile.h"
#include "core/Text.h"
#include "designs/DesignLibrary.h"
#include "labels/CustomSheet.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace SheetLibrary {

namespace {

// Keeps the user's own label sheets as JSON files, one per sheet id. save() and remove() both find
// the file through path(), so an id leads to the same file each time. sheets() goes the other way
// and takes the id from the content of a file, not from its name. newId() works only on the name
// and the list it is given and does not look at the folder.
QString folderPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/Quillo/Sheets");
}

} // namespace

QString folder()
{
    const QString path = folderPath();
    QDir().mkpath(path);
    return path;
}

QList<LabelTemplate> sheets()
{
    // Looking makes no folder: quillo-cli lists sheets without leaving traces.
    const QFileInfoList entries =
        QDir(folderPath()).entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::NoSort);
    QList<LabelTemplate> result;
    for (const QFileInfo &entry : entries) {
        Result<LabelTemplate> sheet = CustomSheet::read(entry.filePath());
        if (sheet)
            result.append(std::move(*sheet));
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const LabelTemplate &a, const LabelTemplate &b) {
                         // Equal titles are ordered by id, so their order does not hang on the
                         // unsorted folder listing.
                         const int order = Text::localizedStandardCompare(a.title(), b.title());
                         return order != 0 ? order < 0 : a.id < b.id;
                     });
    QSet<QString> ids;
    QList<LabelTemplate> unique;
    for (const LabelTemplate &sheet : std::as_const(result)) {
        // The list is already sorted here, so the first sheet in title order keeps a shared id.
        if (!ids.contains(sheet.id)) {
            ids.insert(sheet.id);
            unique.append(sheet);
        }
    }
    return unique;
}

QString path(const QString &id)
{
    QString base = id;
    for (QChar &c : base) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')
                           || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_' || c == u'.';
        if (!plain)
            c = u'-';
    }
    if (base.isEmpty())
        base = QStringLiteral("sheet");
    // A file with a leading dot is hidden, and the listing in sheets() does not ask for hidden
    // files, so the sheet would never show up.
    if (base.startsWith(u'.'))
        base[0] = u'-';
    return folder() + u'/' + base + QStringLiteral(".json");
}

QString newId(const QString &name, const QStringList &taken)
{
    QString slug;
    // Form KD splits an accented letter into letter and mark, and the mark is dropped without a
    // hyphen. "Étiquettes (A4)" gives "etiquettes-a4-", which the trimming below turns into
    // "etiquettes-a4".
    for (const QChar c : name.normalized(QString::NormalizationForm_KD).toLower()) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            slug.append(c);
        else if (c.category() != QChar::Mark_NonSpacing && !slug.endsWith(u'-'))
            slug.append(u'-');
    }
    while (slug.endsWith(u'-'))
        slug.chop(1);
    while (slug.startsWith(u'-'))
        slug.remove(0, 1);
    slug = slug.left(40);
    if (slug.isEmpty())
        slug = QStringLiteral("sheet");
    const QString base = QStringLiteral("custom-") + slug;
    QString id = base;
    // With "custom-a" and "custom-a-2" taken, the result is "custom-a-3".
    for (int n = 2; taken.contains(id); ++n)
        id = base + u'-' + QString::number(n);
    return id;
}

Result<QString> save(const LabelTemplate &sheet)
{
    const QString file = path(sheet.id);
    QString reason;
    if (!AtomicFile::write(file, CustomSheet::toBytes(sheet), &reason))
        return ConversionError{reason};
    return file;
}

void remove(const QString &id)
{
    DesignLibrary::moveToTrash(path(id));
}

} // namespace SheetLibrary
