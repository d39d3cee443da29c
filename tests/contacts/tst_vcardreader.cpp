// SPDX-License-Identifier: MIT
#include "contacts/VCardReader.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

using VCardReader::Card;
using VCardReader::Parameter;
using VCardReader::Property;

namespace {

// Reads a sample as raw bytes, with no text mode, so that line breaks and character sets reach the
// parser untouched. A missing sample ends the whole program through qFatal.
QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(QUILLO_TEST_DATA "/samples/vcard/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return file.readAll();
}

// Folds "not a vCard" and "no cards" into the same empty list. Tests for which the difference
// matters call VCardReader::parse() directly.
QList<Card> cardsOf(const QByteArray &data)
{
    const std::optional<QList<Card>> cards = VCardReader::parse(data);
    if (!cards)
        return {};
    return *cards;
}

// The only card of the data, or an empty card.
Card onlyCard(const QByteArray &data)
{
    const QList<Card> cards = cardsOf(data);
    // Two or more cards also give an empty card. A parser that wrongly splits one card in two
    // therefore fails the caller's checks instead of passing on its first half.
    return cards.size() == 1 ? cards.first() : Card();
}

QString valueOf(const Card &card, const char *name)
{
    const Property *property = card.first(QString::fromLatin1(name));
    // The marker tells a property that is absent from one whose value is empty; several rows below
    // expect it by name.
    return property ? property->value : QStringLiteral("<missing>");
}

// Writes each 16-bit unit as two bytes in the order asked for. For "é", U+00E9, that is 00 E9 in
// big-endian and E9 00 in little-endian order. No byte-order mark is added; a caller who wants one
// puts U+FEFF into the text.
QByteArray utf16(QStringView text, bool bigEndian)
{
    QByteArray bytes;
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        // The explicit length of 1 is needed because one of the two bytes is often zero, and it
        // has to be kept as data.
        bytes += bigEndian ? QByteArray{&high, 1} + QByteArray{&low, 1}
                           : QByteArray{&low, 1} + QByteArray{&high, 1};
    }
    return bytes;
}

} // namespace

class TestVCardReader : public QObject
{
    Q_OBJECT

private slots:
    void lineEndings_data();
    void lineEndings();
    void unfolding_data();
    void unfolding();
    void parameters_data();
    void parameters();
    void escapes_data();
    void escapes();
    void splitting_data();
    void splitting();
    void charsets_data();
    void charsets();
    void filtered_data();
    void filtered();
    void cardStructure_data();
    void cardStructure();
    void notAVCard_data();
    void notAVCard();
    void base64Skipped();
    void realFiles();
    void truncatedPrefixes();
    void hugePhoto();
    void manyLines();
    void binaryGarbage();
};

// Every kind of line break gives the same properties, including the CR CR LF of iOS 6,
// which must not leave an empty line in the middle of a fold.
void TestVCardReader::lineEndings_data()
{
    QTest::addColumn<QByteArray>("eol");
    QTest::newRow("crlf") << QByteArray("\r\n");
    QTest::newRow("lf") << QByteArray("\n");
    QTest::newRow("cr") << QByteArray("\r");
    QTest::newRow("cr cr lf") << QByteArray("\r\r\n");
}

void TestVCardReader::lineEndings()
{
    QFETCH(QByteArray, eol);
    // The fold gives "Ann" + "e Lee", as one space is removed. The quoted-printable soft break
    // joins "a" and "b". The data ends right after the last END, without a line break.
    const QByteArray data = "BEGIN:VCARD" + eol + "VERSION:3.0" + eol + "FN:Ann" + eol
        + " e Lee" + eol + "NOTE;ENCODING=QUOTED-PRINTABLE:a=" + eol + "b" + eol
        + "END:VCARD" + eol + "BEGIN:VCARD" + eol + "FN:Bob" + eol + "END:VCARD";
    const QList<Card> cards = cardsOf(data);
    QCOMPARE(cards.size(), 2);
    QCOMPARE(cards.at(0).version, QStringLiteral("3.0"));
    // FN and NOTE. VERSION is kept in card.version and does not count among the properties.
    QCOMPARE(cards.at(0).properties.size(), 2);
    QCOMPARE(valueOf(cards.at(0), "FN"), QStringLiteral("Anne Lee"));
    QCOMPARE(valueOf(cards.at(0), "NOTE"), QStringLiteral("ab"));
    QCOMPARE(valueOf(cards.at(1), "FN"), QStringLiteral("Bob"));
    QVERIFY(cards.at(1).complete);
}

void TestVCardReader::unfolding_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");

    // The first blank belongs to the fold, the second to the text. Removing all leading blanks
    // would give "onetwo".
    QTest::newRow("space fold removes one space")
        << QByteArray("NOTE:one\r\n  two") << "NOTE" << "one two";
    QTest::newRow("tab fold") << QByteArray("NOTE:one\r\n\ttwo") << "NOTE" << "onetwo";
    QTest::newRow("trailing space before a fold is text")
        << QByteArray("NOTE:one \r\n two") << "NOTE" << "one two";
    // One fold lies inside a quoted parameter value and one before the colon. Lines therefore have
    // to be joined before they are taken apart into name, parameters and value.
    QTest::newRow("fold inside the parameters")
        << QByteArray("ADR;TYPE=home;LABEL=\"x\r\n y\"\r\n :;;Street;City;;1;DE")
        << "ADR" << ";;Street;City;;1;DE";
    // The two bytes of "Д", D0 94, are separated by the fold. Bytes have to be joined before they
    // are decoded; decoding line by line would spoil the letter.
    QTest::newRow("fold splitting a utf-8 sequence")
        << QByteArray("NOTE:\xd0\r\n \x94\xd0\xbb") << "NOTE" << "Дл";
    // After a soft break the next line continues the value without any indentation. The encoded
    // space =20 before the final equals sign is text and stays.
    QTest::newRow("qp soft breaks onto unindented lines")
        << QByteArray("N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=C3=91=20=\r\n=C3=91;;;;")
        << "N" << "Ñ Ñ;;;;";
    // Differs from a normal fold: the blank at the start of the next line belongs to the value, so
    // nothing is removed.
    QTest::newRow("qp soft break keeps the next line's indentation")
        << QByteArray("NOTE;QUOTED-PRINTABLE:a=\r\n b") << "NOTE" << "a b";
    // Hex digits are accepted in either case. The decoded CR LF becomes part of the value and does
    // not end the line, and =3D gives a plain equals sign.
    QTest::newRow("qp crlf and lowercase hex")
        << QByteArray("LABEL;ENCODING=QUOTED-PRINTABLE:1=0d=0A2=3D") << "LABEL" << "1\r\n2=";
    // "=z" is no hex code and is kept as written. The equals sign at the very end is a soft break
    // and disappears.
    QTest::newRow("qp stray equals signs stay")
        << QByteArray("NOTE;ENCODING=QUOTED-PRINTABLE:a=zb=") << "NOTE" << "a=zb";
    // The soft break asks for another line, but the next one is END:VCARD. If it were joined to
    // the value, the card would never be closed, and unfolding() would fail on card.complete.
    QTest::newRow("qp soft break never swallows END")
        << QByteArray("NOTE;ENCODING=QUOTED-PRINTABLE:tail=") << "NOTE" << "tail";
    // Soft breaks exist in quoted-printable values alone, so here the sign is text and X-NEXT
    // starts a property of its own.
    QTest::newRow("equals sign without qp is text")
        << QByteArray("NOTE:a=\r\nX-NEXT:b") << "NOTE" << "a=";
    // A backslash at the end of a line joins the next line when that does not look like a
    // property. The break is stored as the two characters backslash and n, so the value remains in
    // escaped form for unescape() to resolve.
    QTest::newRow("escaped line break of 2.1 phones")
        << QByteArray("ADR;HOME:;;Hermann\\\r\n9999999\\\r\nPackstation 9;Hamburg")
        << "ADR" << ";;Hermann\\n9999999\\nPackstation 9;Hamburg";
    // Two backslashes are one escaped backslash, so none is left over to escape the line break.
    // "Packstation" is then a line without a colon and is skipped.
    QTest::newRow("escaped backslash at the end is no break")
        << QByteArray("NOTE:C:\\\\\r\nPackstation") << "NOTE" << "C:\\\\";
    // "TEL:1" can stand as a property, so it is not swallowed, and the lone backslash stays in the
    // value.
    QTest::newRow("backslash before a property line is no break")
        << QByteArray("NOTE:a\\\r\nTEL:1") << "NOTE" << "a\\";
}

void TestVCardReader::unfolding()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, name);
    QFETCH(QString, value);
    const Card card = onlyCard("BEGIN:VCARD\r\n" + line + "\r\nEND:VCARD\r\n");
    // Shows that the line under test left END:VCARD alone.
    QVERIFY(card.complete);
    QCOMPARE(valueOf(card, name.toLatin1().constData()), value);
}

void TestVCardReader::parameters_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QList<Parameter>>("parameters");
    QTest::addColumn<QString>("value");

    using P = QList<Parameter>;
    // One parameter with two values. The next row, with the name repeated, gives two parameters of
    // one value each; code that looks for a type has to cope with both.
    QTest::newRow("comma list") << QByteArray("ADR;TYPE=HOME,WORK:x") << ""
                                << P{{"TYPE", {"HOME", "WORK"}}} << "x";
    // Property and parameter names are turned into capitals, while values such as "pref" keep
    // their case.
    QTest::newRow("repeated type") << QByteArray("adr;type=WORK;type=pref:x") << ""
                                   << P{{"TYPE", {"WORK"}}, {"TYPE", {"pref"}}} << "x";
    // A parameter without an equals sign is taken as a TYPE value.
    QTest::newRow("2.1 bare values") << QByteArray("ADR;HOME;WORK:x") << ""
                                     << P{{"TYPE", {"HOME"}}, {"TYPE", {"WORK"}}} << "x";
    // The known name of an encoding becomes ENCODING instead of TYPE, and it takes effect: =41 is
    // decoded to "A".
    QTest::newRow("bare encoding") << QByteArray("NOTE;QUOTED-PRINTABLE:=41") << ""
                                   << P{{"ENCODING", {"QUOTED-PRINTABLE"}}} << "A";
    // Quotes do not protect the comma in TYPE. In the LABEL of the next row they do, so the
    // splitting depends on the parameter's name.
    QTest::newRow("quoted type list is split")
        << QByteArray("TEL;TYPE=\"voice,home\":1") << "" << P{{"TYPE", {"voice", "home"}}}
        << "1";
    // The semicolon and the colon inside the quotes must not end the parameter or start the value.
    QTest::newRow("quoted value keeps ; : and ,")
        << QByteArray("ADR;LABEL=\"a;b: c, d\";CC=US:x") << ""
        << P{{"LABEL", {"a;b: c, d"}}, {"CC", {"US"}}} << "x";
    QTest::newRow("group and spaces") << QByteArray("item1.ADR ; type = HOME :x") << "item1"
                                      << P{{"TYPE", {"HOME"}}} << "x";
    // The first colon outside quotes starts the value, and later ones belong to it.
    QTest::newRow("colon in the value") << QByteArray("URL:http://a.example/b") << ""
                                        << P{} << "http://a.example/b";
}

void TestVCardReader::parameters()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, group);
    QFETCH(QList<Parameter>, parameters);
    QFETCH(QString, value);
    const Card card = onlyCard("BEGIN:VCARD\n" + line + "\nEND:VCARD\n");
    QCOMPARE(card.properties.size(), 1);
    const Property &property = card.properties.first();
    QCOMPARE(property.group, group);
    QCOMPARE(property.parameters, parameters);
    QCOMPARE(property.value, value);
}

void TestVCardReader::escapes_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("text");
    QTest::newRow("line feeds") << "a\\nb\\Nc" << "a\nb\nc";
    QTest::newRow("punctuation") << "\\,\\;\\:\\\\" << ",;:\\";
    // A backslash before a letter with no meaning is kept together with that letter, so paths
    // survive.
    QTest::newRow("unknown escape stays") << "C:\\Users" << "C:\\Users";
    QTest::newRow("backslash at the end stays") << "end\\" << "end\\";
    // Needs a single pass from left to right. The pair of backslashes becomes one, and the n after
    // it is plain text. Replacing all line feed escapes first would wrongly find one here.
    QTest::newRow("escaped backslash before n") << "a\\\\nb" << "a\\nb";
    QTest::newRow("unknown escape, then a line feed") << "\\q\\n" << "\\q\n";
    // The unknown escape keeps its two characters, and the scan goes on behind them, so the pair
    // that follows still shrinks to one backslash.
    QTest::newRow("unknown escape of a backslash pair") << "\\x\\\\y" << "\\x\\y";
    QTest::newRow("no escape at all") << "1 Main St" << "1 Main St";
    QTest::newRow("only an escape") << "\\;" << ";";
}

void TestVCardReader::escapes()
{
    QFETCH(QString, raw);
    QFETCH(QString, text);
    QCOMPARE(VCardReader::unescape(raw), text);
}

void TestVCardReader::splitting_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("pieces");
    // An empty value has one empty component rather than none, and n separators give n + 1 pieces:
    // ";;" gives three.
    QTest::newRow("empty value") << "" << QStringList{""};
    QTest::newRow("empty components") << ";;" << QStringList{"", "", ""};
    // The pieces keep their escapes, so each has to be unescaped after splitting. Doing it earlier
    // would lose the difference between a separator and a literal semicolon.
    QTest::newRow("escaped separator") << "a\\;b;c" << QStringList{"a\\;b", "c"};
    QTest::newRow("escaped backslash then separator") << "a\\\\;b" << QStringList{"a\\\\", "b"};
    // What counts is the number of backslashes before a semicolon. After B there are two, a
    // complete pair, so the semicolon separates. After C there are three, a pair and one that
    // escapes the semicolon, so the piece goes on.
    QTest::newRow("2.1 backslash case") << ";A\\;B\\\\;C\\\\\\;;D;\\:E;\\\\\\\\;"
                                        << QStringList{"", "A\\;B\\\\", "C\\\\\\;", "D", "\\:E",
                                                       "\\\\\\\\", ""};
}

void TestVCardReader::splitting()
{
    QFETCH(QString, value);
    QFETCH(QStringList, pieces);
    QCOMPARE(VCardReader::split(value, u';'), pieces);
    // Both functions have to cut at the same places. The views point into `value`, which therefore
    // has to stay alive and unchanged until they are copied below.
    const QVarLengthArray<QStringView, 8> views = VCardReader::splitViews(value, u';');
    QStringList viewed;
    for (const QStringView piece : views)
        viewed.append(piece.toString());
    QCOMPARE(viewed, pieces);
}

void TestVCardReader::charsets_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("values"); // the value of each property, in order

    QTest::newRow("utf-8 without charset")
        << QByteArray("BEGIN:VCARD\nFN:K\xc3\xb6ln\nEND:VCARD") << QStringList{"Köln"};
    // The byte 93 is not valid UTF-8 where it stands, and one such value decides for the whole
    // card. The FN bytes C3 BC, which would be "ü" in UTF-8, are thus read as two characters.
    QTest::newRow("latin-1 card falls back to windows-1252 throughout")
        << QByteArray("BEGIN:VCARD\nFN:M\xc3\xbcller\nNOTE:\x93ok\x94 \xdf\nEND:VCARD")
        << QStringList{"MÃ¼ller", "“ok” ß"};
    // The choice is made on decoded bytes: =92 counts as the byte 92, which does not fit UTF-8 and
    // is the curly apostrophe in Windows-1252.
    QTest::newRow("qp byte decides like a raw one")
        << QByteArray("BEGIN:VCARD\nNOTE;ENCODING=QUOTED-PRINTABLE:Reid=92s\nEND:VCARD")
        << QStringList{"Reid’s"};
    // Each character takes two bytes, 88 C0 and 93 A1.
    QTest::newRow("charset named for raw bytes")
        << QByteArray("BEGIN:VCARD\nFN;CHARSET=SHIFT_JIS:\x88\xc0\x93\xa1\nEND:VCARD")
        << QStringList{"安藤"};
    // The charset applies after the quoted-printable decoding. B3 is "ł" in ISO-8859-2 but "³" in
    // Windows-1252, so the fallback would be noticed.
    QTest::newRow("charset named for qp")
        << QByteArray("BEGIN:VCARD\nFN;CHARSET=ISO-8859-2;ENCODING=QUOTED-PRINTABLE:=B3\nEND:VCARD")
        << QStringList{"ł"};
    // E9 alone is not valid UTF-8, but the value names its own charset and is left out of the
    // card's choice. NOTE is still read as UTF-8.
    QTest::newRow("named charset does not sway the others")
        << QByteArray("BEGIN:VCARD\nFN;CHARSET=ISO-8859-1:\xe9\nNOTE:\xc3\xa9\nEND:VCARD")
        << QStringList{"é", "é"};
    // A name that is not known is ignored, and the value is then read like one without a charset,
    // here as UTF-8.
    QTest::newRow("unknown charset falls back")
        << QByteArray("BEGIN:VCARD\nFN;CHARSET=X-NONSENSE:\xc3\xa9\nEND:VCARD")
        << QStringList{"é"};
    // The charset is known but the bytes do not fit it, so the value falls back to Windows-1252
    // instead of losing its last letter.
    QTest::newRow("bytes that do not fit the charset fall back")
        << QByteArray("BEGIN:VCARD\nFN;CHARSET=UTF-8:caf\xe9\nEND:VCARD") << QStringList{"café"};
    // Windows-1252 assigns no character to 81. The byte becomes the code point of the same number,
    // U+0081, rather than a replacement character.
    QTest::newRow("unmapped windows-1252 byte is kept")
        << QByteArray("BEGIN:VCARD\nFN:a\x81z\nEND:VCARD") << QStringList{"a\u0081z"};
    // The literal is written in two pieces because a hex escape takes in all hex digits after it,
    // and the B and E of BEGIN are such digits.
    QTest::newRow("utf-8 byte-order mark")
        << QByteArray("\xef\xbb\xbf" "BEGIN:VCARD\nFN:x\nEND:VCARD") << QStringList{"x"};
    QTest::newRow("utf-16le with byte-order mark")
        << utf16(u"\uFEFFBEGIN:VCARD\nFN:é\nEND:VCARD", false) << QStringList{"é"};
    // Without a mark the encoding has to be recognised from the bytes, which start with 00 42 for
    // "B".
    QTest::newRow("utf-16be without byte-order mark")
        << utf16(u"BEGIN:VCARD\nFN:x\nEND:VCARD", true) << QStringList{"x"};
    // The first card falls back to Windows-1252 and the second is read as UTF-8; a choice made
    // once per file would spoil one of them.
    QTest::newRow("cards decide separately")
        << QByteArray("BEGIN:VCARD\nFN:\xe9\nEND:VCARD\nBEGIN:VCARD\nFN:\xc3\xa9\nEND:VCARD")
        << QStringList{"é", "é"};
}

void TestVCardReader::charsets()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, values);
    QStringList actual;
    for (const Card &card : cardsOf(data)) {
        for (const Property &property : card.properties)
            actual.append(property.value);
    }
    QCOMPARE(actual, values);
}

// A filter keeps only the properties it names; what it leaves out still sways the card's
// choice of UTF-8 or Windows-1252, so the kept values read as they do without a filter.
void TestVCardReader::filtered_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("names"); // the FN values, in order

    // Without a say for the skipped NOTE, the FN would read "Müller" here, unlike in an unfiltered
    // parse.
    QTest::newRow("left-out value in Windows-1252 decides for the card")
        << QByteArray("BEGIN:VCARD\nFN:M\xc3\xbcller\nNOTE:\x93ok\x94\nEND:VCARD")
        << QStringList{"MÃ¼ller"};
    QTest::newRow("left-out values in UTF-8")
        << QByteArray("BEGIN:VCARD\nNOTE:\xc3\xa9\nFN:M\xc3\xbcller\nTEL:1\nEND:VCARD")
        << QStringList{"Müller"};
    QTest::newRow("left-out value read by its own charset has no say")
        << QByteArray("BEGIN:VCARD\nNOTE;CHARSET=ISO-8859-1:\xe9\nFN:\xc3\xa9\nEND:VCARD")
        << QStringList{"é"};
    // The counterpart of the row above: the named charset fails on E9, so the value joins the
    // card's choice after all and turns the FN into "Ã©".
    QTest::newRow("left-out value its charset cannot read has its say")
        << QByteArray("BEGIN:VCARD\nNOTE;CHARSET=UTF-8:caf\xe9\nFN:\xc3\xa9\nEND:VCARD")
        << QStringList{"Ã©"};
    QTest::newRow("left-out quoted-printable byte has its say")
        << QByteArray("BEGIN:VCARD\nNOTE;ENCODING=QUOTED-PRINTABLE:Reid=92s\nFN:\xc3\xa9\nEND:VCARD")
        << QStringList{"Ã©"};
    QTest::newRow("left-out picture")
        << QByteArray("BEGIN:VCARD\nVERSION:3.0\nPHOTO;ENCODING=b:AAAA\nFN:x\nEND:VCARD")
        << QStringList{"x"};
    // The second card has no END, so the comparison of `complete` in filtered() sees both
    // outcomes.
    QTest::newRow("cards decide separately")
        << QByteArray("BEGIN:VCARD\nNOTE:\xe9\nFN:\xc3\xa9\nEND:VCARD\n"
                      "BEGIN:VCARD\nNOTE:\xc3\xa9\nFN:\xc3\xa9\n")
        << QStringList{"Ã©", "é"};
}

void TestVCardReader::filtered()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, names);
    const std::optional<QList<Card>> all = VCardReader::parse(data);
    // The same bytes are parsed with and without the filter; the unfiltered result, reduced to its
    // FN properties, is the expected one.
    const std::optional<QList<Card>> kept =
        VCardReader::parse(data, [](QStringView name) { return name == u"FN"; });
    QVERIFY(all && kept);
    // Checked before the loop, which uses one index for both lists.
    QCOMPARE(kept->size(), all->size());
    QStringList actual;
    for (qsizetype i = 0; i < kept->size(); ++i) {
        const Card &card = kept->at(i);
        QList<Property> expected;
        for (const Property &property : all->at(i).properties) {
            if (property.name == u"FN")
                expected.append(property);
        }
        QCOMPARE(card.properties, expected);
        // The version has to arrive although the filter does not name VERSION.
        QCOMPARE(card.version, all->at(i).version);
        QCOMPARE(card.complete, all->at(i).complete);
        for (const Property &property : card.properties)
            actual.append(property.value);
    }
    QCOMPARE(actual, names);
}

void TestVCardReader::cardStructure_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("names"); // FN of each card
    QTest::addColumn<QList<bool>>("complete");

    // Empty data is a valid file with no cards, so parse() gives an empty list. Other data without
    // a card gives no list at all, as notAVCard() checks.
    QTest::newRow("empty file") << QByteArray() << QStringList{} << QList<bool>{};
    QTest::newRow("only white space") << QByteArray(" \r\n\t\n") << QStringList{}
                                      << QList<bool>{};
    QTest::newRow("card cut off at the end")
        << QByteArray("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:second contact\r\n")
        << QStringList{"second contact"} << QList<bool>{false};
    // The end of the file cut the last line short: that line is dropped, the card kept.
    QTest::newRow("cut off in the middle of a fold")
        << QByteArray("BEGIN:VCARD\nFN:Ann\n Lee\n NOTE") << QStringList{"<missing>"}
        << QList<bool>{false};
    // No line break follows "Ann Le", so the line may be incomplete and is dropped. The card
    // stays, with FN missing and `complete` false.
    QTest::newRow("cut off inside the last line")
        << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann\r\nFN:Ann Le")
        << QStringList{"<missing>"} << QList<bool>{false};
    // The line does end in a break, but the equals sign announces more text that never comes, so
    // the value counts as cut.
    QTest::newRow("cut off inside a quoted-printable value")
        << QByteArray("BEGIN:VCARD\r\nFN;ENCODING=QUOTED-PRINTABLE:Ann=\r\n")
        << QStringList{"<missing>"} << QList<bool>{false};
    QTest::newRow("last line ended, END missing")
        << QByteArray("BEGIN:VCARD\r\nFN:Ann Lee\r\n") << QStringList{"Ann Lee"}
        << QList<bool>{false};
    // The rule about an unfinished last line does not apply to END:VCARD, which closes the card
    // even without a line break.
    QTest::newRow("END without a line break")
        << QByteArray("BEGIN:VCARD\r\nFN:Ann Lee\r\nEND:VCARD") << QStringList{"Ann Lee"}
        << QList<bool>{true};
    // The open card is closed as incomplete and keeps its FN; nothing of the second card is added
    // to it.
    QTest::newRow("begin inside an open card starts the next")
        << QByteArray("BEGIN:VCARD\nFN:A\nBEGIN:VCARD\nFN:B\nEND:VCARD")
        << QStringList{"A", "B"} << QList<bool>{false, true};
    // BEGIN directly after AGENT opens a nested card instead of a new contact. Its FN must not
    // appear as a card of its own, and its END must not close the outer card.
    QTest::newRow("embedded agent card is not a contact")
        << QByteArray("BEGIN:VCARD\nFN:A\nAGENT:\nBEGIN:VCARD\nFN:Agent\nEND:VCARD\n"
                      "NOTE:after\nEND:VCARD")
        << QStringList{"A"} << QList<bool>{true};
    // BEGIN, END and property names are matched without regard to case. Inside the card, lines
    // without a colon or without a name are passed over, and the surplus END after the card does
    // nothing.
    QTest::newRow("text around cards and junk lines are skipped")
        << QByteArray("From: someone\n\nbegin:vcard\nthis is no content line\n:no name\n"
                      "  indented:line\nfn:A\nEnd:VCard\ntrailing words\nEND:VCARD\n")
        << QStringList{"A"} << QList<bool>{true};
    // A line with leading blanks is a fold only if there is a line to continue. At the start of
    // the data and after an empty line there is none, so the blanks are ignored and BEGIN is still
    // found.
    QTest::newRow("blanks before a line that continues nothing")
        << QByteArray("  BEGIN:VCARD\nFN:A\n\n  NOTE:x\nEND:VCARD\n") << QStringList{"A"}
        << QList<bool>{true};
    QTest::newRow("empty card") << QByteArray("BEGIN:VCARD\nEND:VCARD") << QStringList{"<missing>"}
                                << QList<bool>{true};
}

void TestVCardReader::cardStructure()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, names);
    QFETCH(QList<bool>, complete);
    const std::optional<QList<Card>> cards = VCardReader::parse(data);
    QVERIFY(cards);
    QStringList actualNames;
    QList<bool> actualComplete;
    for (const Card &card : *cards) {
        actualNames.append(valueOf(card, "FN"));
        actualComplete.append(card.complete);
    }
    QCOMPARE(actualNames, names);
    QCOMPARE(actualComplete, complete);
}

void TestVCardReader::notAVCard_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("plain text") << QByteArray("Name,Street\nAnn,Oak St\n");
    QTest::newRow("content lines without BEGIN") << QByteArray("FN:Ann\nEND:VCARD\n");
    QTest::newRow("begin of another object") << QByteArray("BEGIN:VCALENDAR\nEND:VCALENDAR\n");
    // Zero bytes also occur in UTF-16 text, yet data made up of nothing else must not be taken for
    // a vCard.
    QTest::newRow("nul bytes") << QByteArray(64, '\0');
}

void TestVCardReader::notAVCard()
{
    QFETCH(QByteArray, data);
    QVERIFY(!VCardReader::parse(data));
}

void TestVCardReader::base64Skipped()
{
    // The second picture line contains a colon and semicolons, so it would pass for a property if
    // its leading blank were overlooked. The empty line ends the picture.
    const Card card = onlyCard("BEGIN:VCARD\r\nVERSION:2.1\r\n"
                               "PHOTO;TYPE=JPEG;ENCODING=BASE64:\r\n"
                               " /9j/4AAQSkZJRgABAQEAYABgAAD=\r\n"
                               " GBcUFhYaHSUfGhsjHBYWICwgIyYnKSop:GR8t;MC0o\r\n"
                               "\r\n"
                               "LOGO;ENCODING=b:iVBORw0KGgo=\r\n"
                               "N:Doe;John\r\n"
                               "END:VCARD\r\n");
    // PHOTO, LOGO and N. The pictures stay in the list, marked as binary and with an empty value,
    // so the order of the properties is kept. BASE64 and b both count as the encoding.
    QCOMPARE(card.properties.size(), 3);
    QVERIFY(card.properties.at(0).binary);
    QCOMPARE(card.properties.at(0).value, QString());
    QVERIFY(card.properties.at(1).binary);
    QCOMPARE(valueOf(card, "N"), QStringLiteral("Doe;John"));
}

// The real cards the mapper tests rely on, at the property level.
void TestVCardReader::realFiles()
{
    const Card outlook = onlyCard(fixture("John_Doe_MS_OUTLOOK.vcf"));
    QVERIFY(outlook.complete);
    QCOMPARE(outlook.version, QStringLiteral("2.1"));
    const Property *label = outlook.first(u"LABEL");
    QVERIFY(label);
    // The line break inside the value is a real CR LF, since this property is compared after
    // decoding but without unescaping.
    QCOMPARE(label->value, QStringLiteral("Cresent moon drive\r\nAlbaney, New York  12345"));
    const Property *photo = outlook.first(u"PHOTO");
    QVERIFY(photo && photo->binary);
    QVERIFY(outlook.first(u"X-MS-OL-DESIGN")->value.startsWith(u"<card xmlns="));

    const Card japanese = onlyCard(fixture("v21_japanese_2.vcf"));
    // The address text sits in the second component, the extended address, and the street is
    // empty. The mapper test for this card expects it in Street Address all the same.
    QCOMPARE(valueOf(japanese, "ADR"),
             QStringLiteral(";東京都渋谷区桜丘町26-1セルリアンタワー6階;;;;150-8512;"));
    QCOMPARE(valueOf(japanese, "NOTE"), QStringLiteral("メモ"));

    const Card ios = onlyCard(fixture("v30_ios_613_multiline.vcf"));
    QStringList names;
    for (const Property &property : ios.properties)
        names.append(property.group + u'.' + property.name);
    // An entry that starts with a dot has no group. Groups keep their case, while names are in
    // capitals, as X-ABLABEL shows.
    QCOMPARE(names, (QStringList{".N", ".FN", ".ORG", "item1.EMAIL", ".TEL", "item2.URL",
                                 "item2.X-ABLABEL", ".PHOTO"}));
    QVERIFY(ios.first(u"PHOTO")->binary);

    const Card packstation = onlyCard(fixture("v21_adr_multiple_line.vcf"));
    QStringList addresses;
    for (const Property &property : packstation.properties) {
        if (property.name == u"ADR")
            addresses.append(property.value);
    }
    // The line breaks are still the characters backslash and n here; turning them into street
    // lines is left to the mapper.
    QCOMPARE(addresses, (QStringList{";;Grindelberg 999;Hamburg;;99999;Deutschland",
                                     ";;Hermann v. Brevern\\n9999999\\nPackstation 999;Hamburg;;"
                                     "99999;Deutschland"}));
    QCOMPARE(valueOf(packstation, "BDAY"), QStringLiteral("20081203"));

    const QList<Card> sap = cardsOf(fixture("vcard-vCards-SAP.vcf"));
    QCOMPARE(sap.size(), 30);
}

// Every prefix of a hard card parses without harm, to at most one card.
void TestVCardReader::truncatedPrefixes()
{
    // Two samples in a row, so the cut also falls between cards and inside the second one, and up
    // to two cards can come out. Both ends are tried: length 0 and the full data.
    const QByteArray data = fixture("v21_japanese_2.vcf") + fixture("John_Doe_MS_OUTLOOK.vcf");
    for (qsizetype length = 0; length <= data.size(); ++length) {
        const std::optional<QList<Card>> cards = VCardReader::parse(data.first(length));
        const bool hasBegin = data.first(length).contains("BEGIN:VCARD");
        // As soon as BEGIN:VCARD is there, even without its line break, the data counts as a
        // vCard. The empty prefix passes as an empty file, and anything between is refused.
        QCOMPARE(bool(cards), hasBegin || length == 0);
        if (cards)
            QVERIFY2(cards->size() <= 2, qPrintable(QString::number(length)));
    }
}

void TestVCardReader::hugePhoto()
{
    // 50 MB of folded base64 between two small properties.
    QByteArray data = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Big\r\nPHOTO;ENCODING=b;TYPE=JPEG:";
    // Each line is 1 + 74 + 2 = 77 bytes, so the picture is made of about 650,000 folds.
    const QByteArray line = " " + QByteArray(74, 'A') + "\r\n";
    // Reserving the space up front avoids copying the growing array again and again.
    data.reserve(data.size() + 50'000'000 + 64);
    while (data.size() < 50'000'000)
        data += line;
    data += "N:Big;Photo\r\nEND:VCARD\r\n";
    const Card card = onlyCard(data);
    QCOMPARE(card.properties.size(), 3);
    QVERIFY(card.properties.at(1).binary);
    // The picture's text is not kept; the N behind it shows that parsing went on after the skipped
    // lines.
    QVERIFY(card.properties.at(1).value.isEmpty());
    QCOMPARE(valueOf(card, "N"), QStringLiteral("Big;Photo"));
}

void TestVCardReader::manyLines()
{
    // Three long runs in one card: folds, soft breaks and separate properties. Work that grows
    // with the square of the number of lines would show here as a very slow test.
    QByteArray data = "BEGIN:VCARD\nNOTE:start";
    for (int i = 0; i < 100'000; ++i)
        data += "\n x";
    data += "\nNOTE;ENCODING=QUOTED-PRINTABLE:";
    for (int i = 0; i < 100'000; ++i)
        data += "=41=\n";
    // The last soft break needs a line to join. This empty one serves for it, so that the first
    // TEL is not drawn into the NOTE.
    data += "\n";
    for (int i = 0; i < 100'000; ++i)
        data += "TEL:" + QByteArray::number(i) + "\n";
    data += "END:VCARD\n";
    const Card card = onlyCard(data);
    // The two NOTE properties and 100,000 TEL. The first NOTE has the 5 letters of "start" and one
    // x for each fold.
    QCOMPARE(card.properties.size(), 100'002);
    QCOMPARE(card.properties.at(0).value.size(), 5 + 100'000);
    QCOMPARE(card.properties.at(1).value, QString(100'000, u'A'));
    QCOMPARE(card.properties.last().value, QStringLiteral("99999"));
}

void TestVCardReader::binaryGarbage()
{
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator random(20240611);
    for (int round = 0; round < 20; ++round) {
        QByteArray data(200'000, Qt::Uninitialized);
        for (char &c : data)
            c = char(random.bounded(256));
        // Sprinkle the structure in so that the card machinery runs on the garbage too.
        for (int i = 0; i < 50; ++i) {
            const qsizetype at = random.bounded(data.size());
            static const QByteArray pieces[] = {"\nBEGIN:VCARD\n", "\nEND:VCARD\n", "=\n",
                                                ";ENCODING=QUOTED-PRINTABLE:", "\n ", "\\\n",
                                                ";ENCODING=b:", "\"", "\r\r\n"};
            data.insert(at, pieces[random.bounded(int(std::size(pieces)))]);
        }
        const std::optional<QList<Card>> cards = VCardReader::parse(data);
        // Needs at least one BEGIN in the data, because parse() gives no list otherwise. With 50
        // draws from nine pieces a round misses it in about 0.3 percent of cases, (8/9)^50, so a
        // new seed can fail here without any change to the parser.
        QVERIFY(cards);
        QVERIFY(!cards->isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestVCardReader)
#include "tst_vcardreader.moc"
