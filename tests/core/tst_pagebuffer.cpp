// SPDX-License-Identifier: MIT
#include "core/PageBuffer.h"

#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstring>

class TestPageBuffer : public QObject
{
    Q_OBJECT

private slots:
    void growsKeepingItsBytes_data();
    void growsKeepingItsBytes();
    void roomThenSize();
    void hugeArray_data();
    void hugeArray();
};

// Bytes that differ from place to place, so a piece copied to the wrong place shows.
static QByteArray pattern(qsizetype size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    std::uint32_t x = std::uint32_t(seed) * 2654435761u + 1;
    for (char &byte : bytes) {
        x = x * 1103515245u + 12345u;
        byte = char(x >> 24);
    }
    return bytes;
}

void TestPageBuffer::growsKeepingItsBytes_data()
{
    QTest::addColumn<qsizetype>("piece");
    QTest::addColumn<qsizetype>("total");

    QTest::newRow("nothing") << qsizetype(0) << qsizetype(0);
    QTest::newRow("one byte") << qsizetype(1) << qsizetype(1);
    QTest::newRow("small pieces within the first mapping") << qsizetype(100) << qsizetype(60000);
    // Past 4 MiB the mapping is asked for as huge pages, and must still grow after that.
    QTest::newRow("small pieces past the huge-page size, growing many times")
        << qsizetype(4099) << qsizetype(20 << 20);
    QTest::newRow("pieces of 1 MiB up to 40 MiB") << qsizetype(1 << 20) << qsizetype(40 << 20);
    QTest::newRow("one piece of 9 MiB") << qsizetype(9 << 20) << qsizetype(9 << 20);
}

// Appended pieces come back in order whatever the growth in between, through both ways of
// appending.
void TestPageBuffer::growsKeepingItsBytes()
{
    QFETCH(qsizetype, piece);
    QFETCH(qsizetype, total);

    for (const bool trying : {false, true}) {
        const QByteArray expected = pattern(total, int(piece));
        PageBuffer buffer;
        for (qsizetype at = 0; at < total; at += piece) {
            const QByteArrayView next = QByteArrayView(expected).sliced(at, std::min(piece, total - at));
            if (trying)
                QVERIFY(buffer.tryAppend(next));
            else
                buffer.append(next);
        }
        QCOMPARE(buffer.size(), total);
        QVERIFY(buffer.view() == QByteArrayView(expected));
        buffer.clear();
        QCOMPARE(buffer.size(), 0);
    }
}

void TestPageBuffer::roomThenSize()
{
    PageBuffer buffer;
    buffer.append("head");
    char *at = buffer.room(5 << 20);
    std::memset(at, 'x', 5 << 20);
    buffer.setSize(4 + (5 << 20));
    buffer.append("tail");
    QCOMPARE(buffer.size(), 4 + (5 << 20) + 4);
    QVERIFY(buffer.view().startsWith("headxxx"));
    QVERIFY(buffer.view().endsWith("xxxtail"));
}

void TestPageBuffer::hugeArray_data()
{
    QTest::addColumn<qsizetype>("size");
    QTest::newRow("empty") << qsizetype(0);
    QTest::newRow("small") << qsizetype(10);
    QTest::newRow("12 MiB") << qsizetype(12 << 20);
}

void TestPageBuffer::hugeArray()
{
    QFETCH(qsizetype, size);
    QByteArray bytes = PageBuffer::hugeArray(size);
    QCOMPARE(bytes.size(), size);
    bytes.fill('y');
    bytes.append('z');
    QCOMPARE(bytes.count('y'), size);
}

QTEST_GUILESS_MAIN(TestPageBuffer)
#include "tst_pagebuffer.moc"
