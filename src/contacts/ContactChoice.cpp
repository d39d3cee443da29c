// SPDX-License-Identifier: MIT
#include "contacts/ContactChoice.h"

#include "contacts/ContactSearch.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QHash>
#include <QtEndian>

#include <algorithm>

namespace ContactChoice {

namespace {

// An empty mask keeps everyone. In a non-empty one, an index past the end reads as false, so a
// mask shorter than the list drops the records it doesn't reach.
bool keeps(const Mask &mask, qsizetype index)
{
    return mask.isEmpty() || mask.value(index, false);
}

// Needs a digest of at least eight bytes; SHA-1 gives twenty. The fixed byte order yields the same
// number on every machine.
quint64 firstEightBytes(const QByteArray &digest)
{
    return qFromBigEndian<quint64>(digest.constData());
}

} // namespace

// A negative entry marks a record that duplicates no other: with skipDuplicates, {-1, 0, -1} gives
// {true, false, true}.
Mask initial(const QList<qint64> &duplicateOf, bool skipDuplicates)
{
    Mask mask(duplicateOf.size(), true);
    if (skipDuplicates) {
        for (qsizetype i = 0; i < duplicateOf.size(); ++i)
            mask[i] = duplicateOf.at(i) < 0;
    }
    return mask;
}

QList<ContactRecord> chosen(const QList<ContactRecord> &records, const Mask &mask)
{
    // Everyone kept: the list itself, shared rather than copied record by record.
    if (mask.isEmpty() || (mask.size() >= records.size() && !mask.contains(false)))
        return records;
    QList<ContactRecord> result;
    result.reserve(std::count(mask.cbegin(), mask.cend(), true));
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (keeps(mask, i))
            result.append(records.at(i));
    }
    return result;
}

// Records without an address don't count unless withoutAddressToo is set, so a kept one among them
// doesn't prevent true. With no record that counts, as in an empty list, the answer is false: the
// mask is not what left nothing.
bool leavesNothing(const QList<ContactRecord> &records, const Mask &mask, bool withoutAddressToo)
{
    bool any = false;
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (!withoutAddressToo && !records.at(i).hasAddress())
            continue;
        if (keeps(mask, i))
            return false;
        any = true;
    }
    return any;
}

QString noneChosenMessage()
{
    return QCoreApplication::translate("ContactChoice", "No contacts are selected.");
}

QList<quint64> fingerprints(const QList<ContactRecord> &records)
{
    QList<quint64> result;
    result.reserve(records.size());
    QHash<quint64, quint32> seen; // how often each hash has come up so far
    QString texts;
    for (const ContactRecord &record : records) {
        // Each column ends with a unit separator, so texts moving between columns make
        // another contact.
        texts.clear();
        for (qsizetype column = 0; column < ContactRecord::columnCount; ++column) {
            if (ContactSearch::isOwnText(record, column))
                texts.append(record.value(column));
            // Added even when the column's text is left out, so that later columns keep their
            // position in the hashed text.
            texts.append(QChar(0x1F));
        }
        const QByteArray hash = QCryptographicHash::hash(texts.toUtf8(), QCryptographicHash::Sha1);
        quint64 fingerprint = firstEightBytes(hash);
        const quint32 earlier = seen.value(fingerprint, 0);
        // Counted under the plain hash, before a copy's fingerprint is replaced. For three equal
        // records, earlier is 0, 1 and 2: the first keeps the plain hash, the others mix in 1 and
        // 2, so their fingerprints depend on list order.
        seen.insert(fingerprint, earlier + 1);
        if (earlier > 0) {
            // The nth copy of the same texts: the hash of the first and the copy's number.
            QCryptographicHash again(QCryptographicHash::Sha1);
            // Big-endian before hashing, since the raw bytes in memory are fed in and would
            // otherwise differ between machines.
            const quint64 first = qToBigEndian(fingerprint);
            const quint32 copy = qToBigEndian(earlier);
            again.addData(QByteArrayView(reinterpret_cast<const char *>(&first), sizeof first));
            again.addData(QByteArrayView(reinterpret_cast<const char *>(&copy), sizeof copy));
            fingerprint = firstEightBytes(again.result());
        }
        result.append(fingerprint);
    }
    return result;
}

} // namespace ContactChoice
