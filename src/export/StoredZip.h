// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>

// Builds a ZIP archive in memory with every entry stored uncompressed: the container of
// the .docx and .xlsx files the program writes. No ZIP64, data descriptors, directory
// entries, comments or extra fields.
class StoredZip
{
public:
    // Every entry carries the DOS time stamp of `date` in local time.
    explicit StoredZip(const QDateTime &date = QDateTime::currentDateTime());

    // Adds an entry holding the UTF-8 encoding of `text` (no byte-order mark).
    void add(const QString &name, const QString &text);
    // Adds an entry holding `data`. Entries keep the order of the calls.
    void add(const QString &name, const QByteArray &data);

    // The complete archive. Does not change the writer.
    QByteArray finish() const;

    std::uint16_t dosTime() const { return m_dosTime; }
    std::uint16_t dosDate() const { return m_dosDate; }

private:
    QByteArray m_body;
    QByteArray m_central;
    std::uint16_t m_count = 0;
    std::uint16_t m_dosTime = 0;
    std::uint16_t m_dosDate = 0;
};
