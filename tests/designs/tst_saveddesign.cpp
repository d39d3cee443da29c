// SPDX-License-Identifier: MIT
#include "designs/SavedDesign.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using TestFiles::writeFile;
using TestFiles::readFile;

using namespace Qt::StringLiterals;

namespace {

// Returns 264 bytes: each value from 0 to 255 once, then the 8-byte PNG signature. Zero bytes and
// invalid UTF-8 among them mean the picture survives only if it is handled as binary, not as text.
// As the signature comes last, this is no real PNG, yet the round trips expect it back unchanged.
QByteArray everyByte()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    return bytes + "\x89PNG\r\n\x1a\n";
}

// Sets each field the tests look at except format and version, which keep their defaults. The
// tests for round trips, key order, truncation, failed writes and equality build on it, so a
// change here reaches them all.
SavedDesign sampleDesign()
{
    SavedDesign design;
    design.name = u"Holiday cards"_s;
    design.labelType = u"8662"_s;
    design.repeatOneContact = true;
    design.style.fontFamily = u"DejaVu Serif"_s;
    design.style.autoSize = false;
    design.style.fontSize = 7.5;
    design.style.boldFirstLine = true;
    design.style.alignment = LabelStyle::Alignment::Center;
    // The quotation marks and line feeds need escaping in JSON, the ampersand and angle brackets
    // don't. keysAreSorted spells out the written form of this text and must change with it.
    design.style.layout = u"{Name on Label}\n\"{Organization}\" & <co>\n{Full Address}"_s;
    design.style.imagePNG = everyByte();
    return design;
}

// A design file as another program might write it, with `replace` applied to the text.
QByteArray designText(const QString &from = {}, const QString &to = {})
{
    // In a raw string the \n inside the layout stays a backslash and an n, which is the JSON
    // escape; a real line break inside a JSON string would be invalid.
    QString text = uR"({"format": "quillo-design", "version": 1, "name": "Club",
        "labelType": "5160", "repeatOneContact": false,
        "style": {"fontFamily": "Helvetica Neue", "autoSize": true, "fontSize": 11,
                  "boldFirstLine": false, "alignment": "left",
                  "layout": "{First Name} {Last Name}\n{Full Address}"}})"_s;
    if (!from.isEmpty()) {
        // Just the first occurrence is replaced, so a row has to quote enough text to hit the
        // right place. The assertion stops a row whose text isn't there, which would otherwise
        // test something other than its name says.
        const qsizetype at = text.indexOf(from);
        Q_ASSERT(at >= 0);
        text.replace(at, from.size(), to);
    }
    return text.toUtf8();
}

// The one message expected for a refused design, whatever the cause. It names the file without its
// folder: "/some/folder/Club.quillo" and "Club.quillo" give the same text, so tests that compare
// it must call their file Club.quillo.
const QString message = u"\u201CClub.quillo\u201D isn\u2019t a Quillo design."_s;

} // namespace

// Pins down the design file format from both sides. Designs go through toJSON and fromJSON and
// must come back equal; JSON texts made by changing one spot of a valid design must be accepted or
// be refused with the shared message; and read and write are tried on real files, including
// missing, oversized and unreadable ones. The tests share no state: those that need files make
// their own temporary folder, so they can run alone or in another order.
class TestSavedDesign : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void roundTrip_data();
    void roundTrip();
    void keysAreSorted();
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
    void everyTruncationIsRefused();
    void fileRoundTrip();
    void unreadableFiles_data();
    void unreadableFiles();
    void oversizedFileIsNotRead();
    void sizeLimitBoundary();
    void failedWriteKeepsOldFile();
    void equality();
};

void TestSavedDesign::defaults()
{
    const SavedDesign design;
    // The format has to be right without being set, because fromJSON refuses a design with another
    // one and the default design must survive a round trip.
    QCOMPARE(design.format, u"quillo-design"_s);
    QCOMPARE(design.version, qint64(1));
    QVERIFY(!design.repeatOneContact);
    QVERIFY(design.style == LabelStyle());
}

void TestSavedDesign::roundTrip_data()
{
    QTest::addColumn<SavedDesign>("design");
    QTest::newRow("defaults") << SavedDesign();
    QTest::newRow("every field set, picture bytes included") << sampleDesign();
    SavedDesign odd = sampleDesign();
    odd.name = u"a/b:c \u00E9t\u00E9 \U0001F4EE \"quoted\" \\ back"_s;
    odd.labelType = u"9999"_s;
    // 9223372036854775807 has no exact double; the nearest is one higher and no longer fits 64
    // bits. The version comes back right only if it passes through JSON as an integer.
    odd.version = std::numeric_limits<qint64>::max();
    // As a double this is 0.30000000000000004, not 0.3, so it needs 17 significant digits in the
    // file to come back as the same number.
    odd.style.fontSize = 0.1 + 0.2;
    odd.style.imagePNG.reset();
    QTest::newRow("odd texts, unknown template, largest version") << odd;
    SavedDesign low;
    low.version = std::numeric_limits<qint64>::min();
    // An empty text is a value and must be read back, unlike a missing key, which is refused.
    low.name = u""_s;
    low.style.layout = u""_s;
    QTest::newRow("empty texts, smallest version") << low;
}

void TestSavedDesign::roundTrip()
{
    QFETCH(SavedDesign, design);
    const QByteArray json = design.toJSON();
    const Result<SavedDesign> read = SavedDesign::fromJSON(json, u"x.quillo"_s);
    // QVERIFY2 may build its message even when the check passes, so error() is asked for only when
    // there is an error.
    QVERIFY2(read.ok(), qPrintable(read.ok() ? QString() : read.error().message));
    QVERIFY(*read == design);
    // Compared again field by field because a failing == says no more than false, while QCOMPARE
    // prints both values.
    QCOMPARE(read->version, design.version);
    QCOMPARE(read->style.imagePNG, design.style.imagePNG);
    QCOMPARE(read->style.fontSize, design.style.fontSize);
    // Writing what was read gives the same bytes.
    QCOMPARE(read->toJSON(), json);
}

// The file lists its keys sorted at every level, pretty-printed, UTF-8 without a BOM.
void TestSavedDesign::keysAreSorted()
{
    const QByteArray json = sampleDesign().toJSON();
    // A byte order mark would come before the brace and fail here.
    QVERIFY(json.startsWith("{\n"));
    QVERIFY(json.count('\n') > 10);
    const QString text = QString::fromUtf8(json);
    // Captures the indentation and the key of each line that starts with one. The quotation marks
    // inside the layout don't match, since its line feeds are written as escapes and so never
    // begin a new line.
    const QRegularExpression key(uR"re(^( *)"(\w+)":)re"_s, QRegularExpression::MultilineOption);
    QStringList top;
    QStringList style;
    // Qt indents by four spaces a level: four before "name" put it in the top list, eight before
    // "fontSize" put it in the style list. The order of appearance is kept, so the comparisons
    // below check the sorting.
    for (auto it = key.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        (m.capturedLength(1) == 4 ? top : style).append(m.captured(2));
    }
    QCOMPARE(top, QStringList({u"format"_s, u"labelType"_s, u"name"_s, u"repeatOneContact"_s,
                               u"style"_s, u"version"_s}));
    // imagePNG is among the keys because the sample has a picture.
    QCOMPARE(style, QStringList({u"alignment"_s, u"autoSize"_s, u"boldFirstLine"_s,
                                 u"fontFamily"_s, u"fontSize"_s, u"imagePNG"_s, u"layout"_s}));
    // The picture is Base64 in one piece; the layout's line feeds are JSON escapes.
    QVERIFY(text.contains(u"\"imagePNG\": \""_s + QString::fromLatin1(everyByte().toBase64())
                          + u"\""_s));
    QVERIFY(text.contains(uR"("layout": "{Name on Label}\n\"{Organization}\" & <co>\n{Full Address}")"_s));
    QVERIFY(text.contains(uR"("version": 1)"_s));
    QVERIFY(text.contains(uR"("repeatOneContact": true)"_s));
}

void TestSavedDesign::accepted_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<qint64>("version");
    QTest::addColumn<QString>("name");

    QTest::newRow("as another program writes it") << designText() << qint64(1) << u"Club"_s;
    QTest::newRow("version 3 kept") << designText(u"\"version\": 1"_s, u"\"version\": 3"_s)
                                    << qint64(3) << u"Club"_s;
    QTest::newRow("version 0") << designText(u"\"version\": 1"_s, u"\"version\": 0"_s)
                               << qint64(0) << u"Club"_s;
    QTest::newRow("negative version") << designText(u"\"version\": 1"_s, u"\"version\": -7"_s)
                                      << qint64(-7) << u"Club"_s;
    // 1.0 is a whole number and counts as version 1, while 1.5 is refused below.
    QTest::newRow("version written as 1.0")
        << designText(u"\"version\": 1"_s, u"\"version\": 1.0"_s) << qint64(1) << u"Club"_s;
    // Puts an unknown key with a nested value in front of "name"; the known keys after it must
    // still be read.
    QTest::newRow("unknown keys ignored")
        << designText(u"\"name\""_s, u"\"colour\": [1, {\"x\": null}], \"name\""_s) << qint64(1)
        << u"Club"_s;
    QTest::newRow("unknown style key ignored")
        << designText(u"\"autoSize\""_s, u"\"rotation\": 90, \"autoSize\""_s) << qint64(1)
        << u"Club"_s;
    QTest::newRow("compact, keys in another order")
        << R"({"style":{"layout":"","alignment":"center","boldFirstLine":true,"fontSize":9,"autoSize":false,"fontFamily":"X"},"version":1,"repeatOneContact":true,"name":"Z","labelType":"5167","format":"quillo-design"})"_ba
        << qint64(1) << u"Z"_s;
    QTest::newRow("unknown template id") << designText(u"\"5160\""_s, u"\"A4-99\""_s)
                                         << qint64(1) << u"Club"_s;
    // 200 is the largest size accepted: 200.5 is among the refused ones.
    QTest::newRow("font size 200 pt") << designText(u"\"fontSize\": 11"_s, u"\"fontSize\": 200"_s)
                                      << qint64(1) << u"Club"_s;
    QTest::newRow("font size a tenth of a point")
        << designText(u"\"fontSize\": 11"_s, u"\"fontSize\": 0.1"_s) << qint64(1) << u"Club"_s;
    QTest::newRow("name need not match the file's")
        << designText(u"\"Club\""_s, u"\"Caf\\u00e9 \\ud83d\\udcee\""_s) << qint64(1)
        << u"Caf\u00E9 \U0001F4EE"_s;
}

void TestSavedDesign::accepted()
{
    QFETCH(QByteArray, json);
    QFETCH(qint64, version);
    QFETCH(QString, name);
    const Result<SavedDesign> design = SavedDesign::fromJSON(json, u"/tmp/Club.quillo"_s);
    QVERIFY2(design.ok(), qPrintable(design.ok() ? QString() : design.error().message));
    QCOMPARE(design->version, version);
    QCOMPARE(design->name, name);
    QCOMPARE(design->format, u"quillo-design"_s);
}

void TestSavedDesign::refused_data()
{
    QTest::addColumn<QByteArray>("json");
    const QByteArray valid = designText();

    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("not JSON") << "BEGIN:VCARD\r\nVERSION:3.0\r\n"_ba;
    QTest::newRow("array") << "[" + valid + "]";
    QTest::newRow("a string") << "\"quillo-design\""_ba;
    // A complete design followed by more than white space is refused, so reading may not stop at
    // the closing brace.
    QTest::newRow("trailing garbage") << valid + "}";
    // The brackets are balanced and the key is unknown, so depth alone is the reason to refuse:
    // 100,000 levels, where Qt's parser stops at 1024.
    QTest::newRow("nesting deeper than the parser allows")
        << designText().replace("\"name\"", "\"deep\": " + QByteArray(100000, '[')
                                                + QByteArray(100000, ']') + ", \"name\"");
    // U+00FF is the two bytes C3 BF in UTF-8. Replacing them with a single FF, a byte that never
    // occurs in UTF-8, breaks the text inside an otherwise valid design.
    QTest::newRow("invalid UTF-8 in a string") << designText(u"Club"_s, u"Cl\u00FFb"_s).replace("\xC3\xBF", "\xFF");
    QTest::newRow("format in other letter case")
        << designText(u"quillo-design"_s, u"Quillo-Design"_s);
    QTest::newRow("other format") << designText(u"quillo-design"_s, u"quillo-template"_s);
    QTest::newRow("format with a space") << designText(u"quillo-design"_s, u"quillo-design "_s);

    const QStringList keys{u"format"_s, u"version"_s, u"name"_s, u"labelType"_s,
                           u"repeatOneContact"_s, u"style"_s};
    // "name" becomes "xname", for example. Unknown keys are ignored, so what makes the design fail
    // is the key now missing.
    for (const QString &key : keys) {
        // Renaming a key is removing it.
        QTest::newRow(qPrintable(u"without "_s + key))
            << designText(u"\""_s + key + u"\""_s, u"\"x"_s + key + u"\""_s);
    }
    QTest::newRow("format not a string") << designText(u"\"quillo-design\""_s, u"1"_s);
    QTest::newRow("format null") << designText(u"\"quillo-design\""_s, u"null"_s);
    QTest::newRow("version a string") << designText(u"\"version\": 1"_s, u"\"version\": \"1\""_s);
    QTest::newRow("version a fraction") << designText(u"\"version\": 1"_s, u"\"version\": 1.5"_s);
    // One more than the largest qint64. It is a whole number even as a double, so testing for a
    // fraction is not enough; the range counts too.
    QTest::newRow("version beyond 64 bits")
        << designText(u"\"version\": 1"_s, u"\"version\": 9223372036854775808"_s);
    // Converting a double this large to an integer is undefined in C++, so it has to be refused
    // before any conversion.
    QTest::newRow("version far beyond") << designText(u"\"version\": 1"_s, u"\"version\": 1e300"_s);
    QTest::newRow("name a number") << designText(u"\"Club\""_s, u"7"_s);
    QTest::newRow("labelType a number") << designText(u"\"5160\""_s, u"5160"_s);
    QTest::newRow("repeatOneContact a string")
        << designText(u"\"repeatOneContact\": false"_s, u"\"repeatOneContact\": \"false\""_s);
    // 0 is not taken for false: the value must be a JSON boolean.
    QTest::newRow("repeatOneContact a number")
        << designText(u"\"repeatOneContact\": false"_s, u"\"repeatOneContact\": 0"_s);
    QTest::newRow("style a string") << R"({"format":"quillo-design","version":1,"name":"Club","labelType":"5160","repeatOneContact":false,"style":"{}"})"_ba;
    QTest::newRow("style empty") << R"({"format":"quillo-design","version":1,"name":"Club","labelType":"5160","repeatOneContact":false,"style":{}})"_ba;
    QTest::newRow("style alignment right") << designText(u"\"left\""_s, u"\"right\""_s);
    QTest::newRow("style without layout") << designText(u"\"layout\""_s, u"\"xlayout\""_s);
    QTest::newRow("style font size a string") << designText(u"\"fontSize\": 11"_s, u"\"fontSize\": \"11\""_s);
    // Sizes no label can be set in, refused whether or not automatic sizing is on.
    QTest::newRow("font size 0") << designText(u"\"fontSize\": 11"_s, u"\"fontSize\": 0"_s);
    QTest::newRow("font size negative") << designText(u"\"fontSize\": 11"_s, u"\"fontSize\": -5"_s);
    QTest::newRow("font size just above 200 pt")
        << designText(u"\"fontSize\": 11"_s, u"\"fontSize\": 200.5"_s);
    QTest::newRow("font size a million") << designText(u"\"fontSize\": 11"_s, u"\"fontSize\": 1e6"_s);
    QTest::newRow("font size near the largest double")
        << designText(u"\"fontSize\": 11"_s, u"\"fontSize\": 1e308"_s);
    // The largest double is about 1.8e308, so this number can't be represented at all, unlike the
    // 1e308 above.
    QTest::newRow("font size beyond a double") << designText(u"\"fontSize\": 11"_s, u"\"fontSize\": 1e400"_s);
    // Adds a picture to a design that has none; the asterisks are outside the Base64 alphabet, and
    // the rest stays valid.
    QTest::newRow("style picture not Base64")
        << designText(u"\"alignment\""_s, u"\"imagePNG\": \"***\", \"alignment\""_s);
}

void TestSavedDesign::refused()
{
    QFETCH(QByteArray, json);
    const Result<SavedDesign> design = SavedDesign::fromJSON(json, u"/some/folder/Club.quillo"_s);
    QVERIFY(!design.ok());
    QCOMPARE(design.error().message, message);
}

// A file cut short anywhere is refused with the same message, never read in part.
void TestSavedDesign::everyTruncationIsRefused()
{
    const QByteArray json = sampleDesign().toJSON();
    QVERIFY(json.endsWith("}\n"));
    // The text ends with a brace and a line feed, and without just the line feed it is still a
    // complete design. The loop therefore stops one short: of 10 bytes it tries prefixes of 0 to
    // 8, and the longest lacks the brace.
    for (qsizetype length = 0; length < json.size() - 1; ++length) {
        const Result<SavedDesign> design = SavedDesign::fromJSON(json.first(length), u"Club.quillo"_s);
        QVERIFY2(!design.ok(), qPrintable(u"read a prefix of %1 bytes"_s.arg(length)));
        QCOMPARE(design.error().message, message);
    }
}

void TestSavedDesign::fileRoundTrip()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"Holiday.quillo"_s);
    // The file exists already, so the write has to replace its content, not add to it.
    QVERIFY(writeFile(path, "old content that is longer than nothing"));
    const SavedDesign design = sampleDesign();
    const Result<std::monostate> written = design.write(path);
    QVERIFY(written.ok());
    QCOMPARE(readFile(path), design.toJSON());
    // Hidden files are listed too, so a temporary file left over from writing would show up here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"Holiday.quillo"_s});
    const Result<SavedDesign> read = SavedDesign::read(path);
    QVERIFY(read.ok());
    QVERIFY(*read == design);
    QCOMPARE(read->style.imagePNG, design.style.imagePNG);
}

void TestSavedDesign::unreadableFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing file") << u"missing"_s;
    QTest::newRow("a folder") << u"folder"_s;
    QTest::newRow("no permission") << u"unreadable"_s;
    QTest::newRow("a PNG") << u"png"_s;
}

void TestSavedDesign::unreadableFiles()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"Club.quillo"_s);
    // "missing" matches no branch, so nothing is created at the path.
    if (kind == u"folder") {
        QVERIFY(QDir(dir.path()).mkdir(u"Club.quillo"_s));
    } else if (kind == u"unreadable") {
        QVERIFY(writeFile(path, designText()));
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        // Some users, such as root, can open the file in spite of its permissions; the row would
        // then read a valid design, so it is skipped.
        if (QFile(path).open(QIODevice::ReadOnly))
            QSKIP("running with permission to read any file");
    } else if (kind == u"png") {
        // This file opens and reads normally and fails because its content, which begins with a
        // zero byte, is not JSON.
        QVERIFY(writeFile(path, everyByte()));
    }
    const Result<SavedDesign> design = SavedDesign::read(path);
    QVERIFY(!design.ok());
    QCOMPARE(design.error().message, message);
}

// A 50 MB file is refused from its announced size, before anything is read into memory.
void TestSavedDesign::oversizedFileIsNotRead()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"Club.quillo"_s);
    {
        // The inner block closes the file, so its content and size are on disk before read() looks
        // at it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(designText()) > 0);
        // Extends the file to 50,000,000 bytes without building them in memory; the design stays
        // at its beginning.
        QVERIFY(file.resize(qint64(50) * 1000 * 1000));
    }
    const Result<SavedDesign> design = SavedDesign::read(path);
    QVERIFY(!design.ok());
    QCOMPARE(design.error().message, message);

    // One byte past the limit, handed straight to fromJSON, where there is no file to ask for its
    // size.
    const QByteArray big(SavedDesign::maxFileSize + 1, ' ');
    QCOMPARE(SavedDesign::fromJSON(big, path).error().message, message);
}

// A valid design padded with white space to exactly the limit is read; one byte more is not.
void TestSavedDesign::sizeLimitBoundary()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"Club.quillo"_s);
    QByteArray json = designText();
    // The padding is the limit less the size so far, which makes the total exactly maxFileSize.
    // JSON allows white space after the closing brace, so the design stays valid and the byte
    // added below changes nothing but the size.
    json.append(QByteArray(SavedDesign::maxFileSize - json.size(), '\n'));
    QVERIFY(writeFile(path, json));
    QVERIFY(SavedDesign::read(path).ok());
    QVERIFY(SavedDesign::fromJSON(json, path).ok());
    json.append(' ');
    QVERIFY(writeFile(path, json));
    QCOMPARE(SavedDesign::read(path).error().message, message);
    QCOMPARE(SavedDesign::fromJSON(json, path).error().message, message);
}

void TestSavedDesign::failedWriteKeepsOldFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // write() is expected to fail here rather than create the folder. The wording of the error
    // isn't fixed, just that there is one.
    const Result<std::monostate> missingFolder
        = sampleDesign().write(dir.filePath(u"no such folder/Club.quillo"_s));
    QVERIFY(!missingFolder.ok());
    QVERIFY(!missingFolder.error().message.isEmpty());

    // A folder where the file should be cannot be replaced.
    const QString folder = dir.filePath(u"Club.quillo"_s);
    QVERIFY(QDir(dir.path()).mkdir(u"Club.quillo"_s));
    QVERIFY(!sampleDesign().write(folder).ok());
    // The failed write must leave what was at the path in place.
    QVERIFY(QFileInfo(folder).isDir());
}

void TestSavedDesign::equality()
{
    const SavedDesign design = sampleDesign();
    SavedDesign other = design;
    QVERIFY(other == design);

    // Plain ASCII is the same in every normalization form, so the name must still be equal.
    other.name = u"Holiday cards"_s.normalized(QString::NormalizationForm_D);
    QVERIFY(other == design);
    SavedDesign accented = design;
    // One character here, an e followed by a combining accent in the other name: different code
    // units for the same text, which have to compare equal.
    accented.name = u"Caf\u00E9"_s;
    other.name = u"Cafe\u0301"_s;
    QVERIFY(other == accented);

    // A file of a newer version is a different design from the live settings' version 1.
    other = design;
    other.version = 3;
    QVERIFY(!(other == design));
    // Each check starts from a fresh copy, so exactly one field differs; a difference left over
    // from the step before would make the next check pass by itself.
    other = design;
    other.format = u"quillo-design2"_s;
    QVERIFY(!(other == design));
    other = design;
    other.repeatOneContact = false;
    QVERIFY(!(other == design));
    other = design;
    other.labelType = u"5160"_s;
    QVERIFY(!(other == design));
    other = design;
    // The sample has a picture, so the optional may be dereferenced. Appending detaches the copy's
    // bytes from those it shares with the design, which stays as it was.
    other.style.imagePNG->append('x');
    QVERIFY(!(other == design));
    other = design;
    // Having no picture is also different from having one.
    other.style.imagePNG.reset();
    QVERIFY(!(other == design));
}

QTEST_GUILESS_MAIN(TestSavedDesign)
#include "tst_saveddesign.moc"
