// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>

// Builds a ZIP archive in memory with every entry stored uncompressed: the container of
// the .docx and .xlsx files the program writes. No ZIP64, data descriptors, directory
// entries, comments or extra fields. Every name is written as UTF-8 with general purpose
// flag bit 11 set.
//
// The format's own limits: at most 65 535 entries, names of at most 65 535 bytes, and
// entry data, local part and central directory each below 4 GiB. The program's writers
// stay far below them; an entry that would cross one is refused (add() gives false and
// the writer is unchanged) rather than written with sizes that wrap around.
class StoredZip
{
public:
    // Every entry carries the DOS time stamp of `date` in local time. Years before 1980
    // are stamped as 1980 and years after 2107 as 2107, with the real month, day and
    // time; an invalid date stamps 1 January 1980, 00:00:00.
    explicit StoredZip(const QDateTime &date = QDateTime::currentDateTime());

    // Adds an entry holding the UTF-8 encoding of `text` (no byte-order mark).
    bool add(const QString &name, const QString &text);
    // Adds an entry holding `data`. Entries keep the order of the calls; a name added
    // twice gives two entries. Gives false, adding nothing, only past the format's limits.
    bool add(const QString &name, const QByteArray &data);

    // The complete archive. Does not change the writer: more entries may follow.
    QByteArray finish() const;

    std::uint16_t count() const { return m_count; }
    std::uint16_t dosTime() const { return m_dosTime; }
    std::uint16_t dosDate() const { return m_dosDate; }

    // The DOS time and date fields for `date` in local time, as described above.
    static std::uint16_t dosTimeOf(const QDateTime &date);
    static std::uint16_t dosDateOf(const QDateTime &date);

private:
    QByteArray m_body;
    QByteArray m_central;
    std::uint16_t m_count = 0;
    std::uint16_t m_dosTime = 0;
    std::uint16_t m_dosDate = 0;
};
