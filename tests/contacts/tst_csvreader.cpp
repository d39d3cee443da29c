// SPDX-License-Identifier: MIT
#include "contacts/CSVReader.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unicode/ubrk.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Gives the path of a file in the CSV sample folder. QUILLO_TEST_DATA must be a string literal,
// since it is joined to the folder name when compiling.
QString sample(const QString &name)
{
    return QStringLiteral(QUILLO_TEST_DATA "/samples/csv/") + name;
}

// The user-perceived characters (extended grapheme clusters) of a text, by ICU's
// character break iterator.
QStringList userPerceivedCharacters(const QString &text)
{
    QStringList characters;
    // ICU calls return at once when the status they are given already holds an error, so it has to
    // start out as success.
    UErrorCode status = U_ZERO_ERROR;
    // The iterator works on the string's own UTF-16 units, so the text must stay alive and
    // unchanged until the iterator is closed.
    UBreakIterator *breaks = ubrk_open(UBRK_CHARACTER, "en_US",
                                       reinterpret_cast<const UChar *>(text.utf16()),
                                       int32_t(text.size()), &status);
    if (U_FAILURE(status))
        qFatal("no break iterator");
    int32_t start = ubrk_first(breaks);
    // Boundaries are counted in UTF-16 units, as QString counts them, so they can be used for
    // mid() directly. "a\r\nb" gives "a", "\r\n" and "b"; an empty text ends the loop at once and
    // gives an empty list.
    for (int32_t end = ubrk_next(breaks); end != UBRK_DONE; start = end, end = ubrk_next(breaks))
        characters.append(text.mid(start, end - start));
    // The iterator from ubrk_open() belongs to the caller and has to be closed by hand.
    ubrk_close(breaks);
    return characters;
}

// The splitting rules as stated, walked one user-perceived character at a time: slow, but
// plainly right, so the splitter can be checked against it on any text.
Table referenceSplit(const QString &text, QChar delimiter)
{
    // Comparing whole characters is what makes the marks matter: a comma followed by U+0301 is one
    // character that differs from "," and so counts as text.
    const QStringList characters = userPerceivedCharacters(text);
    Table table;
    QStringList row;
    QString field;
    bool inQuotes = false;
    const QString quote = QStringLiteral("\"");
    const QString delimiterText(delimiter);
    // CR followed by LF is one character here, so the pair ends one row and not two.
    const auto isBreak = [](const QString &c) { return c == u"\n" || c == u"\r" || c == u"\r\n"; };
    for (qsizetype i = 0; i < characters.size(); ++i) {
        QString c = characters.at(i);
        if (inQuotes) {
            if (c != quote) {
                field += c;
                continue;
            }
            // A quote at the very end has nothing after it to look at, so it simply closes the
            // field.
            if (i + 1 == characters.size()) {
                inQuotes = false;
                break;
            }
            // Two quotes in a row stand for one quote in the text; the second is skipped so that
            // it does not close the field.
            if (characters.at(i + 1) == quote) {
                field += quote;
                ++i;
                continue;
            }
            // The quote closed the field, and the character after it is taken up right away under
            // the rules outside quotes. In "\"ab\"cd,e" the c joins the field, giving "abcd"; a
            // delimiter there would end it.
            inQuotes = false;
            c = characters.at(++i);
        }
        // A quote opens a quoted field only while the field is still empty; in "ab\"c" it is plain
        // text.
        if (c == quote && field.isEmpty())
            inQuotes = true;
        else if (c == delimiterText)
            row.append(std::exchange(field, {}));
        else if (isBreak(c)) {
            row.append(std::exchange(field, {}));
            table.append(std::exchange(row, {}));
        } else
            field += c;
    }
    // The text may end without a break, so what is left becomes the last row. After "a,b\n"
    // nothing is left and no row is added; after "," the row already holds one empty field and
    // gets a second. A lone pair of quotes leaves both empty and gives no row.
    if (!field.isEmpty() || !row.isEmpty()) {
        row.append(field);
        table.append(row);
    }
    // CRLF outside quotes has already ended a row, so the pairs still found here come from quoted
    // fields. A lone CR is kept.
    for (QStringList &r : table) {
        for (QString &f : r)
            f.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
    return table;
}

// The rows of a text handed to the splitter `pieceSize` units at a time.
Table piecewiseSplit(const QString &text, QChar delimiter, qsizetype pieceSize)
{
    Table table;
    // The cells arrive as views, so each is copied into a string that the table owns.
    const CSVReader::RowSink sink = [&table](CSVReader::Row row) {
        QStringList cells;
        for (const QStringView cell : row)
            cells.append(cell.toString());
        table.append(cells);
        return true;
    };
    CSVReader::RowSplitter splitter(delimiter);
    // The last piece is cut to what remains. pieceSize must be at least 1, or the loop would not
    // advance.
    for (qsizetype at = 0; at < text.size(); at += pieceSize)
        splitter.add(QStringView(text).sliced(at, std::min(pieceSize, text.size() - at)), sink);
    // Only now is it known that no more text follows, which a last row without a break needs in
    // order to end.
    splitter.finish(sink);
    return table;
}

// The rows of a file's bytes decoded and split `pieceSize` bytes at a time; nothing when
// they are not read that way.
std::optional<Table> piecewiseUtf8(const QByteArray &bytes, qsizetype pieceSize)
{
    Table table;
    const bool read = CSVReader::forEachRowOfUtf8(
        bytes,
        [&table](CSVReader::Row row) {
            QStringList cells;
            for (const QStringView cell : row)
                cells.append(cell.toString());
            table.append(cells);
            return true;
        },
        pieceSize);
    // Rows gathered before the reader gave up are thrown away, so a caller sees either the whole
    // table or nothing.
    if (!read)
        return std::nullopt;
    return table;
}

} // namespace

// Checks the CSV reading from several sides that back each other up. Fixed examples state the rows
// parse() must give, and a slow reference splitter confirms the same rules on random texts. The
// splitter and the UTF-8 reader that work in pieces are then held to the result for the whole
// text. The remaining tests cover the choice of delimiter, text encodings, paths that cannot be
// read, and sample files, mostly through rows(), which takes either bytes with a name or a path.
class TestCSVReader : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    // Uses the examples of parse() again, but not their expected rows: the test compares with what
    // parse() returns.
    void splitInPieces_data() { parse_data(); }
    void splitInPieces();
    void utf8InPieces_data();
    void utf8InPieces();
    void matchesCharacterByCharacterRules_data();
    void matchesCharacterByCharacterRules();
    void guessDelimiter_data();
    void guessDelimiter();
    void decoding_data();
    void decoding();
    void crlfFileMatchesLf();
    void unreadableFile_data();
    void unreadableFile();
    void samples_data();
    void samples();
    void thunderbirdExport();
};

void TestCSVReader::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<Table>("rows");

    QTest::newRow("empty text") << "" << "," << Table{};
    QTest::newRow("last line without break") << "a,b\nc,d" << ","
                                             << Table{{"a", "b"}, {"c", "d"}};
    QTest::newRow("final break adds no row") << "a,b\n" << "," << Table{{"a", "b"}};
    // An empty line between two others is a row with one empty field, unlike the final break
    // above, which adds no row.
    QTest::newRow("empty line in the middle") << "a\n\nb" << "," << Table{{"a"}, {""}, {"b"}};
    QTest::newRow("trailing delimiter gives empty field")
        << "x,y,\n" << "," << Table{{"x", "y", ""}};
    QTest::newRow("spaces around delimiters kept") << " a , b " << "," << Table{{" a ", " b "}};
    // Four rows, not five: counting CR and LF of the pair separately would put an empty row before
    // "d".
    QTest::newRow("cr, lf and crlf all end rows") << "a\rb\nc\r\nd" << ","
                                                  << Table{{"a"}, {"b"}, {"c"}, {"d"}};
    QTest::newRow("quoted delimiter and break kept")
        << "\"a,b\nc\",d" << "," << Table{{"a,b\nc", "d"}};
    QTest::newRow("doubled quote is one quote") << "\"say \"\"hi\"\"\",x" << ","
                                                << Table{{"say \"hi\"", "x"}};
    QTest::newRow("crlf inside quotes becomes lf") << "\"1\r\n2\",x\r\n" << ","
                                                   << Table{{"1\n2", "x"}};
    QTest::newRow("lone cr inside quotes stays") << "\"1\r2\"" << "," << Table{{"1\r2"}};
    QTest::newRow("quote inside a field is text")
        << "ab\"c,d\"e\",f" << "," << Table{{"ab\"c", "d\"e\"", "f"}};
    QTest::newRow("text after closing quote joins the field")
        << "\"ab\"cd,e" << "," << Table{{"abcd", "e"}};
    QTest::newRow("closing quote then delimiter") << "\"ab\",\"\"" << "," << Table{{"ab", ""}};
    QTest::newRow("closing quote at end of text") << "\"ab\"" << "," << Table{{"ab"}};
    // The quote never closes, so the later delimiter, the break and even the final line feed all
    // stay in the second field.
    QTest::newRow("unclosed quote runs to the end")
        << "a,\"b\nc,d\n" << "," << Table{{"a", "b\nc,d\n"}};
    // In "\"ab\",\"\"" above, the empty field is kept because its row already has a cell; here
    // there is no other cell, so no row comes of it.
    QTest::newRow("lone empty quoted field leaves nothing") << "\"\"" << "," << Table{};
    QTest::newRow("lone delimiter") << "," << "," << Table{{"", ""}};
    QTest::newRow("tab delimiter, commas are text") << "a,b\tc" << "\t" << Table{{"a,b", "c"}};
    QTest::newRow("semicolon delimiter") << "a;\"b;c\"" << ";" << Table{{"a", "b;c"}};
    QTest::newRow("combining mark makes a delimiter ordinary")
        << "a,\u0301b,c" << "," << Table{{"a,\u0301b", "c"}};
    // U+0600 joins the character after it, so it takes the first comma with it and only the second
    // comma separates.
    QTest::newRow("prefix character makes a delimiter ordinary")
        << "a\u0600,b,c" << "," << Table{{"a\u0600,b", "c"}};
    QTest::newRow("combining mark makes a quote ordinary")
        << "\"\u0301a,b" << "," << Table{{"\"\u0301a", "b"}};
    // The quote carrying the mark is text, so the field stays open and is closed by the plain
    // quote after the b.
    QTest::newRow("combining mark on a quote inside quotes keeps it text")
        << "\"a\"\u0301b\",c" << "," << Table{{"a\"\u0301b", "c"}};
    // A tab is a control character and never joins with a mark, so it still separates, and the
    // mark begins the next field.
    QTest::newRow("combining mark on a tab delimiter leaves it a delimiter")
        << "a\t\u0301b" << "\t" << Table{{"a", "\u0301b"}};
    // The first two quotes open and close an empty field, then x is added to it, so the cell is
    // "x".
    QTest::newRow("quoted empty field then text") << "\"\"x,y" << "," << Table{{"x", "y"}};
    QTest::newRow("doubled quotes and crlf in one field")
        << "\"a\"\"b\r\nc\"\"\"d,e" << "," << Table{{"a\"b\nc\"d", "e"}};
    QTest::newRow("several quoted fields on several rows")
        << "\"a\"\"\",\"b\"\r\n\"c\",\"d\"\"\"" << ","
        << Table{{"a\"", "b"}, {"c", "d\""}};
    QTest::newRow("letter outside the basic plane next to a delimiter")
        << "\U0001D400,\U0001D401" << "," << Table{{"\U0001D400", "\U0001D401"}};
    // Rows end only at CR, LF or CRLF; other characters that break lines elsewhere stay in the
    // field.
    QTest::newRow("other breaks are ordinary characters")
        << "a\u2028b\u0085c\fd\ve" << "," << Table{{"a\u2028b\u0085c\fd\ve"}};
    QTest::newRow("non-latin text") << "名前,住所\n山田,東京" << ","
                                    << Table{{"名前", "住所"}, {"山田", "東京"}};
}

void TestCSVReader::parse()
{
    QFETCH(QString, text);
    QFETCH(QString, delimiter);
    QTEST(CSVReader::parse(text, delimiter.at(0)), "rows");
}

// Handed over in pieces of any size, a text splits into the rows it splits into whole.
void TestCSVReader::splitInPieces()
{
    QFETCH(QString, text);
    QFETCH(QString, delimiter);
    const Table whole = CSVReader::parse(text, delimiter.at(0));
    // Size 1 cuts at every possible place: inside CRLF, between the halves of a surrogate pair,
    // and between a comma and its combining mark. The lower limit of 1 gives the empty text one
    // round as well.
    for (qsizetype pieceSize = 1; pieceSize <= std::max<qsizetype>(text.size(), 1); ++pieceSize)
        QCOMPARE(piecewiseSplit(text, delimiter.at(0), pieceSize), whole);
}

void TestCSVReader::utf8InPieces_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");

    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("ascii") << QByteArray("Name,City\r\nAnn,Oslo\r\nBo,\"Rome\r\nItaly\"\r\n") << true;
    // Small pieces cut these characters in the middle of their bytes. The x with a combining
    // accent also tests that the mark is joined to its letter across a cut.
    QTest::newRow("characters of two, three and four bytes")
        << QByteArray("Caf\xC3\xA9,\xE6\x9D\xB1\xE4\xBA\xAC\n\xF0\x9F\x98\x80,x\xCC\x81,y") << true;
    QTest::newRow("byte-order mark dropped")
        << QByteArray("\xEF\xBB\xBFName,City\nAnn,Oslo") << true;
    QTest::newRow("two byte-order marks")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFName;City\nAnn;Oslo") << true;
    QTest::newRow("byte-order mark later on")
        << QByteArray("a,b\n\xEF\xBB\xBF\xEF\xBB\xBF,c\n") << true;
    // One tab and one semicolon tie and the tab wins, as guessDelimiter_data() has it. Read a byte
    // at a time, the first line has to be seen as a whole before it can be split.
    QTest::newRow("delimiter from the first line") << QByteArray("a\tb;c\n\xC3\xA9,x\ty") << true;
    QTest::newRow("windows-1252") << QByteArray("Ren\xE9,\x93quoted\x94") << false;
    // That the sequence is incomplete shows only at the end, after the first row has been read in
    // full.
    QTest::newRow("truncated sequence at the end") << QByteArray("a,b\nc,\xC3") << false;
    // The literal is written in two parts because the letter a would otherwise be read as another
    // hex digit of \xFE. The length is given since the null bytes inside would end a plain C
    // string.
    QTest::newRow("utf-16 with mark") << QByteArray("\xFF\xFE" "a\0,\0\xE9\0\n\0", 10) << false;
    // These three bytes would encode U+D800, half of a surrogate pair, which UTF-8 does not allow.
    QTest::newRow("encoded surrogate") << QByteArray("a,\xED\xA0\x80") << false;
}

// Decoded and split a few bytes at a time, a UTF-8 file gives the rows of the whole text;
// any other file is left to the whole-text reading.
void TestCSVReader::utf8InPieces()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    const Result<Table> whole = CSVReader::rows(bytes, QStringLiteral("x.csv"));
    // Reading the whole text succeeds for every row, also where the bytes are not UTF-8; only the
    // reading in pieces may decline.
    QVERIFY(whole.ok());
    // The largest size is one more than the data, so a piece bigger than the input is tried too,
    // and empty input gets one round.
    for (qsizetype pieceSize = 1; pieceSize <= bytes.size() + 1; ++pieceSize) {
        const std::optional<Table> pieces = piecewiseUtf8(bytes, pieceSize);
        QCOMPARE(pieces.has_value(), utf8);
        if (pieces)
            QCOMPARE(*pieces, *whole);
    }
}

void TestCSVReader::matchesCharacterByCharacterRules_data()
{
    QTest::addColumn<QString>("delimiter");
    QTest::newRow("comma") << ",";
    QTest::newRow("tab") << "\t";
    QTest::newRow("semicolon") << ";";
}

// Texts made of the characters the rules care about and the ones that change what a
// character is (combining marks, a prefix character, a joiner, surrogate pairs), split
// both ways.
void TestCSVReader::matchesCharacterByCharacterRules()
{
    QFETCH(QString, delimiter);
    // The quote is listed twice to make it come up twice as often as the others, since most of the
    // rules turn on it.
    const QStringList pieces = {",", ";", "\t", "\"", "\"", "\r", "\n", "\r\n", "a", "b", " ",
                                "\u0301", "\u0903", "\u200D", "\u0600", "\U0001F600",
                                "\U0001F3FB", "\u00E9", "\uFEFF"};
    // The fixed seed repeats the same texts on every run, so a reported difference can be looked
    // into.
    QRandomGenerator random(20240612);
    for (int round = 0; round < 20'000; ++round) {
        QString text;
        // The upper limit is not included, so a text has 1 to 13 pieces and is never empty.
        const int length = random.bounded(1, 14);
        for (int i = 0; i < length; ++i)
            text += pieces.at(random.bounded(int(pieces.size())));
        const Table expected = referenceSplit(text, delimiter.at(0));
        const Table actual = CSVReader::parse(text, delimiter.at(0));
        // Again the upper limit is excluded: the piece size runs from 1 to the length of the text.
        // A text is never empty, so the range always holds a value.
        const Table inPieces =
            piecewiseSplit(text, delimiter.at(0), random.bounded(1, int(text.size()) + 1));
        if (actual != expected || inPieces != expected) {
            QString shown;
            for (const QChar c : text)
                shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            QFAIL(qPrintable(QStringLiteral("split differs for ") + shown));
        }
    }
}

void TestCSVReader::guessDelimiter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("delimiter");

    QTest::newRow("empty") << "" << ",";
    // Only the first line counts. It has no candidate, so the comma is the default, whatever the
    // second line holds.
    QTest::newRow("nothing on the first line") << "Name\na,b,c" << ",";
    QTest::newRow("semicolon first line, commas later") << "a;b\nc,d,e,f" << ";";
    // Two commas against two tabs: on a tie the comma comes first, and a later row puts the tab
    // before the semicolon.
    QTest::newRow("tie between comma and tab") << "a,b,c\td\te" << ",";
    QTest::newRow("tab wins") << "a\tb\tc,d" << "\t";
    QTest::newRow("tie between tab and semicolon") << "a\tb;c" << "\t";
    // Two commas inside the quotes tie with two semicolons outside, so the comma wins. Leaving out
    // quoted text would have chosen the semicolon.
    QTest::newRow("quotes are not considered") << "\"a,b,c\";d;e" << ",";
    QTest::newRow("crlf ends the first line") << "a;b\r\nc,d,e" << ";";
    QTest::newRow("cr ends the first line") << "a;b\rc,d,e" << ";";
}

void TestCSVReader::guessDelimiter()
{
    QFETCH(QString, text);
    QFETCH(QString, delimiter);
    QCOMPARE(CSVReader::guessDelimiter(text), delimiter.at(0));
}

void TestCSVReader::decoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Table>("rows");

    QTest::newRow("utf-8") << QByteArray("Caf\xC3\xA9,x") << Table{{"Café", "x"}};
    QTest::newRow("utf-8 byte-order mark dropped")
        << QByteArray("\xEF\xBB\xBFName,City\nAnn,Oslo") << Table{{"Name", "City"}, {"Ann", "Oslo"}};
    // Byte E9 must be followed by continuation bytes in UTF-8 and a comma is none, so the whole
    // text is read as Windows-1252. The curly quotes that result are ordinary text and stay in the
    // cell.
    QTest::newRow("windows-1252 when not utf-8")
        << QByteArray("Ren\xE9,\x93quoted\x94,\x80") << Table{{"René", "\u201Cquoted\u201D", "€"}};
    // One incomplete sequence is enough to change the encoding of the whole text; C3 on its own
    // then reads as "Ã".
    QTest::newRow("truncated utf-8 sequence falls back")
        << QByteArray("a,\xC3") << Table{{"a", "Ã"}};
    QTest::newRow("utf-16 little endian with mark")
        << QByteArray("\xFF\xFE" "a\0,\0\xE9\0\n\0", 10) << Table{{"a", "é"}};
    // No delimiter is passed in, so this row also needs the semicolon to be found after decoding.
    QTest::newRow("utf-16 big endian with mark")
        << QByteArray("\xFE\xFF\0a\0;\0b", 8) << Table{{"a", "b"}};
}

void TestCSVReader::decoding()
{
    QFETCH(QByteArray, bytes);
    const Result<Table> result = CSVReader::rows(bytes, QStringLiteral("x.csv"));
    QVERIFY(result.ok());
    QTEST(*result, "rows");
}

void TestCSVReader::crlfFileMatchesLf()
{
    const QByteArray lf = "Name,\"Street\nLine 2\"\nAnn,\"1 Main\"\n";
    QByteArray crlf = lf;
    // Every line feed is replaced, the one inside the quotes too, so the tables are equal only if
    // a quoted CRLF is turned back into LF.
    crlf.replace("\n", "\r\n");
    const Result<Table> a = CSVReader::rows(lf, QStringLiteral("a.csv"));
    const Result<Table> b = CSVReader::rows(crlf, QStringLiteral("b.csv"));
    QVERIFY(a.ok() && b.ok());
    QCOMPARE(*a, *b);
    // Two rows from three line feeds: the quoted one does not end a row.
    QCOMPARE(a->size(), 2);
}

void TestCSVReader::unreadableFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // The message names the file alone, without its folder.
    QTest::newRow("missing") << "Gone.csv" << "Couldn\u2019t read \u201CGone.csv\u201D.";
    QTest::newRow("a folder") << "folder.csv" << "Couldn\u2019t read \u201Cfolder.csv\u201D.";
    // Opening a pipe for reading normally waits until someone writes to it, so the reader has to
    // turn it down rather than hang.
    QTest::newRow("a named pipe without a writer")
        << "pipe.csv" << "Couldn\u2019t read \u201Cpipe.csv\u201D.";
    // This device never comes to an end, so reading until the end would not finish.
    QTest::newRow("/dev/zero") << "zero.csv" << "Couldn\u2019t read \u201Czero.csv\u201D.";
}

void TestCSVReader::unreadableFile()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    // The name decides what is put at the path; for "Gone.csv" nothing is created. The temporary
    // folder removes its contents when the test returns.
    if (name == u"folder.csv")
        QVERIFY(QDir(dir.path()).mkdir(name));
    else if (name == u"pipe.csv")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (name == u"zero.csv")
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    const Result<Table> result = CSVReader::rows(path);
    QVERIFY(!result.ok());
    QTEST(result.error().message, "message");
}

void TestCSVReader::samples_data()
{
    QTest::addColumn<QString>("file");
    const QStringList files = QDir(QStringLiteral(QUILLO_TEST_DATA "/samples/csv")).entryList(QDir::Files);
    // An empty or absent folder would leave no rows to run, so it is reported here.
    QVERIFY(!files.isEmpty());
    // Each file in the folder becomes a row of its own, so a sample added there is tested without
    // a change here.
    for (const QString &name : files)
        QTest::newRow(qPrintable(name)) << name;
}

void TestCSVReader::samples()
{
    QFETCH(QString, file);
    const Result<Table> result = CSVReader::rows(sample(file));
    // The error is asked for only when the result has failed.
    QVERIFY2(result.ok(), qPrintable(result.ok() ? QString() : result.error().message));
    // This has to come before the heading check, which takes the first row and would go wrong on
    // an empty table.
    QVERIFY(!result->isEmpty());
    // No heading ever starts with a byte-order mark.
    QVERIFY(!result->first().first().startsWith(QChar(0xFEFF)));
}

void TestCSVReader::thunderbirdExport()
{
    const Result<Table> csv = CSVReader::rows(sample(QStringLiteral("export.csv")));
    const Result<Table> txt = CSVReader::rows(sample(QStringLiteral("export.txt")));
    QVERIFY(csv.ok() && txt.ok());
    // The same export, comma- and tab-separated: the same table.
    QCOMPARE(*csv, *txt);
    // Three rows including the headings, which are the first row of the table like any other.
    QCOMPARE(csv->size(), 3);
    QCOMPARE(csv->at(0).size(), 37);
    QCOMPARE(csv->at(0).at(0), QStringLiteral("First Name"));

    const Result<Table> semicolon = CSVReader::rows(sample(QStringLiteral("csv_semicolon.csv")));
    QVERIFY(semicolon.ok());
    // The headings come out as four cells only if the semicolon was recognised as the delimiter.
    QCOMPARE(semicolon->at(0),
             (QStringList{"Display Name", "First Name", "Last Name", "Primary Email"}));
    QCOMPARE(semicolon->size(), 3);

    const Result<Table> latin1 = CSVReader::rows(sample(QStringLiteral("test_latin1.csv")));
    QVERIFY(latin1.ok());
    QCOMPARE(latin1->first(), (QStringList{"a", "b", "c"}));
    QVERIFY(latin1->last().last().endsWith(QStringLiteral("\u00A9")));

    const Result<Table> utf16 = CSVReader::rows(sample(QStringLiteral("utf16_addressbook.csv")));
    QVERIFY(utf16.ok());
    // UTF-16 read byte by byte would leave a null next to each Latin letter, so a null in the
    // first heading would give away a wrong decoding.
    QVERIFY(!utf16->first().first().contains(QChar(0)));
}

// Supplies a main() that runs the tests without a GUI. The moc file has to be included below
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestCSVReader)
#include "tst_csvreader.moc"
