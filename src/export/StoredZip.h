// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>

// Builds a ZIP archive in memory: the container of the .docx and .xlsx files the program
// writes. Each entry is stored as it is or, when asked, deflated (raw deflate, method 8) as
// it is written, so that its uncompressed data is never held; either handed over whole or
// written in pieces. No ZIP64, data descriptors, directory entries, comments or extra
// fields. Every name is written as UTF-8 with general purpose flag bit 11 set.
//
// The format's own limits: at most 65 535 entries, names of at most 65 535 bytes, and
// entry data, local part and central directory each below 4 GiB. The program's writers
// stay far below them; an entry that would cross one is refused (add() or end() gives
// false and the archive is as it was before the entry) rather than written with sizes
// that wrap around.
class StoredZip
{
public:
    enum class Method : std::uint16_t { stored = 0, deflated = 8 };

    // Every entry carries the DOS time stamp of `date` in local time. Years before 1980
    // are stamped as 1980 and years after 2107 as 2107, with the real month, day and
    // time; an invalid date stamps 1 January 1980, 00:00:00.
    explicit StoredZip(const QDateTime &date = QDateTime::currentDateTime());
    ~StoredZip();
    StoredZip(const StoredZip &) = delete;
    StoredZip &operator=(const StoredZip &) = delete;

    // Adds an entry holding the UTF-8 encoding of `text` (no byte-order mark).
    bool add(const QString &name, const QString &text, Method method = Method::stored);
    // Adds an entry holding `data`. Entries keep the order of the calls; a name added
    // twice gives two entries. Gives false, adding nothing, only past the format's limits.
    bool add(const QString &name, QByteArrayView data, Method method = Method::stored);
    bool add(const QString &name, const QByteArray &data, Method method = Method::stored)
    {
        return add(name, QByteArrayView(data), method);
    }

    // The same in pieces: begin() opens the entry, write() appends to its data, end()
    // closes it. Between begin() and end() no other entry may be added and finish() is not
    // called. begin() gives false, opening nothing, when the name or the number of entries
    // is past the limits; end() gives false, removing the entry, when its data is.
    bool begin(const QString &name, Method method);
    void write(QByteArrayView piece);
    // The same without a copy: room for `n` more bytes of the open entry's data at the
    // returned position, written by the caller, who hands over what it used with
    // wrote(end of the bytes written). Valid until the next call on the writer.
    char *room(qsizetype n);
    void wrote(const char *end);
    bool end();

    // The complete archive. Does not change the writer: more entries may follow.
    QByteArray finish() const;
    // The complete archive, handed over without a copy; the writer is left empty, as new.
    QByteArray take();

    std::uint16_t count() const { return m_count; }
    std::uint16_t dosTime() const { return m_dosTime; }
    std::uint16_t dosDate() const { return m_dosDate; }

    // The DOS time and date fields for `date` in local time, as described above.
    static std::uint16_t dosTimeOf(const QDateTime &date);
    static std::uint16_t dosDateOf(const QDateTime &date);

private:
    struct Deflater;
    struct Open
    {
        qsizetype offset = 0;    // of the local header in m_body
        qsizetype dataStart = 0; // of the entry's data in m_body
        qint64 size = 0;         // uncompressed bytes written so far
        std::uint32_t crc = 0;
        Method method = Method::stored;
        QByteArray name;
    };

    void count(QByteArrayView piece);
    void deflate(QByteArrayView piece, bool last);
    char *bodyRoom(qsizetype n);
    void setBodySize(qsizetype size) { m_body.resize(size); }
    QByteArray endRecord() const;

    // The local headers and data of the entries; a byte array grown in place, so that the
    // finished archive is handed over without a copy.
    QByteArray m_body;
    QByteArray m_central;
    Open m_open;
    bool m_isOpen = false;
    const char *m_room = nullptr;         // the start of the room handed out last
    std::unique_ptr<Deflater> m_deflater; // kept from entry to entry once made
    QByteArray m_staging; // the room handed out for a deflated entry, reused piece by piece
    std::uint16_t m_count = 0;
    std::uint16_t m_dosTime = 0;
    std::uint16_t m_dosDate = 0;
};
