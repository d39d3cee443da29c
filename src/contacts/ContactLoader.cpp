// SPDX-License-Identifier: MIT
#include "contacts/ContactLoader.h"

#include "contacts/SpreadsheetImporter.h"
#include "contacts/VCardConverter.h"
#include "core/Text.h"

#include <QFileInfo>

#include <algorithm>

namespace ContactLoader {

Result<LoadedFile> load(const QStringList &paths, const QString &homeRegion)
{
    QList<ContactRecord> records;
    for (qsizetype source = 0; source < paths.size(); ++source) {
        const QString &path = paths.at(source);
        const QString extension = QFileInfo(path).suffix().toLower();
        Result<QList<ContactRecord>> fileRecords =
            (extension == u"vcf" || extension == u"vcard")
                ? VCardConverter::vCardRecords(path, homeRegion)
                : SpreadsheetImporter::records(path, homeRegion);
        if (!fileRecords)
            return fileRecords.error();
        QList<ContactRecord> read = std::move(fileRecords).value();
        for (ContactRecord &record : read)
            record.source = qint32(source);
        records += std::move(read);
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

} // namespace ContactLoader

QString LoadedFile::baseName() const
{
    Q_ASSERT(!sources.isEmpty());
    if (sources.isEmpty())
        return {};
    // A name that is all extension (".vcf") keeps its name, as a dot file has none.
    const QFileInfo info(sources.first());
    const QString base = info.completeBaseName();
    return base.isEmpty() ? info.fileName() : base;
}

QString LoadedFile::title() const
{
    if (sources.size() == 1)
        return Text::fileName(sources.first());
    return QString::number(sources.size()) + QStringLiteral(" files");
}

qsizetype LoadedFile::addressedCount() const
{
    return std::count_if(records.cbegin(), records.cend(),
                         [](const ContactRecord &r) { return r.hasAddress; });
}

QString LoadedFile::summary() const
{
    const qsizetype count = records.size();
    return QString::number(count) + (count == 1 ? QStringLiteral(" contact") : QStringLiteral(" contacts"))
           + QStringLiteral(" \u00B7 ") + QString::number(addressedCount())
           + QStringLiteral(" with an address");
}
