// SPDX-License-Identifier: MIT
#include "export/StoredZip.h"

#include "export/CRC32.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::uint32_t localSignature = 0x04034B50u;
constexpr std::uint32_t centralSignature = 0x02014B50u;
constexpr std::uint32_t endSignature = 0x06054B50u;
constexpr std::uint16_t version = 20;      // 2.0: stored entries, nothing newer needed
constexpr std::uint16_t utf8Names = 0x0800; // general purpose bit 11
constexpr std::uint16_t stored = 0;
constexpr qsizetype localHeaderSize = 30;
constexpr qsizetype centralHeaderSize = 46;
constexpr qsizetype endRecordSize = 22;
constexpr qint64 max16 = std::numeric_limits<std::uint16_t>::max();
constexpr qint64 max32 = std::numeric_limits<std::uint32_t>::max();

void le16(QByteArray &out, std::uint16_t value)
{
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

void le32(QByteArray &out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((value >> shift) & 0xFF));
}

// The local time the stamp is made of; an invalid date counts as the earliest DOS time.
QDateTime localStamp(const QDateTime &date)
{
    if (!date.isValid())
        return QDateTime(QDate(1980, 1, 1), QTime(0, 0));
    return date.toLocalTime();
}

} // namespace

std::uint16_t StoredZip::dosTimeOf(const QDateTime &date)
{
    const QTime time = localStamp(date).time();
    return std::uint16_t(time.hour() * 2048 + time.minute() * 32 + time.second() / 2);
}

std::uint16_t StoredZip::dosDateOf(const QDateTime &date)
{
    const QDate day = localStamp(date).date();
    // Seven bits of years from 1980: earlier years are stamped as 1980, later than 2107
    // as 2107, so the month and day stay true and nothing spills into other fields.
    const int offset = std::clamp(day.year() - 1980, 0, 127);
    return std::uint16_t(offset * 512 + day.month() * 32 + day.day());
}

StoredZip::StoredZip(const QDateTime &date)
    : m_dosTime(dosTimeOf(date))
    , m_dosDate(dosDateOf(date))
{
}

bool StoredZip::add(const QString &name, const QString &text)
{
    return add(name, text.toUtf8());
}

bool StoredZip::add(const QString &name, const QByteArray &data)
{
    const QByteArray nameBytes = name.toUtf8();
    const qint64 size = data.size();
    const qint64 n = nameBytes.size();
    const qint64 offset = m_body.size();
    if (m_count == max16 || n > max16 || size > max32
        || offset + localHeaderSize + n + size > max32
        || m_central.size() + centralHeaderSize + n > max32)
        return false;

    const std::uint32_t crc = CRC32::checksum(data);

    le32(m_body, localSignature);
    le16(m_body, version);
    le16(m_body, utf8Names);
    le16(m_body, stored);
    le16(m_body, m_dosTime);
    le16(m_body, m_dosDate);
    le32(m_body, crc);
    le32(m_body, std::uint32_t(size)); // compressed
    le32(m_body, std::uint32_t(size)); // uncompressed
    le16(m_body, std::uint16_t(n));
    le16(m_body, 0); // extra field length
    m_body.append(nameBytes);
    m_body.append(data);

    le32(m_central, centralSignature);
    le16(m_central, version); // made by: MS-DOS attributes, version 2.0
    le16(m_central, version);
    le16(m_central, utf8Names);
    le16(m_central, stored);
    le16(m_central, m_dosTime);
    le16(m_central, m_dosDate);
    le32(m_central, crc);
    le32(m_central, std::uint32_t(size));
    le32(m_central, std::uint32_t(size));
    le16(m_central, std::uint16_t(n));
    le16(m_central, 0); // extra field length
    le16(m_central, 0); // file comment length
    le16(m_central, 0); // disk number start
    le16(m_central, 0); // internal attributes
    le32(m_central, 0); // external attributes
    le32(m_central, std::uint32_t(offset));
    m_central.append(nameBytes);

    ++m_count;
    return true;
}

QByteArray StoredZip::finish() const
{
    QByteArray archive;
    archive.reserve(m_body.size() + m_central.size() + endRecordSize);
    archive.append(m_body);
    archive.append(m_central);
    le32(archive, endSignature);
    le16(archive, 0); // this disk
    le16(archive, 0); // disk holding the central directory
    le16(archive, m_count);
    le16(archive, m_count);
    le32(archive, std::uint32_t(m_central.size()));
    le32(archive, std::uint32_t(m_body.size()));
    le16(archive, 0); // comment length
    return archive;
}
