// SPDX-License-Identifier: MIT
// The pieces the workbook and the Word writer share: escaping and the package parts.
#include "export/OfficeXml.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Compares what the OfficeXml functions return with literal expected text. The escaping rows are
// pairs of input and expected output, and they serve both forms: escape(), which returns a string,
// and appendEscaped(), which adds UTF-8 to a byte array. The two part functions are checked
// against complete XML documents, so the order of elements and attributes counts as well as their
// values.
class TestOfficeXml : public QObject
{
    Q_OBJECT

private slots:
    void escape_data();
    void escape();
    // Qt Test looks for a data slot named after the test with _data added, so this forwards to the
    // same rows and both forms must meet the same expectations.
    void appendEscaped_data() { escape_data(); }
    void appendEscaped();
    void relationshipsPart();
    void contentTypesPart();
};

void TestOfficeXml::escape_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << u"Zürich 8001"_s << u"Zürich 8001"_s;
    // The apostrophe passes through unescaped, while the double quote becomes an entity.
    QTest::newRow("markup characters") << u"&<>\"'"_s << u"&amp;&lt;&gt;&quot;'"_s;
    QTest::newRow("entity text is escaped again") << u"&amp;"_s << u"&amp;amp;"_s;
    // Carriage returns are removed, not turned into line feeds: CR LF leaves one line feed, and a
    // lone CR leaves nothing.
    QTest::newRow("CR LF keeps the line feed") << u"a\r\nb"_s << u"a\nb"_s;
    QTest::newRow("lone CR dropped") << u"a\rb"_s << u"ab"_s;
    QTest::newRow("tab kept") << u"a\tb"_s << u"a\tb"_s;
    QTest::newRow("form feed dropped") << u"a\fb"_s << u"ab"_s;
    // The _s literal takes its length from the compiler, so the text goes on past the embedded NUL
    // and has four characters, of which a and b remain.
    QTest::newRow("NUL and escape dropped") << QString(u"a\0b\x1B"_s) << u"ab"_s;
    QTest::newRow("noncharacters FFFE FFFF dropped") << u"a\uFFFEb\uFFFF"_s << u"ab"_s;
    QTest::newRow("DEL and other noncontrol kept") << u"a\u007Fb\u0085\uFFFD"_s << u"a\u007Fb\u0085\uFFFD"_s;
    QTest::newRow("emoji surrogate pair kept") << u"👩‍👩‍👧 🇩🇪"_s << u"👩‍👩‍👧 🇩🇪"_s;
    QTest::newRow("lone high surrogate dropped")
        << u"a"_s + QChar(0xD83D) + u"b"_s << u"ab"_s;
    QTest::newRow("lone low surrogate dropped")
        << u"a"_s + QChar(0xDC69) + u"b"_s << u"ab"_s;
    QTest::newRow("high surrogate at the end dropped") << u"a"_s + QChar(0xD83D) << u"a"_s;
    QTest::newRow("reversed pair dropped")
        << u"a"_s + QChar(0xDC69) + QChar(0xD83D) + u"b"_s << u"ab"_s;
    QTest::newRow("combining marks kept") << u"A\u030Astro\u0308m"_s << u"A\u030Astro\u0308m"_s;
    QTest::newRow("empty") << QString() << QString();
    // Runs of eight and more characters, with what must change at every place of a run.
    QTest::newRow("long plain text") << u"1600 Pennsylvania Avenue NW ~"_s << u"1600 Pennsylvania Avenue NW ~"_s;
    QTest::newRow("markup after eight plain characters")
        << u"Smith & Sons <Ltd> \"Co\""_s << u"Smith &amp; Sons &lt;Ltd&gt; &quot;Co&quot;"_s;
    // Positions 0 to 8 cover the whole first run of eight and the first place of the second. At 8
    // the ampersand row turns abcdefgh&jklmnop into abcdefgh&amp;jklmnop.
    for (int at = 0; at < 9; ++at) {
        QString text = u"abcdefghijklmnop"_s;
        text[at] = u'&';
        QString expected = text;
        expected.replace(u"&"_s, u"&amp;"_s);
        QTest::addRow("ampersand at %d of 16", at) << text << expected;
        // The same place is overwritten for each row, so the other fifteen letters stay as they
        // were. A dropped character is expected as the alphabet without its letter at that place.
        text[at] = QChar(0x1F);
        QTest::addRow("control character at %d of 16", at) << text << u"abcdefghijklmnop"_s.remove(at, 1);
        text[at] = QChar(0xE9);
        QTest::addRow("accent at %d of 16", at) << text << text;
        // U+0080 is the first value past ASCII: it is kept, and takes two bytes in the UTF-8 form.
        text[at] = QChar(0x80);
        QTest::addRow("U+0080 at %d of 16", at) << text << text;
    }
    // Space and DEL are the lowest and highest ASCII values kept apart from tab and line feed, and
    // here they are the first and last of eight characters.
    QTest::newRow("DEL and space at the ends of a run") << u" abcdef\u007F xyz"_s << u" abcdef\u007F xyz"_s;
}

void TestOfficeXml::escape()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(OfficeXml::escape(text), expected);
}

// The UTF-8 form appends exactly what escape() gives, after whatever is already there.
void TestOfficeXml::appendEscaped()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // Starting with some content shows that the function appends and does not replace.
    QByteArray out("<t>");
    OfficeXml::appendEscaped(out, text);
    QCOMPARE(out, "<t>" + expected.toUtf8());
}

void TestOfficeXml::relationshipsPart()
{
    // The short type name is completed to the full relationship URI, while the id and the target
    // appear as given.
    QCOMPARE(OfficeXml::relationshipsPart({{u"rId1"_s, u"styles"_s, u"styles.xml"_s},
                                           {u"rId2"_s, u"image"_s, u"media/a.png"_s}}),
             QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
                        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" Target=\"media/a.png\"/>"
                        "</Relationships>"));
}

void TestOfficeXml::contentTypesPart()
{
    // The rels and xml defaults are written although the call names only png, and they come before
    // it. The overrides follow the defaults.
    QCOMPARE(OfficeXml::contentTypesPart({{u"png"_s, u"image/png"_s}},
                                         {{u"/word/styles.xml"_s, u"text/x-styles"_s}}),
             QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                        "<Default Extension=\"png\" ContentType=\"image/png\"/>"
                        "<Override PartName=\"/word/styles.xml\" ContentType=\"text/x-styles\"/>"
                        "</Types>"));
}

QTEST_GUILESS_MAIN(TestOfficeXml)
#include "tst_officexml.moc"
