// SPDX-License-Identifier: MIT
#pragma once

#include "contacts/ContactRecord.h"

#include <QByteArray>
#include <QList>

#include <vector>

// Very many records held compactly, for a run that reads them a few at a time (the batch
// command's label sheet of a whole mailing list). A record's text is kept as Latin-1 when
// every unit of it fits in a byte (as in most address books), else as its UTF-16 units, in
// large blocks shared by many records; apart from its text a record costs its place in
// the blocks. A record of an enormous value is kept as it is. A record read back is the record put in, but for its id: at(i) is record i
// in the order set, numbered i.
class PackedRecords
{
public:
    void append(const ContactRecord &record);
    qsizetype size() const { return qsizetype(m_places.size()); }
    bool isEmpty() const { return m_places.empty(); }

    // The record at `index` in the order set (the order appended until then), with that
    // index as its id.
    ContactRecord at(qsizetype index) const;
    // The record appended as number `index`, whatever the order; its id is `index`.
    ContactRecord appended(qsizetype index) const;

    // Position i then holds the record appended as number order[i]; `order` must be a
    // permutation of 0 … size() − 1.
    void setOrder(std::vector<qsizetype> order) { m_order = std::move(order); }

private:
    static constexpr qsizetype blockSize = 1 << 20;
    // A record whose text is longer than this is kept as it is, its text shared: packing
    // it would only hold a second copy of a value far too long for any label while it is
    // read, and make a third when it is read back.
    static constexpr qsizetype longestPacked = blockSize / 4;
    static constexpr quint64 keptWhole = quint64(1) << 63; // a place in m_whole

    std::vector<QByteArray> m_blocks;
    QList<ContactRecord> m_whole;
    std::vector<quint64> m_places; // block index in the high 32 bits, offset in the low
    std::vector<qsizetype> m_order; // empty: as appended
};
