// SPDX-License-Identifier: MIT
#include "contacts/ZipReader.h"

#include "TestZip.h"

#include <QTest>

namespace {

// Checks how ZipReader opens an archive held in memory and looks up its entries. The helpers here
// build archives through TestZip or lay down raw directory records, so a row can carry one precise
// defect. Rows pass through two levels: bytes without a usable directory must make open() fail,
// while a damaged entry in a readable directory must fail only in file(), with its neighbours
// still readable. Finally, archives with no entries and the listing of names are checked.
TestZipEntry entry(const QByteArray &name, const QByteArray &content, int method = 8)
{
    TestZipEntry e;
    e.name = name;
    e.content = content;
    e.method = method;
    return e;
}

// Entries are written in list order, which matters to the rows with duplicate names. The comment
// lies behind the end record, so a longer one moves that record away from the end of the bytes.
QByteArray zip(const QList<TestZipEntry> &entries, const QByteArray &comment = {})
{
    TestZip archive;
    archive.entries = entries;
    archive.comment = comment;
    return archive.build();
}

// A central directory record on its own, for directories planted where they don't belong.
QByteArray centralRecord(qint64 nameLength)
{
    // The fixed part of a central record takes 46 bytes: 4 of signature, 24 zeros, 2 of name
    // length, 16 zeros. The name length therefore sits at offset 28, and no name follows it,
    // whatever length is announced.
    QByteArray record;
    TestZip::put32(record, 0x02014B50);
    record += QByteArray(24, '\0');
    TestZip::put16(record, nameLength);
    record += QByteArray(16, '\0');
    return record;
}

QByteArray endRecord(qint64 total, qint64 directoryOffset)
{
    // Adds up to 22 bytes, the smallest end record. The count is written twice, for this disk and
    // for the whole archive, and the last two bytes are the comment length, which a caller can
    // chop off and replace.
    QByteArray record;
    TestZip::put32(record, 0x06054B50);
    TestZip::put32(record, 0);
    TestZip::put16(record, total);
    TestZip::put16(record, total);
    TestZip::put32(record, 0);
    TestZip::put32(record, directoryOffset);
    TestZip::put16(record, 0);
    return record;
}

} // namespace

// Qt Test runs a slot once per row of the slot with the same name plus _data, and a slot without
// such a partner once.
class TestZipReader : public QObject
{
    Q_OBJECT

private slots:
    void notAnArchive_data();
    void notAnArchive();
    void entries_data();
    void entries();
    void emptyArchive();
    void names();
};

void TestZipReader::notAnArchive_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray good = zip({entry("a", "alpha")});

    QTest::newRow("no bytes") << QByteArray();
    // With no comment the end record is the last 22 bytes, so 21 of them lack the first byte of
    // its signature.
    QTest::newRow("21 bytes: shorter than an end record") << good.right(21);
    QTest::newRow("22 bytes without signature") << QByteArray(22, 'x');
    QTest::newRow("plain text") << QByteArray("Name,Street\nAda,1 Main St\n");
    // The comment length is a 16-bit field, so 65535 is the longest comment. One byte more puts
    // the end record beyond the range worth searching.
    QTest::newRow("end record further back than any comment reaches")
        << zip({entry("a", "alpha")}, QByteArray(65536, 'c'));
    {
        TestZip archive;
        archive.entries = {entry("a", "alpha")};
        archive.directoryOffset = 1'000'000;
        QTest::newRow("directory offset past the end") << archive.build();
        // The archive has no prefix, so offset 0 holds the first local header, whose signature
        // differs from that of a central record.
        archive.directoryOffset = 0;
        QTest::newRow("directory offset at a local header") << archive.build();
        archive.directoryOffset = 0xFFFFFFFF;
        QTest::newRow("directory offset at 4 GiB") << archive.build();
    }
    {
        TestZip archive;
        archive.entries = {entry("a", "alpha")};
        // The end record counts two records but the directory holds one, so reading the second
        // runs into the end record.
        archive.total = 2;
        QTest::newRow("more records announced than present") << archive.build();
    }
    {
        // The only central record sits at the very end and its name runs past it.
        const QByteArray record = centralRecord(500);
        // The end record's comment length is replaced by 46 and the record follows as its comment,
        // 68 bytes in all. Directory offset 22 points right at it, but a name of 500 bytes would
        // end at 22 + 46 + 500 = 568.
        QByteArray bytes = endRecord(1, 22);
        bytes.chop(2);
        TestZip::put16(bytes, record.size());
        bytes += record;
        QTest::newRow("central record name past the end") << bytes;
    }
    {
        TestZip archive;
        archive.entries = {entry("a", "alpha")};
        // To look for the second record, the reader has to step over the name, extra field and
        // comment of the first. With those lengths filled, the failure must still be noticed after
        // the longer step.
        archive.entries[0].centralComment = "remark";
        archive.entries[0].centralExtra = "xx";
        archive.total = 2;
        QTest::newRow("second record missing after a comment and extra field")
            << archive.build();
    }
}

void TestZipReader::notAnArchive()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!ZipReader::open(bytes));
}

void TestZipReader::entries_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QByteArray>("content");

    const QByteArray text = "<?xml version=\"1.0\"?><sst><si><t>Ada</t></si></sst>";
    const QByteArray megabyteOfZeros(1024 * 1024, '\0');

    // One archive serves the rows that vary only the name asked for. Names match exactly: no case
    // folding, no change of separators and no stripping of a leading slash.
    const QByteArray plain = zip({entry("xl/workbook.xml", text),
                                  entry("stored.txt", "as it is", 0),
                                  entry("zeros", megabyteOfZeros)});
    QTest::newRow("deflated entry") << plain << "xl/workbook.xml" << true << text;
    QTest::newRow("stored entry") << plain << "stored.txt" << true << QByteArray("as it is");
    QTest::newRow("megabyte at a thousand to one") << plain << "zeros" << true
                                                   << megabyteOfZeros;
    QTest::newRow("leading slash is another name") << plain << "/xl/workbook.xml" << false
                                                   << QByteArray();
    QTest::newRow("capitals are another name") << plain << "XL/workbook.xml" << false
                                               << QByteArray();
    QTest::newRow("backslash is another name") << plain << "xl\\workbook.xml" << false
                                               << QByteArray();
    QTest::newRow("empty name") << plain << "" << false << QByteArray();

    QTest::newRow("comment of 65535 bytes")
        << zip({entry("a", "alpha")}, QByteArray(65535, 'c')) << "a" << true
        << QByteArray("alpha");
    {
        // An end record inside the comment, nearest the end, wins: it announces no entries.
        QByteArray fake = endRecord(0, 0);
        QTest::newRow("end record inside the comment wins")
            << zip({entry("a", "alpha")}, "note " + fake) << "a" << false << QByteArray();
        // Its signature in the last 21 bytes cannot start a record and is passed over.
        QTest::newRow("signature too near the end is passed over")
            << zip({entry("a", "alpha")}, "note " + fake.left(21)) << "a" << true
            << QByteArray("alpha");
    }
    {
        TestZip archive;
        archive.prefix = QByteArray(1000, 'M'); // a self-extracting stub, say
        archive.entries = {entry("a", "alpha")};
        QTest::newRow("bytes before the first entry") << archive.build() << "a" << true
                                                      << QByteArray("alpha");
    }
    // Both records named "a" are intact, so only their order in the directory decides which
    // content is returned.
    QTest::newRow("duplicate names: the later record wins")
        << zip({entry("a", "first"), entry("b", "middle"), entry("a", "second")}) << "a"
        << true << QByteArray("second");
    // The byte E9 alone is not valid UTF-8 and becomes U+FFFD, and the entry is then found under
    // that repaired name.
    QTest::newRow("invalid UTF-8 in a name is repaired")
        << zip({entry("caf\xE9.xml", "latin")}) << QString::fromUtf8("caf\uFFFD.xml") << true
        << QByteArray("latin");
    QTest::newRow("UTF-8 name") << zip({entry("Adressen/Müller.xml", "ü")})
                                << QString::fromUtf8("Adressen/Müller.xml") << true
                                << QByteArray("ü");

    // Makes two rows per defect: one reads the altered entry "a", the other reads "b" behind it.
    // The second shows that a bad entry neither stops open() nor spoils the rest of the directory.
    auto tampered = [&](const char *row, auto change, bool found, const QByteArray &content) {
        TestZipEntry e = entry("a", text);
        change(e);
        const QByteArray archive = zip({e, entry("b", "bravo")});
        QTest::newRow(row) << archive << "a" << found << content;
        QTest::newRow(qPrintable(QStringLiteral("%1: other entry still reads").arg(row)))
            << archive << "b" << true << QByteArray("bravo");
    };
    tampered("deflated, announced size 0, is empty", [](TestZipEntry &e) { e.size = 0; }, true,
             QByteArray());
    tampered("deflated without data is empty", [](TestZipEntry &e) { e.data = QByteArray(); },
             true, QByteArray());
    // The text has 51 bytes, so 50 is announced here and 52 in the next row. Inflated data must
    // match the announced size exactly, and a mismatch gives no content rather than a cut or
    // padded one.
    tampered("deflated, announced size one short",
             [&](TestZipEntry &e) { e.size = text.size() - 1; }, false, QByteArray());
    tampered("deflated, announced size one long",
             [&](TestZipEntry &e) { e.size = text.size() + 1; }, false, QByteArray());
    tampered("deflated, announced 4 GiB", [](TestZipEntry &e) { e.size = 0xFFFFFFFF; }, false,
             QByteArray());
    tampered("deflated, announced just above the inflate limit",
             [](TestZipEntry &e) { e.size = ZipReader::maxInflatedSize + 1; }, false, QByteArray());
    // The low three bits of FF mark a final block of type 3, which deflate reserves, so inflating
    // fails at the first byte.
    tampered("corrupt deflate data",
             [](TestZipEntry &e) { e.data = QByteArray(40, '\xFF'); }, false, QByteArray());
    tampered("deflate data cut short", [&](TestZipEntry &e) { e.data = deflateRaw(text).left(10); },
             false, QByteArray());
    // The length of stored data comes from the compressed size, so all 51 bytes come back although
    // 3 are announced.
    tampered("stored entry ignores the announced size",
             [](TestZipEntry &e) {
                 e.method = 0;
                 e.size = 3;
             },
             true, text);
    tampered("unsupported method", [&](TestZipEntry &e) { e.method = 12; e.data = text; }, false,
             QByteArray());
    // The data starts behind the local header's own name and extra field. Counting with the
    // central extra field of 2 bytes instead of the local 300 would start 298 bytes too early.
    tampered("local extra field longer than the central one",
             [](TestZipEntry &e) {
                 e.localExtra = QByteArray(300, 'e');
                 e.centralExtra = "cc";
             },
             true, text);
    // The entry is still looked up by its central name "a", while the 24 bytes of the local name
    // count towards the start of its data: 30 + 24, not 30 + 1.
    tampered("local name longer than the central one",
             [](TestZipEntry &e) { e.localName = "a-much-longer-local-name"; }, true, text);
    tampered("offset past the end", [](TestZipEntry &e) { e.offset = 100000; }, false,
             QByteArray());
    tampered("offset at 4 GiB", [](TestZipEntry &e) { e.offset = 0xFFFFFFFF; }, false,
             QByteArray());
    // Offset 1 lies inside the first local header, so the bytes there don't begin with its
    // signature.
    tampered("offset not at a local header", [](TestZipEntry &e) { e.offset = 1; }, false,
             QByteArray());
    tampered("compressed size past the end", [](TestZipEntry &e) { e.compressed = 100000; },
             false, QByteArray());
    tampered("compressed size of 4 GiB", [](TestZipEntry &e) { e.compressed = 0xFFFFFFFF; },
             false, QByteArray());

    {
        // A stored entry whose data reaches exactly the last byte reads; one byte more doesn't.
        TestZipEntry e = entry("last", "x", 0);
        // The fixed part of a local header has 30 bytes, so with the four letters of "last" the
        // data starts at 34.
        const qint64 start = 30 + e.name.size();
        e.compressed = 0;
        // The first build only measures the archive. The compressed size is a field of fixed
        // width, so another value in it leaves n as it is.
        const qint64 n = zip({e}).size();
        e.compressed = n - start;
        const QByteArray archive = zip({e});
        QTest::newRow("data up to the last byte") << archive << "last" << true
                                                  << archive.mid(start);
        e.compressed = n - start + 1;
        QTest::newRow("data one byte past the end") << zip({e}) << "last" << false << QByteArray();
    }
}

void TestZipReader::entries()
{
    QFETCH(QByteArray, archive);
    QFETCH(QString, name);
    QFETCH(bool, found);
    QFETCH(QByteArray, content);

    // Every row here must open, whatever is wrong with its entry.
    const std::optional<ZipReader> reader = ZipReader::open(archive);
    QVERIFY(reader);
    const std::optional<QByteArray> result = reader->file(name);
    // An empty file and a missing one differ only in whether the optional holds a value. A failed
    // QCOMPARE leaves the function, so the result is read below only when it is there.
    QCOMPARE(bool(result), found);
    if (found)
        QCOMPARE(*result, content);
}

void TestZipReader::emptyArchive()
{
    TestZip archive;
    archive.total = 0;
    archive.entries = {entry("a", "alpha")}; // present, but the end record says none
    // The first archive has no entries at all, the second has one its end record denies. Both
    // open, and the announced count decides.
    for (const QByteArray &bytes : {TestZip().build(), archive.build()}) {
        const std::optional<ZipReader> reader = ZipReader::open(bytes);
        QVERIFY(reader);
        QVERIFY(!reader->file("a"));
        QVERIFY(!reader->file(""));
    }
}

void TestZipReader::names()
{
    const std::optional<ZipReader> reader =
        ZipReader::open(zip({entry("b", "1"), entry("a", "2"), entry("b", "3", 0)}));
    QVERIFY(reader);
    // A name used twice is listed once. The names are sorted first because the test asks for no
    // particular order.
    QStringList names = reader->names();
    names.sort();
    QCOMPARE(names, QStringList({"a", "b"}));
    QVERIFY(ZipReader::open(TestZip().build())->names().isEmpty());
}

QTEST_GUILESS_MAIN(TestZipReader)
#include "tst_zipreader.moc"
