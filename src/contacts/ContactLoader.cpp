// SPDX-License-Identifier: MIT
#include "contacts/ContactLoader.h"

#include "contacts/SpreadsheetImporter.h"
#include "contacts/VCardConverter.h"
#include "core/Text.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

namespace ContactLoader {

namespace {

// Sort keys longer than this many units are not made: two such texts compare directly.
// A key is a little longer than its text, and no real name comes near this.
constexpr qsizetype longestKeyedText = 4096;

// ContactRecord::sortKey() written into `text`, whose room is reused from record to record.
void sortText(const ContactRecord &record, QString &text)
{
    text.resize(0); // keeps the room
    for (const qsizetype column : {4, 2, 0}) { // last name, first name, name on label
        const QStringView part = record.column(column);
        if (part.isEmpty())
            continue;
        if (!text.isEmpty())
            text.append(QLatin1Char(' '));
        text.append(part);
    }
    if (text.isEmpty())
        text = record.displayName();
}

// The stable order of `count` records by sort key in the localized standard order, as
// positions: position p holds the record now at order[p]. `recordAt(i)` gives record i.
// Every key is made once (an ICU sort key, compared byte by byte).
template <typename RecordAt>
std::vector<qsizetype> sortedOrder(qsizetype count, const RecordAt &recordAt)
{
    QByteArray keys;
    std::vector<qsizetype> keyStart(static_cast<size_t>(count), -1); // -1: a text too long for a key
    QHash<qsizetype, QString> longTexts;
    keys.reserve(count * 48);
    QString text; // one buffer for every record's text, reused
    for (qsizetype i = 0; i < count; ++i) {
        sortText(recordAt(i), text);
        if (text.size() > longestKeyedText) {
            longTexts.insert(i, text);
            continue;
        }
        keyStart[size_t(i)] = keys.size();
        Text::appendSortKey(text, keys);
    }

    std::vector<qsizetype> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), qsizetype(0));
    const char *const keyBytes = keys.constData();
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const qsizetype keyA = keyStart[size_t(a)];
        const qsizetype keyB = keyStart[size_t(b)];
        if (keyA >= 0 && keyB >= 0)
            return std::strcmp(keyBytes + keyA, keyBytes + keyB) < 0;
        const QString textA = keyA >= 0 ? recordAt(a).sortKey() : longTexts.value(a);
        const QString textB = keyB >= 0 ? recordAt(b).sortKey() : longTexts.value(b);
        return Text::localizedStandardCompare(textA, textB) < 0;
    });
    return order;
}

// Sorts the records stably by sort key in the localized standard order: the positions are
// sorted, and the records are then moved into place along the cycles of that order, so
// nothing is copied.
void sortBySortKey(QList<ContactRecord> &records)
{
    const qsizetype count = records.size();
    ContactRecord *const data = records.data();
    std::vector<qsizetype> order =
        sortedOrder(count, [data](qsizetype i) -> const ContactRecord & { return data[i]; });

    // Position p receives the record now at order[p]; each cycle is followed once.
    for (qsizetype start = 0; start < count; ++start) {
        if (order[size_t(start)] == start)
            continue;
        ContactRecord moving = std::move(data[start]);
        qsizetype position = start;
        for (;;) {
            const qsizetype from = order[size_t(position)];
            order[size_t(position)] = position;
            if (from == start) {
                data[position] = std::move(moving);
                break;
            }
            data[position] = std::move(data[from]);
            position = from;
        }
    }
}

bool isVCardFile(const QString &path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    return extension == u"vcf" || extension == u"vcard";
}

ConversionError noContacts()
{
    return ConversionError{
        QCoreApplication::translate("ContactLoader", "No contacts were found in that file.")};
}

} // namespace

Result<LoadedFile> load(const QStringList &paths, const QString &homeRegion)
{
    QList<ContactRecord> records;
    for (qsizetype source = 0; source < paths.size(); ++source) {
        const QString &path = paths.at(source);
        Result<QList<ContactRecord>> fileRecords =
            isVCardFile(path)
                ? VCardConverter::vCardRecords(path, homeRegion)
                : SpreadsheetImporter::records(path, homeRegion);
        if (!fileRecords)
            return fileRecords.error();
        QList<ContactRecord> read = std::move(fileRecords).value();
        for (ContactRecord &record : read)
            record.source = qint32(source);
        if (records.isEmpty())
            records = std::move(read);
        else
            records.append(std::move(read));
    }
    if (records.isEmpty())
        return noContacts();

    // Stable, so equal keys keep the order of their files and, within a file, its own.
    sortBySortKey(records);
    for (qsizetype i = 0; i < records.size(); ++i)
        records[i].id = i;
    return LoadedFile{paths, std::move(records)};
}

Result<PackedFile> loadPacked(const QStringList &paths, const QString &homeRegion)
{
    PackedFile file{paths, {}};
    for (qsizetype source = 0; source < paths.size(); ++source) {
        const QString &path = paths.at(source);
        if (isVCardFile(path)) {
            Result<QList<ContactRecord>> read = VCardConverter::vCardRecords(path, homeRegion);
            if (!read)
                return read.error();
            for (ContactRecord &record : *read) {
                record.source = qint32(source);
                file.records.append(record);
                record = ContactRecord(); // let go of each text once it is packed
            }
            continue;
        }
        const std::optional<ConversionError> failed = SpreadsheetImporter::forEachRecord(
            path, homeRegion, [&file, source](ContactRecord &&record) {
                record.source = qint32(source);
                file.records.append(record);
            });
        if (failed)
            return *failed;
    }
    if (file.records.isEmpty())
        return noContacts();
    const PackedRecords &records = file.records;
    file.records.setOrder(
        sortedOrder(records.size(), [&records](qsizetype i) { return records.appended(i); }));
    return file;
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
    return QCoreApplication::translate("ContactLoader", "%n files", nullptr, int(sources.size()));
}

qsizetype LoadedFile::addressedCount() const
{
    return std::count_if(records.cbegin(), records.cend(),
                         [](const ContactRecord &r) { return r.hasAddress(); });
}

QString LoadedFile::summary() const
{
    //: The loaded file's summary: "31 contacts · 30 with an address"
    return QCoreApplication::translate("ContactLoader", "%1 · %2")
        .arg(QCoreApplication::translate("ContactLoader", "%n contacts", nullptr,
                                         int(records.size())),
             QCoreApplication::translate("ContactLoader", "%n with an address", nullptr,
                                         int(addressedCount())));
}
