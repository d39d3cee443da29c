// SPDX-License-Identifier: MIT
#include "core/PageBuffer.h"

#include <QTest>

// Checks that an array from PageBuffer::hugeArray has the size asked for, from nothing to 12 MiB,
// and behaves as an ordinary QByteArray.
class TestPageBuffer : public QObject
{
    Q_OBJECT

private slots:
    void hugeArray_data();
    void hugeArray();
};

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
    // Goes past the requested size, so the array must grow and keep what was filled in.
    bytes.append('z');
    QCOMPARE(bytes.count('y'), size);
}

QTEST_GUILESS_MAIN(TestPageBuffer)
#include "tst_pagebuffer.moc"
