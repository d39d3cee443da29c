// SPDX-License-Identifier: MIT
// The fast scanner for the XML parts of a package, held against expat: for every document it
// reads, the same events and outcome as expat; everything else handed over to expat.
#include "contacts/XmlScanner.h"

#include <QByteArrayList>
#include <QCryptographicHash>
#include <QTest>

namespace {

// Every event as a line of text; adjacent pieces of text joined, as handlers see them.
class Recorder final : public XmlScanner::Handler
{
public:
    // Tests that read to the end leave the name out; those that stop pass the exact element name
    // that start() compares with.
    explicit Recorder(QByteArray stopAt = {}) : m_stopAt(std::move(stopAt)) {}

    QByteArrayList events;

    // Attributes are written in the order they arrive, so comparing lists checks their order too.
    // The brackets make spaces at the edges of a value visible: x="1" on c gives "<c x=[1]>".
    void start(QByteArrayView name, XmlScanner::Attributes attributes) override
    {
        QByteArray line = "<" + name.toByteArray();
        for (const XmlScanner::Attribute &a : attributes)
            line += " " + a.name.toByteArray() + "=[" + a.value.toByteArray() + "]";
        // Appended before the stop check, so the element that stops the reading is the last line
        // recorded.
        events.append(line + ">");
        if (name == m_stopAt)
            stop();
    }

    void end(QByteArrayView name) override { events.append("</" + name.toByteArray() + ">"); }

    // A reader may deliver one run of text in pieces of its own choosing: "A ", "&" and " B"
    // become the single line "text:A & B". A tag in between starts a new line. Tag lines begin
    // with "<", so the "text:" prefix can't be mistaken for one.
    void characters(QByteArrayView text) override
    {
        if (!events.isEmpty() && events.last().startsWith("text:"))
            events.last() += text.toByteArray();
        else
            events.append("text:" + text.toByteArray());
    }

protected:
    // Drops what an abandoned reading delivered, so that a second reading from the start does not
    // add its events to the first ones. The name to stop at stays.
    void reset() override { events.clear(); }

private:
    QByteArray m_stopAt;
};

struct Reading
{
    XmlScanner::Outcome outcome;
    QByteArrayList events;
};

// Each call uses a fresh recorder, so no events carry over between readings.
Reading withExpat(const QByteArray &xml, const QByteArray &stopAt)
{
    Recorder recorder(stopAt);
    const XmlScanner::Outcome outcome = XmlScanner::parseWithExpat(xml, recorder);
    return {outcome, recorder.events};
}

} // namespace

Q_DECLARE_METATYPE(XmlScanner::Outcome)

class TestXmlScanner : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot named with the suffix _data first, to fill the rows for the test of the
    // same name. The two names of a pair must change together.
    void plain_data();
    void plain();
    void handedToExpat_data();
    void handedToExpat();
    void malformed_data();
    void malformed();
    void stop_data();
    void stop();
    void largeDocument();
};

// Documents the scanner reads itself.
void TestXmlScanner::plain_data()
{
    // Column names and types must match the QFETCH lines in plain(), since they are looked up by
    // name at run time.
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QByteArrayList>("events");

    QTest::newRow("declaration, attributes and text")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                      "<sst count=\"2\"><si><t xml:space='preserve'>Ada </t></si></sst>")
        << QByteArrayList{"<sst count=[2]>", "<si>", "<t xml:space=[preserve]>", "text:Ada ",
                          "</t>", "</si>", "</sst>"};
    // The byte-order mark yields no event, and an empty element yields both a start and an end.
    QTest::newRow("no declaration, byte-order mark, empty elements")
        << QByteArray("\xEF\xBB\xBF<a><b/><c x=\"1\" /></a>")
        << QByteArrayList{"<a>", "<b>", "</b>", "<c x=[1]>", "</c>", "</a>"};
    QTest::newRow("lower-case encoding, single quotes, no standalone")
        << QByteArray("<?xml version='1.0' encoding='utf-8'?><a/>") << QByteArrayList{"<a>", "</a>"};
    // The prefix r is declared nowhere, yet r:id is accepted and passed on whole: names are not
    // resolved against namespaces.
    QTest::newRow("prefixed names and namespace declarations as plain attributes")
        << QByteArray("<x:c xmlns:x=\"urn:x\" r:id=\"rId1\"><x:v>1</x:v></x:c>")
        << QByteArrayList{"<x:c xmlns:x=[urn:x] r:id=[rId1]>", "<x:v>", "text:1", "</x:v>", "</x:c>"};
    // U+263A becomes the bytes E2 98 BA and U+1F4EE becomes F0 9F 93 AE. The expected string is
    // split before "A" because a hexadecimal escape takes every hex digit after it, and "\xBAA"
    // would be read as one escape.
    QTest::newRow("predefined entities and character references")
        << QByteArray("<t a=\"&lt;&amp;&gt;&quot;&apos;\">A &amp; B &lt;&#x263A;&#65;&#x1F4EE;&gt;</t>")
        << QByteArrayList{"<t a=[<&>\"']>", "text:A & B <\xE2\x98\xBA" "A\xF0\x9F\x93\xAE>", "</t>"};
    QTest::newRow("line ends in text: CR LF and CR become LF, a referenced CR stays")
        << QByteArray("<t>1\r\n2\r3\n4&#13;5&#10;</t>")
        << QByteArrayList{"<t>", "text:1\n2\n3\n4\r5\n", "</t>"};
    // CR LF counts as one line end and so gives one space, not two. Only literal white space is
    // replaced; &#10; and &#9; keep their line feed and tab.
    QTest::newRow("white space in attribute values becomes spaces, references stay")
        << QByteArray("<t a=\"1\t2\n3\r\n4\r5&#10;6&#9;\"/>")
        << QByteArrayList{"<t a=[1 2 3 4 5\n6\t]>", "</t>"};
    // Both values differ from the raw bytes and reach start() in the same call, so building the
    // second must leave the first intact.
    QTest::newRow("text after a reference or a line end in an attribute value")
        << QByteArray("<t a=\"Smith &amp; Sons\" b=\"1\n2 3\"/>")
        << QByteArrayList{"<t a=[Smith & Sons] b=[1 2 3]>", "</t>"};
    QTest::newRow("white space between elements is text, around the root it is not")
        << QByteArray(" \r\n<a>\n <b> </b>\t</a>\n ")
        << QByteArrayList{"<a>", "text:\n ", "<b>", "text: ", "</b>", "text:\t", "</a>"};
    // "]]" is plain text unless ">" follows directly; malformed_data() holds the forbidden form.
    QTest::newRow("UTF-8 in text and values, > and ]] alone in text")
        << QByteArray("<t n=\"Zo\xC3\xAB\">\xE6\x9D\xB1\xE4\xBA\xAC > a]] ]b ]</t>")
        << QByteArrayList{"<t n=[Zo\xC3\xAB]>", "text:\xE6\x9D\xB1\xE4\xBA\xAC > a]] ]b ]", "</t>"};
    QTest::newRow("white space inside tags")
        << QByteArray("<a\n  x = \"1\"\ty\r\n=\n'2'  ></a >")
        << QByteArrayList{"<a x=[1] y=[2]>", "</a>"};
    QTest::newRow("names with digits, dots, hyphens and underscores")
        << QByteArray("<_a.b-c1 d-e.f_2=\"\"/>") << QByteArrayList{"<_a.b-c1 d-e.f_2=[]>", "</_a.b-c1>"};
    // The same name nested three times: end tags must be matched by depth, not just by name.
    QTest::newRow("deep nesting")
        << QByteArray("<a><a><a><b>x</b></a></a></a>")
        << QByteArrayList{"<a>", "<a>", "<a>", "<b>", "text:x", "</b>", "</a>", "</a>", "</a>"};
}

void TestXmlScanner::plain()
{
    QFETCH(QByteArray, xml);
    QFETCH(QByteArrayList, events);

    Recorder fast;
    const std::optional<XmlScanner::Outcome> outcome = XmlScanner::scanPlain(xml, fast);
    // QVERIFY leaves the function on failure, so the outcome is dereferenced below only when there
    // is one.
    QVERIFY(outcome.has_value());
    QCOMPARE(*outcome, XmlScanner::Outcome::complete);
    QCOMPARE(fast.events, events);

    // Expat is held against the same written list, so an error shared by both readers would still
    // show.
    const Reading expat = withExpat(xml, {});
    QCOMPARE(expat.outcome, XmlScanner::Outcome::complete);
    QCOMPARE(expat.events, events);
}

// Well-formed documents outside the scanner's subset: expat reads them, with the same result
// through parse().
void TestXmlScanner::handedToExpat_data()
{
    // No column of expected events: handedToExpat() takes them from a direct expat reading.
    QTest::addColumn<QByteArray>("xml");

    QTest::newRow("comment") << QByteArray("<a><!-- note --><b>1</b></a>");
    QTest::newRow("comment before the root") << QByteArray("<!-- note --><a/>");
    QTest::newRow("CDATA section") << QByteArray("<v><![CDATA[4<2]]></v>");
    QTest::newRow("processing instruction") << QByteArray("<a><?pi data?></a>");
    QTest::newRow("processing instruction after the root") << QByteArray("<a/><?pi data?>");
    // &co; has a meaning only through the declaration before it, so the document type must be
    // processed to get the text.
    QTest::newRow("document type with an internal entity")
        << QByteArray("<!DOCTYPE a [<!ENTITY co \"Acme &amp; Co\">]><a>&co;</a>");
    // The byte EB followed by "<" is not valid UTF-8, so this reads correctly only if the declared
    // encoding is honoured.
    QTest::newRow("declared in another encoding")
        << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>Zo\xEB</a>");
    // The length is given because the constructor would otherwise end at the first NUL, after
    // three bytes. Two bytes of mark and four characters of two bytes make 10.
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFE<\0a\0/\0>\0", 10);
    QTest::newRow("name outside ASCII") << QByteArray("<\xC3\xA9t\xC3\xA9>1</\xC3\xA9t\xC3\xA9>");
    // Seventeen attributes, with distinct names because a repeated one would make the document
    // malformed.
    QTest::newRow("many attributes")
        << QByteArray("<a a1=\"\" a2=\"\" a3=\"\" a4=\"\" a5=\"\" a6=\"\" a7=\"\" a8=\"\" a9=\"\" "
                      "b1=\"\" b2=\"\" b3=\"\" b4=\"\" b5=\"\" b6=\"\" b7=\"\" b8=\"\"/>");
    QTest::newRow("version 1.1") << QByteArray("<?xml version=\"1.1\"?><a/>");
}

void TestXmlScanner::handedToExpat()
{
    QFETCH(QByteArray, xml);

    Recorder fast;
    QVERIFY(!XmlScanner::scanPlain(xml, fast).has_value());

    const Reading expat = withExpat(xml, {});
    QCOMPARE(expat.outcome, XmlScanner::Outcome::complete);
    // A separate recorder for the whole path through parse(). If events from a given-up scan were
    // left in it, the list would begin with them twice and differ from expat's.
    Recorder both;
    QCOMPARE(XmlScanner::parse(xml, both), XmlScanner::Outcome::complete);
    QCOMPARE(both.events, expat.events);
}

// Documents that are not well-formed: the scanner never accepts them, parse() reports them.
void TestXmlScanner::malformed_data()
{
    QTest::addColumn<QByteArray>("xml");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("only white space") << QByteArray(" \n");
    QTest::newRow("unescaped ampersand") << QByteArray("<t>Smith & Sons</t>");
    QTest::newRow("unescaped < in an attribute") << QByteArray("<t a=\"<\"/>");
    QTest::newRow("undefined entity") << QByteArray("<t>&nbsp;</t>");
    QTest::newRow("reference without semicolon") << QByteArray("<t>&amp</t>");
    QTest::newRow("reference to a character XML forbids") << QByteArray("<t>&#1;</t>");
    // The last code point is U+10FFFF, so this is the first one past it.
    QTest::newRow("reference past Unicode") << QByteArray("<t>&#x110000;</t>");
    QTest::newRow("reference to a surrogate") << QByteArray("<t>&#xD800;</t>");
    QTest::newRow("empty character reference") << QByteArray("<t>&#;</t>");
    QTest::newRow("hexadecimal reference with a capital X") << QByteArray("<t>&#X41;</t>");
    QTest::newRow("mismatched end tag") << QByteArray("<a><b></a></b>");
    QTest::newRow("unclosed root") << QByteArray("<a><b/>");
    QTest::newRow("cut inside a tag") << QByteArray("<a><b x=\"1");
    QTest::newRow("two roots") << QByteArray("<a/><b/>");
    QTest::newRow("text after the root") << QByteArray("<a/>x");
    QTest::newRow("text before the root") << QByteArray("x<a/>");
    QTest::newRow("repeated attribute") << QByteArray("<a x=\"1\" x=\"2\"/>");
    QTest::newRow("attributes without space between") << QByteArray("<a x=\"1\"y=\"2\"/>");
    QTest::newRow("attribute without value") << QByteArray("<a x/>");
    QTest::newRow("unquoted attribute value") << QByteArray("<a x=1/>");
    QTest::newRow("]]> in text") << QByteArray("<a>]]></a>");
    QTest::newRow("control character in text") << QByteArray("<a>\x01</a>");
    // Three bytes, the NUL and four bytes make 8; without the length the array would end at the
    // NUL.
    QTest::newRow("NUL in text") << QByteArray("<a>\0</a>", 8);
    // C3 opens a two-byte sequence, but 28 is "(" and not a continuation byte.
    QTest::newRow("invalid UTF-8") << QByteArray("<a>\xC3\x28</a>");
    // C0 AF would decode to 2F, a slash, which must be written as one byte.
    QTest::newRow("overlong UTF-8") << QByteArray("<a>\xC0\xAF</a>");
    QTest::newRow("UTF-8 surrogate") << QByteArray("<a>\xED\xA0\x80</a>");
    // The bytes are properly formed UTF-8, but XML excludes this code point.
    QTest::newRow("U+FFFE") << QByteArray("<a>\xEF\xBF\xBE</a>");
    QTest::newRow("UTF-8 cut at the end") << QByteArray("<a>\xE6\x9D");
    QTest::newRow("declaration not at the start") << QByteArray(" <?xml version=\"1.0\"?><a/>");
    QTest::newRow("unknown encoding") << QByteArray("<?xml version=\"1.0\" encoding=\"utf8x\"?><a/>");
    QTest::newRow("name starting with a digit") << QByteArray("<1a/>");
    QTest::newRow("space after <") << QByteArray("< a/>");
    QTest::newRow("end tag with attributes") << QByteArray("<a></a x=\"1\">");
    // Each level repeats the one below ten times: a0 has 10 characters, a8 would have
    // 1,000,000,000. The reading has to end in an error instead of delivering that text, hence its
    // place among the malformed rows.
    QTest::newRow("entity expansion bomb")
        << QByteArray("<!DOCTYPE a [<!ENTITY a0 \"aaaaaaaaaa\"><!ENTITY a1 \"&a0;&a0;&a0;&a0;&a0;"
                      "&a0;&a0;&a0;&a0;&a0;\"><!ENTITY a2 \"&a1;&a1;&a1;&a1;&a1;&a1;&a1;&a1;&a1;"
                      "&a1;\"><!ENTITY a3 \"&a2;&a2;&a2;&a2;&a2;&a2;&a2;&a2;&a2;&a2;\"><!ENTITY a4 "
                      "\"&a3;&a3;&a3;&a3;&a3;&a3;&a3;&a3;&a3;&a3;\"><!ENTITY a5 \"&a4;&a4;&a4;&a4;"
                      "&a4;&a4;&a4;&a4;&a4;&a4;\"><!ENTITY a6 \"&a5;&a5;&a5;&a5;&a5;&a5;&a5;&a5;"
                      "&a5;&a5;\"><!ENTITY a7 \"&a6;&a6;&a6;&a6;&a6;&a6;&a6;&a6;&a6;&a6;\">"
                      "<!ENTITY a8 \"&a7;&a7;&a7;&a7;&a7;&a7;&a7;&a7;&a7;&a7;\">]><a>&a8;</a>");
}

void TestXmlScanner::malformed()
{
    QFETCH(QByteArray, xml);

    Recorder fast;
    // An empty optional, not an outcome of malformed: the verdict comes from expat. Events are not
    // compared, as a reader may deliver some before it meets the fault.
    QVERIFY(!XmlScanner::scanPlain(xml, fast).has_value());
    QCOMPARE(withExpat(xml, {}).outcome, XmlScanner::Outcome::malformed);
    Recorder both;
    QCOMPARE(XmlScanner::parse(xml, both), XmlScanner::Outcome::malformed);
}

// A handler that stops: the outcome says so, and a fault after the stop is not looked at.
void TestXmlScanner::stop_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QByteArray>("stopAt");
    QTest::addColumn<QByteArrayList>("events");

    // "sheets" does not stop the reading, since the whole name is compared. No end event follows
    // for the empty sheet element.
    QTest::newRow("fault after the stop")
        << QByteArray("<wb><sheets><sheet id=\"1\"/><sheet & </wb>") << QByteArray("sheet")
        << QByteArrayList{"<wb>", "<sheets>", "<sheet id=[1]>"};
    QTest::newRow("stop at the root") << QByteArray("<a><b/></a>") << QByteArray("a")
                                      << QByteArrayList{"<a>"};
    // The stop comes in the start event of an element that also ends there, so its end must not be
    // delivered.
    QTest::newRow("stop at an empty root") << QByteArray("<a/>junk") << QByteArray("a")
                                           << QByteArrayList{"<a>"};
}

void TestXmlScanner::stop()
{
    QFETCH(QByteArray, xml);
    QFETCH(QByteArray, stopAt);
    QFETCH(QByteArrayList, events);

    Recorder fast(stopAt);
    // Stopping is a result of the scanner's own, not a reason to hand over, so the optional must
    // hold a value.
    QCOMPARE(XmlScanner::scanPlain(xml, fast), std::optional(XmlScanner::Outcome::stopped));
    QCOMPARE(fast.events, events);
    const Reading expat = withExpat(xml, stopAt);
    QCOMPARE(expat.outcome, XmlScanner::Outcome::stopped);
    QCOMPARE(expat.events, events);
}

// A document larger than expat takes in one call (its lengths are int) reads whole, with the
// same events in both readers.
void TestXmlScanner::largeDocument()
{
    // Keeps a running hash and a count, where a Recorder would hold millions of strings.
    class Digest final : public XmlScanner::Handler
    {
    public:
        QCryptographicHash hash{QCryptographicHash::Sha256};
        qint64 events = 0;

        void start(QByteArrayView name, XmlScanner::Attributes attributes) override
        {
            ++events;
            hash.addData(name);
            for (const XmlScanner::Attribute &a : attributes) {
                hash.addData(a.name);
                hash.addData(a.value);
            }
        }
        void end(QByteArrayView name) override
        {
            ++events;
            hash.addData(name);
        }
        // Text is hashed but not counted, because readers may split it differently: "1" then "2"
        // hashes the same as "12", while a count would differ.
        void characters(QByteArrayView text) override { hash.addData(text); }

    protected:
        void reset() override
        {
            hash.reset();
            events = 0;
        }
    };

    // The row is 33 bytes; repeated 1,048,576 times within the root it makes 34,603,031 bytes,
    // above the 16,777,216 checked below. A much shorter row would fail that check.
    const QByteArray row = "<row><c t=\"s\"><v>12</v></c></row>";
    const QByteArray xml = "<sheetData>" + row.repeated(qsizetype(1) << 20) + "</sheetData>";
    QVERIFY(xml.size() > (qsizetype(1) << 24));
    Digest fast;
    QCOMPARE(XmlScanner::scanPlain(xml, fast), std::optional(XmlScanner::Outcome::complete));
    Digest expat;
    QCOMPARE(XmlScanner::parseWithExpat(xml, expat), XmlScanner::Outcome::complete);
    // Three starts and three ends per row, plus the two of the root: 6 × 1,048,576 + 2 =
    // 6,291,458.
    QCOMPARE(fast.events, (qint64(6) << 20) + 2);
    QCOMPARE(expat.events, fast.events);
    QCOMPARE(expat.hash.result(), fast.hash.result());
}

// Supplies a main() without a GUI application. The moc output is included after it because the
// Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestXmlScanner)
#include "tst_xmlscanner.moc"
