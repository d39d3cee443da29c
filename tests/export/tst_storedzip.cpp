// SPDX-License-Identifier: MIT
// The stored ZIP writer and its CRC-32, down to the byte.
#include "export/CRC32.h"
#include "export/StoredZip.h"

#include <QTest>
#include <QTimeZone>

#include <zlib.h>

#include <array>
#include <latch>
#include <thread>

namespace {

// Checks CRC32 against known values and the archives of StoredZip field by field, reading
// little-endian numbers at the offsets the ZIP format fixes. Entries are handed over whole with
// add(), or between begin() and end() by way of write() or of room() and wrote(); finish() or
// take() then gives the archive. Nearly all writers are built with the same stamp(), so two
// archives with the same entries can be compared as whole byte arrays. Deflated data is unpacked
// again with zlib itself, which makes the check independent of the program's own reader.
std::uint16_t u16(const QByteArray &bytes, qsizetype at)
{
    // Each byte passes through uint8_t because char may be signed, and a byte such as bd would
    // then widen to a negative number and set the upper bits. The bytes bd 6d give 0xbd | 0x6d <<
    // 8 = 0x6dbd.
    return std::uint16_t(std::uint8_t(bytes.at(at)) | std::uint8_t(bytes.at(at + 1)) << 8);
}

std::uint32_t u32(const QByteArray &bytes, qsizetype at)
{
    // The upper half is widened before the shift; as a promoted int, a half of 0x8000 or more
    // would not fit once moved up by 16.
    return std::uint32_t(u16(bytes, at)) | std::uint32_t(u16(bytes, at + 2)) << 16;
}

// 13:45:59 on 5 March 2024, in the test's time zone (UTC).
QDateTime stamp()
{
    return QDateTime(QDate(2024, 3, 5), QTime(13, 45, 59));
}

// The data of a raw deflate stream, or a null array when it is not one.
QByteArray inflated(const QByteArray &deflated, qsizetype size)
{
    QByteArray out(size, Qt::Uninitialized);
    z_stream stream{};
    // Negative window bits tell zlib to expect raw deflate data, which is what a ZIP entry holds,
    // without the zlib header and checksum.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return {};
    // zlib declares its input pointer non-const, though inflate() does not write through it.
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(deflated.constData()));
    stream.avail_in = uInt(deflated.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    // One call has to do everything, since the whole input is present and the output has its final
    // size.
    const int status = inflate(&stream, Z_FINISH);
    // The stream must end, fill the output exactly and use up the input. The last condition
    // catches a compressed size that takes in bytes beyond the end of the stream.
    const bool whole = status == Z_STREAM_END && stream.avail_out == 0 && stream.avail_in == 0;
    inflateEnd(&stream);
    return whole ? out : QByteArray();
}

} // namespace

// How the pieces of an entry are handed over: copied by write(), written in place into
// room(), or by turns.
enum class Pieces { copied, inPlace, byTurns };
// Lets QTest::addColumn and QFETCH carry the enum as a column type.
Q_DECLARE_METATYPE(Pieces)

class TestStoredZip : public QObject
{
    Q_OBJECT

private slots:
    // First, so that the two threads race to build the table.
    void crcOnTwoThreadsAtOnce();
    void crc_data();
    void crc();
    void dosStamp_data();
    void dosStamp();
    void emptyArchiveIsTheEndRecordAlone();
    void oneEntryByteForByte();
    void entryRecords_data();
    void entryRecords();
    void secondEntryOffset();
    void finishLeavesTheWriterAlone();
    void takeHandsOverTheArchive();
    void storedEntryWrittenInPlace();
    void sameNameTwiceGivesTwoEntries();
    void formatLimitsRefuseTheEntry();
    void deflatedEntries_data();
    void deflatedEntries();
};

void TestStoredZip::crcOnTwoThreadsAtOnce()
{
    const QByteArray data("123456789");
    // Each thread writes its own element, so no lock is needed, and the results are read after
    // both joins.
    std::array<std::uint32_t, 2> results{};
    // Neither thread goes on until both have arrived, so the two checksum calls start as close
    // together as possible.
    std::latch start(2);
    auto work = [&](std::size_t i) {
        start.arrive_and_wait();
        results[i] = CRC32::checksum(data);
    };
    std::thread first(work, 0);
    std::thread second(work, 1);
    // Both joins come before the comparisons because a failed QCOMPARE returns at once, and
    // destroying a thread that is still joinable ends the program.
    first.join();
    second.join();
    QCOMPARE(results[0], 0xCBF43926u);
    QCOMPARE(results[1], 0xCBF43926u);
}

void TestStoredZip::crc_data()
{
    QTest::addColumn<QByteArray>("data");
    // The expected values carry a u suffix because Qt Test wants the type of a streamed value to
    // match its column.
    QTest::addColumn<std::uint32_t>("expected");

    QByteArray allBytes;
    for (int i = 0; i < 256; ++i)
        allBytes.append(char(i));

    QTest::newRow("empty") << QByteArray() << 0u;
    QTest::newRow("check value 123456789") << QByteArray("123456789") << 0xCBF43926u;
    QTest::newRow("one byte") << QByteArray("a") << 0xE8B7BE43u;
    QTest::newRow("pangram") << QByteArray("The quick brown fox jumps over the lazy dog") << 0x414FA339u;
    QTest::newRow("32 zero bytes") << QByteArray(32, '\0') << 0x190A55ADu;
    QTest::newRow("every byte value") << allBytes << 0x29058C73u;
    QTest::newRow("UTF-8 text") << QStringLiteral("Zürich").toUtf8() << 0xD30BA93Eu;
}

void TestStoredZip::crc()
{
    QFETCH(QByteArray, data);
    QFETCH(std::uint32_t, expected);
    QCOMPARE(CRC32::checksum(data), expected);
}

void TestStoredZip::dosStamp_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("day");

    // Multiplying stands for shifting: hours start at bit 11, minutes at bit 5, and seconds count
    // in twos. time(13, 45, 29) is 26624 + 1440 + 29 = 0x6DBD, and day(44, 3, 5) is 22528 + 96 + 5
    // = 0x5865.
    auto time = [](int h, int m, int s2) { return h * 2048 + m * 32 + s2; };
    auto day = [](int offset, int month, int d) { return offset * 512 + month * 32 + d; };

    QTest::newRow("odd seconds round down") << stamp() << time(13, 45, 29) << day(44, 3, 5);
    QTest::newRow("start of 1980") << QDateTime(QDate(1980, 1, 1), QTime(0, 0)) << 0 << day(0, 1, 1);
    // Only the year is raised to 1980, so 14 July 1979 becomes 14 July 1980 with its time
    // unchanged.
    QTest::newRow("1979 keeps month, day and time")
        << QDateTime(QDate(1979, 7, 14), QTime(8, 30, 10)) << time(8, 30, 5) << day(0, 7, 14);
    QTest::newRow("long before 1980")
        << QDateTime(QDate(1900, 2, 28), QTime(0, 0, 1)) << 0 << day(0, 2, 28);
    QTest::newRow("last second of 2107")
        << QDateTime(QDate(2107, 12, 31), QTime(23, 59, 59)) << time(23, 59, 29) << day(127, 12, 31);
    // The year has seven bits, so 127 after 1980 is the last one; here too the month, day and time
    // stay.
    QTest::newRow("after 2107 stays at 2107")
        << QDateTime(QDate(2150, 6, 1), QTime(12, 0)) << time(12, 0, 0) << day(127, 6, 1);
    // 23:30 at UTC+2 is 21:30 in the test's local time (UTC).
    QTest::newRow("converted to local time")
        << QDateTime(QDate(2024, 3, 5), QTime(23, 30), QTimeZone(2 * 3600))
        << time(21, 30, 0) << day(44, 3, 5);
    // 23:30 at UTC-2 is 01:30 UTC on the next day, which in 2024 is 29 February, so the date must
    // be taken after the conversion.
    QTest::newRow("next day in local time")
        << QDateTime(QDate(2024, 2, 28), QTime(23, 30), QTimeZone(-2 * 3600))
        << time(1, 30, 0) << day(44, 2, 29);
    // An invalid date becomes midnight on 1 January 1980, because a month or day of zero would not
    // be a date.
    QTest::newRow("invalid date") << QDateTime() << 0 << day(0, 1, 1);
}

void TestStoredZip::dosStamp()
{
    QFETCH(QDateTime, date);
    QFETCH(int, time);
    QFETCH(int, day);

    const StoredZip zip(date);
    QCOMPARE(int(zip.dosTime()), time);
    QCOMPARE(int(zip.dosDate()), day);
}

void TestStoredZip::emptyArchiveIsTheEndRecordAlone()
{
    const QByteArray archive = StoredZip(stamp()).finish();
    // 22 bytes: the signature, four 16-bit disk and entry counts, the size and offset of the
    // directory, and the comment length.
    QCOMPARE(archive, QByteArray::fromHex("504b0506" "0000" "0000" "0000" "0000" "00000000"
                                          "00000000" "0000"));
}

void TestStoredZip::oneEntryByteForByte()
{
    StoredZip zip(stamp());
    QVERIFY(zip.add(QStringLiteral("a"), QStringLiteral("hi")));

    // time 13:45:58 = 0x6DBD, date 2024-03-05 = 0x5865, crc("hi") = 0xD8932AAC
    const QByteArray expected = QByteArray::fromHex(
        // local file header, name, data
        "504b0304 1400 0008 0000 bd6d 6558 ac2a93d8 02000000 02000000 0100 0000"
        "61 6869"
        // central directory record, name
        "504b0102 1400 1400 0008 0000 bd6d 6558 ac2a93d8 02000000 02000000 0100 0000 0000"
        "0000 0000 00000000 00000000"
        "61"
        // end record: 1 entry, directory of 47 bytes at offset 33
        "504b0506 0000 0000 0100 0100 2f000000 21000000 0000");
    // fromHex() skips the blanks, and numbers stand low byte first: 21000000 is 33 = 30 + 1 + 2,
    // the local header with name and data, and 2f000000 is 47 = 46 + 1, the central record with
    // its name.
    QCOMPARE(zip.finish(), expected);
}

void TestStoredZip::entryRecords_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("nameBytes");

    QTest::newRow("ASCII name") << QStringLiteral("xl/workbook.xml") << QByteArray("<x/>") << 15;
    QTest::newRow("empty content") << QStringLiteral("empty") << QByteArray() << 5;
    // The name has 19 characters, but ü takes two bytes in UTF-8, and the length field counts
    // bytes.
    QTest::newRow("accents count in bytes") << QStringLiteral("Adressen/Müller.xml")
                                            << QByteArray("ü") << 20;
    QTest::newRow("CJK and emoji name") << QStringLiteral("東京📇") << QByteArray(3, '\0') << 10;
}

// Each entry's two records agree with each other and with the data, and say UTF-8.
void TestStoredZip::entryRecords()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, data);
    QFETCH(int, nameBytes);

    StoredZip zip(stamp());
    QVERIFY(zip.add(name, data));
    const QByteArray archive = zip.finish();
    const qsizetype size = data.size();
    const std::uint32_t crc = CRC32::checksum(data);
    if (data.isEmpty())
        QCOMPARE(crc, 0u);

    // Local header.
    QCOMPARE(u32(archive, 0), 0x04034B50u);
    // Bit 11 of the flags says that the name is UTF-8.
    QCOMPARE(u16(archive, 6), 0x0800);
    QCOMPARE(u16(archive, 8), 0);
    QCOMPARE(u16(archive, 10), zip.dosTime());
    QCOMPARE(u16(archive, 12), zip.dosDate());
    QCOMPARE(u32(archive, 14), crc);
    // A stored entry is as long as its data, so the compressed and the plain size are equal.
    QCOMPARE(u32(archive, 18), std::uint32_t(size));
    QCOMPARE(u32(archive, 22), std::uint32_t(size));
    QCOMPARE(u16(archive, 26), nameBytes);
    QCOMPARE(u16(archive, 28), 0);
    QCOMPARE(archive.mid(30, nameBytes), name.toUtf8());
    QCOMPARE(archive.mid(30 + nameBytes, size), data);

    // Central record.
    const qsizetype central = 30 + nameBytes + size;
    QCOMPARE(u32(archive, central), 0x02014B50u);
    // The central record has one more 16-bit field near its start, so the flags lie at 8 here and
    // at 6 in the local header.
    QCOMPARE(u16(archive, central + 8), 0x0800);
    QCOMPARE(u32(archive, central + 16), crc);
    QCOMPARE(u32(archive, central + 20), std::uint32_t(size));
    QCOMPARE(u32(archive, central + 24), std::uint32_t(size));
    QCOMPARE(u16(archive, central + 28), nameBytes);
    // The offset of the local header, zero because the entry is the first in the archive.
    QCOMPARE(u32(archive, central + 42), 0u);
    QCOMPARE(archive.mid(central + 46, nameBytes), name.toUtf8());

    // End record.
    const qsizetype end = central + 46 + nameBytes;
    QCOMPARE(archive.size(), end + 22);
    QCOMPARE(u32(archive, end), 0x06054B50u);
    // Entries on this disk, then entries in total; they agree because the archive is in one piece.
    QCOMPARE(u16(archive, end + 8), 1);
    QCOMPARE(u16(archive, end + 10), 1);
    QCOMPARE(u32(archive, end + 12), std::uint32_t(46 + nameBytes));
    QCOMPARE(u32(archive, end + 16), std::uint32_t(central));
}

void TestStoredZip::secondEntryOffset()
{
    StoredZip zip(stamp());
    zip.add(QStringLiteral("first.txt"), QByteArray("12345"));
    zip.add(QStringLiteral("second"), QStringLiteral("x"));
    const QByteArray archive = zip.finish();

    // The fixed header, nine bytes of name and five of data put the second entry at 44. The
    // directory then starts at 44 + 30 + 6 + 1 = 81, and its second record at 81 + 46 + 9 = 136.
    const qsizetype secondLocal = 30 + 9 + 5;
    QCOMPARE(u32(archive, secondLocal), 0x04034B50u);
    QCOMPARE(u16(archive, secondLocal + 6), 0x0800);
    const qsizetype centralStart = secondLocal + 30 + 6 + 1;
    const qsizetype secondCentral = centralStart + 46 + 9;
    QCOMPARE(u32(archive, secondCentral), 0x02014B50u);
    QCOMPARE(u16(archive, secondCentral + 8), 0x0800);
    QCOMPARE(u32(archive, secondCentral + 42), std::uint32_t(secondLocal));
    const qsizetype end = archive.size() - 22;
    QCOMPARE(u16(archive, end + 10), 2);
    QCOMPARE(u32(archive, end + 16), std::uint32_t(centralStart));
}

void TestStoredZip::finishLeavesTheWriterAlone()
{
    StoredZip zip(stamp());
    zip.add(QStringLiteral("one"), QStringLiteral("1"));
    const QByteArray first = zip.finish();
    // finish() must not add its directory to the writer's own data, or this second call would give
    // a longer archive.
    QCOMPARE(zip.finish(), first);

    zip.add(QStringLiteral("two"), QStringLiteral("2"));
    const QByteArray longer = zip.finish();
    QVERIFY(longer.size() > first.size());
    QCOMPARE(zip.count(), 2);
    QCOMPARE(u16(longer, longer.size() - 22 + 10), 2);

    StoredZip both(stamp());
    both.add(QStringLiteral("one"), QStringLiteral("1"));
    both.add(QStringLiteral("two"), QStringLiteral("2"));
    // An entry added after finish() leaves no trace of the earlier call: the bytes are those of a
    // writer that got both entries in one go.
    QCOMPARE(longer, both.finish());
}

// take() gives what finish() gives, and the writer starts again from nothing.
void TestStoredZip::takeHandsOverTheArchive()
{
    StoredZip zip(stamp());
    zip.add(QStringLiteral("one"), QStringLiteral("1"));
    zip.add(QStringLiteral("two"), QByteArray(100000, 'x'), StoredZip::Method::deflated);
    // finish() has to come first, since take() empties the writer.
    const QByteArray finished = zip.finish();
    QCOMPARE(zip.take(), finished);
    QCOMPARE(zip.count(), 0);
    // The emptied writer still gives the bytes of a new one, and the comparison below shows that
    // it has kept its time stamp.
    QCOMPARE(zip.finish(), StoredZip(stamp()).finish());

    zip.add(QStringLiteral("again"), QStringLiteral("2"));
    StoredZip fresh(stamp());
    fresh.add(QStringLiteral("again"), QStringLiteral("2"));
    QCOMPARE(zip.take(), fresh.finish());
}

// A stored entry written into room() is the same entry as one added whole, and the room
// left unused is not part of it.
void TestStoredZip::storedEntryWrittenInPlace()
{
    const QByteArray data = "abcdefghij";
    StoredZip whole(stamp());
    whole.add(QStringLiteral("part"), data);
    whole.add(QStringLiteral("next"), QByteArray("after"));

    StoredZip inPlace(stamp());
    QVERIFY(inPlace.begin(QStringLiteral("part"), StoredZip::Method::stored));
    // Ten bytes in steps of four make pieces of 4, 4 and 2, and each asks for far more room than
    // it fills.
    for (qsizetype at = 0; at < data.size(); at += 4) {
        const QByteArrayView piece = QByteArrayView(data).sliced(at, std::min<qsizetype>(4, data.size() - at));
        char *room = inPlace.room(1000);
        std::memcpy(room, piece.data(), size_t(piece.size()));
        // wrote() takes the address just past the last byte written, which tells the writer how
        // much of the room counts.
        inPlace.wrote(room + piece.size());
    }
    QVERIFY(inPlace.end());
    inPlace.add(QStringLiteral("next"), QByteArray("after"));
    QCOMPARE(inPlace.finish(), whole.finish());
}

void TestStoredZip::sameNameTwiceGivesTwoEntries()
{
    StoredZip zip(stamp());
    zip.add(QStringLiteral("same"), QStringLiteral("a"));
    zip.add(QStringLiteral("same"), QStringLiteral("b"));
    const QByteArray archive = zip.finish();
    QCOMPARE(u16(archive, archive.size() - 22 + 8), 2);
    // Each name stands once in a local header and once in the directory, which makes four for two
    // entries.
    QCOMPARE(archive.count("same"), 4);
}

// Sizes that no longer fit their fields would make a corrupt archive; such an entry is
// refused and the archive stays as it was.
void TestStoredZip::formatLimitsRefuseTheEntry()
{
    StoredZip names(stamp());
    // 65535 is the most a 16-bit length field can hold, and the content is empty so that nothing
    // but the name is put to the test.
    QVERIFY(names.add(QString(65535, u'n'), QByteArray()));
    const QByteArray before = names.finish();
    QVERIFY(!names.add(QString(65536, u'n'), QByteArray()));
    QVERIFY(!names.add(QString(32768, u'é'), QByteArray())); // 65 536 bytes of UTF-8
    QCOMPARE(names.finish(), before);

    StoredZip entries(stamp());
    for (int i = 0; i < 65535; ++i)
        QVERIFY(entries.add(QStringLiteral("e"), QByteArray()));
    // The entry count also has 16 bits, so the 65536th entry is refused and the count stays at
    // 65535.
    QVERIFY(!entries.add(QStringLiteral("one too many"), QByteArray()));
    QCOMPARE(entries.count(), 65535);
    const QByteArray archive = entries.finish();
    QCOMPARE(u16(archive, archive.size() - 22 + 10), 65535);
}

void TestStoredZip::deflatedEntries_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("pieces");
    QTest::addColumn<bool>("shrinks");
    QTest::addColumn<Pieces>("how");

    QByteArray markup;
    for (int r = 1; r <= 20000; ++r)
        markup += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r)
            + "\" t=\"s\"><v>" + QByteArray::number(r % 97) + "</v></c></row>";
    // A linear congruential generator with a fixed start gives the same bytes in every run.
    // Unsigned arithmetic wraps at 32 bits by definition, and the top byte is used because the low
    // bits of such a generator repeat quickly. The first step gives x = 3554416254 and the byte
    // 0xD3.
    const auto noiseOf = [](qsizetype size) {
        QByteArray noise(size, Qt::Uninitialized);
        std::uint32_t x = 12345;
        for (char &byte : noise) {
            x = x * 1103515245u + 12345u;
            byte = char(x >> 24);
        }
        return noise;
    };
    const QByteArray noise = noiseOf(70000);

    QByteArray large; // about 6 MB: across several growths of the archive
    for (int i = 0; i < 6; ++i)
        large += markup;

    QTest::newRow("empty") << QByteArray() << 1 << false << Pieces::copied;
    // Three pieces of no bytes: the step is zero, and the entry must still become a valid, empty
    // deflate stream.
    QTest::newRow("empty, as empty pieces") << QByteArray() << 3 << false << Pieces::copied;
    QTest::newRow("empty, as empty room") << QByteArray() << 3 << false << Pieces::inPlace;
    QTest::newRow("short text") << QByteArray("hi") << 1 << false << Pieces::copied;
    QTest::newRow("markup, whole") << markup << 1 << true << Pieces::copied;
    QTest::newRow("markup, in 7 pieces") << markup << 7 << true << Pieces::copied;
    QTest::newRow("incompressible bytes, in 3 pieces") << noise << 3 << false << Pieces::copied;
    QTest::newRow("3 MB of incompressible bytes, whole") << noiseOf(3 << 20) << 1 << false << Pieces::copied;
    QTest::newRow("6 MB of markup, in 40 pieces") << large << 40 << true << Pieces::copied;

    // The same pieces written into the room the writer hands out, or by turns copied and
    // written in place (a copied piece must follow what the room held, not overtake it).
    QTest::newRow("markup, in 7 pieces, in place") << markup << 7 << true << Pieces::inPlace;
    QTest::newRow("6 MB of markup, in 40 pieces, in place") << large << 40 << true << Pieces::inPlace;
    QTest::newRow("incompressible bytes, in 5 pieces, in place") << noise << 5 << false << Pieces::inPlace;
    QTest::newRow("markup, in 7 pieces, by turns") << markup << 7 << true << Pieces::byTurns;
    QTest::newRow("incompressible bytes, in 5 pieces, by turns") << noise << 5 << false << Pieces::byTurns;
}

// A deflated entry, handed over whole or in pieces: method 8 in both records, the CRC and
// size of the data, the compressed size of what lies in the archive, which inflates back
// to the data; the next entry starts right after it.
void TestStoredZip::deflatedEntries()
{
    QFETCH(QByteArray, data);
    QFETCH(int, pieces);
    QFETCH(bool, shrinks);
    QFETCH(Pieces, how);

    StoredZip zip(stamp());
    // A row with one piece goes through add(), so its value of how has no effect.
    if (pieces == 1) {
        QVERIFY(zip.add(QStringLiteral("part.xml"), data, StoredZip::Method::deflated));
    } else {
        QVERIFY(zip.begin(QStringLiteral("part.xml"), StoredZip::Method::deflated));
        const qsizetype step = data.size() / pieces;
        for (int i = 0; i < pieces; ++i) {
            // The last piece takes what the division leaves over: 70000 bytes in 3 pieces are
            // 23333, 23333 and 23334.
            const QByteArrayView piece =
                QByteArrayView(data).sliced(i * step, i + 1 < pieces ? step : data.size() - i * step);
            // By turns, pieces with an even number are written in place and the odd ones copied,
            // starting in place.
            if (how == Pieces::copied || (how == Pieces::byTurns && i % 2 == 1)) {
                zip.write(piece);
            } else {
                char *room = zip.room(piece.size() + 100); // more than is used
                // An empty view may have a null pointer, which memcpy must not be given even for
                // zero bytes.
                if (!piece.isEmpty())
                    std::memcpy(room, piece.data(), size_t(piece.size()));
                zip.wrote(room + piece.size());
            }
        }
        QVERIFY(zip.end());
    }
    // A stored entry after the deflated one shows whether the compressed size leads exactly to the
    // next header.
    QVERIFY(zip.add(QStringLiteral("next"), QByteArray("after")));
    const QByteArray archive = zip.finish();

    QCOMPARE(u16(archive, 8), 8);
    const std::uint32_t crc = CRC32::checksum(data);
    QCOMPARE(u32(archive, 14), crc);
    const qsizetype compressed = u32(archive, 18);
    QCOMPARE(u32(archive, 22), std::uint32_t(data.size()));
    // The data starts after the 30 fixed bytes and the 8 of part.xml. The header's compressed size
    // cuts out the stream, so a wrong size fails here.
    QCOMPARE(inflated(archive.mid(30 + 8, compressed), data.size()), data);
    // Repetitive markup must shrink to less than a fifth; the other rows set no limit, since short
    // or random data may even grow.
    if (shrinks)
        QVERIFY2(compressed < data.size() / 5, qPrintable(QString::number(compressed)));

    const qsizetype next = 30 + 8 + compressed;
    QCOMPARE(u32(archive, next), 0x04034B50u);
    QCOMPARE(u16(archive, next + 8), 0);
    QCOMPARE(archive.mid(next + 30 + 4, 5), QByteArray("after"));

    const qsizetype central = next + 30 + 4 + 5;
    QCOMPARE(u32(archive, central), 0x02014B50u);
    QCOMPARE(u16(archive, central + 10), 8);
    QCOMPARE(u32(archive, central + 16), crc);
    QCOMPARE(u32(archive, central + 20), std::uint32_t(compressed));
    QCOMPARE(u32(archive, central + 24), std::uint32_t(data.size()));
    // The second directory record follows the first, which has 46 bytes and a name of 8; at 42 in
    // it stands the offset of its local header.
    QCOMPARE(u32(archive, central + 46 + 8 + 42), std::uint32_t(next));
}

QTEST_GUILESS_MAIN(TestStoredZip)
#include "tst_storedzip.moc"
