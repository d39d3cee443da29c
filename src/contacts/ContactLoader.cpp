// SPDX-License-Identifier: MIT
#include "contacts/ContactLoader.h"

#include "contacts/SpreadsheetImporter.h"
#include "contacts/VCardConverter.h"
#include "core/Text.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cstdint>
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
    // Each record's place in the sort carries the first eight bytes of its key, so that
    // most comparisons read no more than the two places being compared.
    struct Place
    {
        std::uint64_t head = 0; // the key's first eight bytes, big-endian, zero after its end
        qsizetype key = -1;     // where the key starts in `keys`; -1: a text too long for one
        qsizetype index = 0;
    };
    std::vector<Place> places(static_cast<size_t>(count));
    QByteArray keys;
    QHash<qsizetype, QString> longTexts;
    keys.reserve(count * 48);
    QString text; // one buffer for every record's text, reused
    for (qsizetype i = 0; i < count; ++i) {
        places[size_t(i)].index = i;
        sortText(recordAt(i), text);
        if (text.size() > longestKeyedText) {
            longTexts.insert(i, text);
            continue;
        }
        places[size_t(i)].key = keys.size();
        Text::appendSortKey(text, keys);
    }
    const char *const keyBytes = keys.constData();
    for (Place &place : places) {
        if (place.key < 0)
            continue;
        // Keys end in their only zero byte; what follows it belongs to the next key.
        const auto *bytes = reinterpret_cast<const unsigned char *>(keyBytes + place.key);
        for (int b = 0; b < 8 && bytes[b] != 0; ++b)
            place.head |= std::uint64_t(bytes[b]) << (56 - 8 * b);
    }
    // Equal keys keep the records' order: the index decides, so the sort need not be stable.
    std::sort(places.begin(), places.end(), [&](const Place &a, const Place &b) {
        if (a.key >= 0 && b.key >= 0) {
            if (a.head != b.head)
                return a.head < b.head;
            // Equal heads whose last byte is zero are equal keys that ended within them.
            if ((a.head & 0xFF) != 0) {
                const int order = std::strcmp(keyBytes + a.key + 8, keyBytes + b.key + 8);
                if (order != 0)
                    return order < 0;
            }
            return a.index < b.index;
        }
        const QString textA = a.key >= 0 ? recordAt(a.index).sortKey() : longTexts.value(a.index);
        const QString textB = b.key >= 0 ? recordAt(b.index).sortKey() : longTexts.value(b.index);
        const int order = Text::localizedStandardCompare(textA, textB);
        return order != 0 ? order < 0 : a.index < b.index;
    });

    std::vector<qsizetype> order(static_cast<size_t>(count));
    for (size_t p = 0; p < places.size(); ++p)
        order[p] = places[p].index;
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
