// SPDX-License-Identifier: MIT
#include "contacts/PackedRecords.h"

#include <algorithm>
#include <cstring>

namespace {

// The record's flags use the low bits; this one says the text is kept as Latin-1.
constexpr quint8 latin1Flag = 0x80;

// Seven bits to a byte, lowest first, with the high bit set on every byte but the last: 300
// becomes 0xAC 0x02. A 64-bit number takes at most ten bytes.
void appendNumber(QByteArray &out, quint64 number)
{
    while (number >= 0x80) {
        out.append(char(quint8(number) | 0x80));
        number >>= 7;
    }
    out.append(char(number));
}

// Leaves `at` just past the number. It stops only at a byte without the high bit, so `at` must
// stand where appendNumber began writing.
quint64 readNumber(const uchar *&at)
{
    quint64 number = 0;
    for (int shift = 0;; shift += 7) {
        const uchar byte = *at++;
        number |= quint64(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            return number;
    }
}

// A unit of 0x100 or more leaves a high bit in the combined value. Empty text counts as Latin-1.
bool fitsLatin1(QStringView text)
{
    char16_t any = 0;
    for (const QChar c : text)
        any |= c.unicode();
    return any < 0x100;
}

} // namespace

void PackedRecords::append(const ContactRecord &record)
{
    const QString &text = record.m_text;
    if (text.size() > longestPacked) {
        m_places.push_back(keptWhole | quint64(m_whole.size()));
        m_whole.append(record);
        return;
    }
    const bool latin1 = fitsLatin1(text);
    const qsizetype textBytes = latin1 ? text.size() : text.size() * 2;
    // flags, then the source and the length in at most ten bytes each, then the text
    const qsizetype most = 1 + 10 + 10 + textBytes;

    // A block is never filled past its reserved capacity, so appending does not reallocate and
    // copy it.
    if (m_blocks.empty() || m_blocks.back().capacity() - m_blocks.back().size() < most) {
        m_blocks.emplace_back();
        m_blocks.back().reserve(std::max(blockSize, most));
    }
    const quint64 blockIndex = m_blocks.size() - 1;
    QByteArray &block = m_blocks.back();
    // The offset is taken before the flags byte is written, so it marks the record's start. Block
    // indexes must stay below 2^31 to keep the `keptWhole` bit clear.
    m_places.push_back(blockIndex << 32 | quint64(block.size()));

    block.append(char(record.m_flags | (latin1 ? latin1Flag : 0)));
    // Going through 32 bits keeps a negative source short: -1 takes five bytes instead of ten, and
    // the cast to qint32 restores it.
    appendNumber(block, quint32(record.source));
    // Counted in UTF-16 units, not bytes, for both encodings.
    appendNumber(block, quint64(text.size()));
    if (latin1) {
        const qsizetype at = block.size();
        block.resize(at + text.size());
        char *out = block.data() + at;
        for (qsizetype i = 0; i < text.size(); ++i)
            out[i] = char(text.at(i).unicode());
    } else {
        block.append(reinterpret_cast<const char *>(text.constData()), textBytes);
    }
}

// `index` must be below size(); it is not checked.
ContactRecord PackedRecords::appended(qsizetype index) const
{
    const quint64 place = m_places[size_t(index)];
    if (place & keptWhole) {
        ContactRecord record = m_whole.at(qsizetype(place & ~keptWhole));
        record.id = index;
        return record;
    }
    const QByteArray &block = m_blocks[size_t(place >> 32)];
    const uchar *at = reinterpret_cast<const uchar *>(block.constData()) + (place & 0xFFFFFFFF);
    ContactRecord record;
    const quint8 flags = *at++;
    record.m_flags = quint8(flags & ~latin1Flag);
    record.source = qint32(readNumber(at));
    const auto units = qsizetype(readNumber(at));
    if (flags & latin1Flag) {
        record.m_text = QString::fromLatin1(reinterpret_cast<const char *>(at), units);
    } else {
        record.m_text = QString(units, Qt::Uninitialized);
        // The text can start at an odd address, so its units are copied as bytes, not read in
        // place as char16_t.
        std::memcpy(record.m_text.data(), at, size_t(units) * 2);
    }
    record.id = index;
    return record;
}

ContactRecord PackedRecords::at(qsizetype index) const
{
    ContactRecord record = appended(m_order.empty() ? index : m_order[size_t(index)]);
    // Replaces the appended number with the position: with order {2, 0, 1}, at(0) returns record 2
    // with id 0.
    record.id = index;
    return record;
}
