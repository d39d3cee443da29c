// SPDX-License-Identifier: MIT
// The loader: the one way a set of contact files becomes the program's list of records.
#include "contacts/VCardConverter.h"

#include "contacts/SpreadsheetImporter.h"
#include "core/Text.h"

#include <QFileInfo>

#include <algorithm>

namespace VCardConverter {

Result<LoadedFile> load(const QStringList &paths, const QString &homeRegion)
{
    QList<ContactRecord> records;
    for (const QString &path : paths) {
        const QString extension = QFileInfo(path).suffix().toLower();
        Result<QList<ContactRecord>> fileRecords =
            (extension == u"vcf" || extension == u"vcard")
                ? vCardRecords(path, homeRegion)
                : SpreadsheetImporter::records(path, homeRegion);
        if (!fileRecords)
            return fileRecords.error();
        records += std::move(fileRecords).value();
    }
    if (records.isEmpty())
        return ConversionError{QStringLiteral("No contacts were found in that file.")};

    // Stable, so equal keys keep the order of their files and, within a file, its own.
    std::stable_sort(records.begin(), records.end(),
                     [](const ContactRecord &a, const ContactRecord &b) {
                         return Text::localizedStandardCompare(a.sortKey, b.sortKey) < 0;
                     });
    for (qsizetype i = 0; i < records.size(); ++i)
        records[i].id = i;
    return LoadedFile{paths, std::move(records)};
}

} // namespace VCardConverter
