// SPDX-License-Identifier: MIT
#include "core/WholeFile.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <csignal>
#include <limits>
#include <thread>

// Holds two ways of reading a file whole to one contract: the exact bytes when they fit the limit,
// no value otherwise. Data rows pair a size, a pipe or a kind of path with a limit and the
// outcome; the tests compare has_value() with it before they look at the bytes. readWholeFile also
// takes a named pipe, while readRegularFile must refuse pipes, devices and folders. Qt Test runs
// initTestCase first, and most tests then work in the folder it checked.
class TestWholeFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sizes_data();
    void sizes();
    void notAFile_data();
    void notAFile();
    void pipeCutOffPastTheLimit_data();
    void pipeCutOffPastTheLimit();
    void regularFilesOnly_data();
    void regularFilesOnly();

private:
    // Lives as long as the test object, so files stay from row to row: file.bin is written anew
    // each time, and the pipe must be removed before it can be made again.
    QTemporaryDir m_dir;
};

void TestWholeFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The pipe's writer must not end the test should the reader stop early.
    std::signal(SIGPIPE, SIG_IGN);
}

void TestWholeFile::sizes_data()
{
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<bool>("read");

    QTest::newRow("empty file") << qsizetype(0) << qint64(10) << true;
    QTest::newRow("below the limit") << qsizetype(9) << qint64(10) << true;
    QTest::newRow("exactly the limit") << qsizetype(10) << qint64(10) << true;
    QTest::newRow("one byte over") << qsizetype(11) << qint64(10) << false;
    QTest::newRow("limit zero, empty file") << qsizetype(0) << qint64(0) << true;
    QTest::newRow("limit zero, one byte") << qsizetype(1) << qint64(0) << false;
    QTest::newRow("larger than one piece, no limit")
        << qsizetype(200'000) << std::numeric_limits<qint64>::max() << true;
    QTest::newRow("larger than one piece, exactly the limit")
        << qsizetype(200'000) << qint64(200'000) << true;
}

void TestWholeFile::sizes()
{
    QFETCH(qsizetype, size);
    QFETCH(qint64, limit);
    QFETCH(bool, read);

    // The letters repeat after 26 bytes, so a piece lost, doubled or out of order would normally
    // show, which equal bytes would hide.
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 26);
    const QString path = m_dir.filePath(QStringLiteral("file.bin"));
    QVERIFY(TestFiles::writeFile(path, bytes));

    const std::optional<QByteArray> result = readWholeFile(path, limit);
    QCOMPARE(result.has_value(), read);
    // Dereferencing an empty optional is undefined, so the bytes are compared just where a result
    // was due.
    if (read)
        QCOMPARE(*result, bytes);
}

void TestWholeFile::notAFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing") << QStringLiteral("missing.bin");
    // An empty name stands for the shared folder itself.
    QTest::newRow("a folder") << QString();
}

void TestWholeFile::notAFile()
{
    QFETCH(QString, name);
    QVERIFY(!readWholeFile(name.isEmpty() ? m_dir.path() : m_dir.filePath(name)));
}

void TestWholeFile::pipeCutOffPastTheLimit_data()
{
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<bool>("read");
    // A pipe announces no size: only the bytes that come through count.
    QTest::newRow("within the limit") << qint64(100'000) << true;
    QTest::newRow("past the limit") << qint64(99'999) << false;
}

void TestWholeFile::pipeCutOffPastTheLimit()
{
    QFETCH(qint64, limit);
    QFETCH(bool, read);

    const QString path = m_dir.filePath(QStringLiteral("pipe"));
    // mkfifo fails if the path exists, and the row before leaves its pipe behind.
    QFile::remove(path);
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    const QByteArray bytes(100'000, 'x');
    // Opening a pipe blocks until the other end is opened too, so reader and writer need a thread
    // each.
    std::thread writer([&] {
        QFile fifo(path);
        if (fifo.open(QIODevice::WriteOnly))
            fifo.write(bytes); // fails quietly once the reader has stopped reading
    });
    const std::optional<QByteArray> result = readWholeFile(path, limit);
    // Joined before the first check: a failing QCOMPARE returns at once, and destroying a thread
    // that is still joinable ends the program. The writer also uses path and bytes by reference.
    writer.join();
    QCOMPARE(result.has_value(), read);
    if (read)
        QCOMPARE(*result, bytes);
}

void TestWholeFile::regularFilesOnly_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<bool>("read");

    const qint64 noLimit = std::numeric_limits<qint64>::max();
    QTest::newRow("a regular file") << "file" << noLimit << true;
    QTest::newRow("a link to a regular file") << "link" << noLimit << true;
    // The content is 10 bytes long, so a limit of 3 is too small.
    QTest::newRow("a regular file past the limit") << "file" << qint64(3) << false;
    QTest::newRow("missing") << "missing" << noLimit << false;
    QTest::newRow("a folder") << "folder" << noLimit << false;
    // Neither waited for (no one ever writes to the pipe) nor read to the end of memory.
    QTest::newRow("a named pipe") << "pipe" << noLimit << false;
    QTest::newRow("/dev/zero") << "/dev/zero" << noLimit << false;
    QTest::newRow("/dev/null") << "/dev/null" << noLimit << false;
}

void TestWholeFile::regularFilesOnly()
{
    QFETCH(QString, kind);
    QFETCH(qint64, limit);
    QFETCH(bool, read);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray bytes = "Name,City\n";
    const QString file = dir.filePath(QStringLiteral("file.csv"));
    QVERIFY(TestFiles::writeFile(file, bytes));
    // A kind with a leading slash is already a full path. "missing" matches no branch below, so
    // nothing is created for it.
    QString path = kind.startsWith(u'/') ? kind : dir.filePath(kind);
    if (kind == u"file") {
        path = file;
    } else if (kind == u"link") {
        QVERIFY(QFile::link(file, path));
    } else if (kind == u"folder") {
        QVERIFY(QDir(dir.path()).mkdir(kind));
    } else if (kind == u"pipe") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    const std::optional<QByteArray> result = readRegularFile(path, limit);
    QCOMPARE(result.has_value(), read);
    if (read)
        QCOMPARE(*result, bytes);
}

QTEST_GUILESS_MAIN(TestWholeFile)
#include "tst_wholefile.moc"
