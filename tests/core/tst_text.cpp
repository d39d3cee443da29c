// SPDX-License-Identifier: MIT
#include "core/Text.h"

#include "core/UserLocale.h"

#include <QCollator>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <cstring>

// Checks the text helpers: character classes, trimming, splitting into lines, graphemes, sorting
// and the display of file names. Where several functions do one job, a single set of rows drives
// them and they must agree, such as the three ways to get the non-empty lines, or direct
// comparison and sort keys. Sorting is held against fixed rows, against QCollator on generated
// texts, and under changed environment variables. That last test alters the state of the whole
// process and puts it back before it checks anything.
class TestText : public QObject
{
    Q_OBJECT

private slots:
    void characterClasses_data();
    void characterClasses();
    void trimming_data();
    void trimming();
    void nonEmptyLines_data();
    void nonEmptyLines();
    void graphemes();
    void canonicalEquality();
    void standardOrder_data();
    void standardOrder();
    void sameOrderAsQCollator();
    void sortingLocale_data();
    void sortingLocale();
    void quotedFileName();
    void shownFileName_data();
    void shownFileName();
};

void TestText::characterClasses_data()
{
    QTest::addColumn<uint>("c");
    QTest::addColumn<bool>("space");
    QTest::addColumn<bool>("lineBreak");

    QTest::newRow("space") << 0x20u << true << false;
    QTest::newRow("tab") << 0x09u << true << false;
    QTest::newRow("no-break space (Zs)") << 0xA0u << true << false;
    QTest::newRow("ideographic space (Zs)") << 0x3000u << true << false;
    QTest::newRow("line feed") << 0x0Au << false << true;
    QTest::newRow("vertical tab") << 0x0Bu << false << true;
    QTest::newRow("form feed") << 0x0Cu << false << true;
    QTest::newRow("carriage return") << 0x0Du << false << true;
    QTest::newRow("next line") << 0x85u << false << true;
    QTest::newRow("line separator") << 0x2028u << false << true;
    QTest::newRow("paragraph separator") << 0x2029u << false << true;
    // Its name says space, but its Unicode category is Cf, not Zs, so it is in neither class and
    // stays in place when text is trimmed.
    QTest::newRow("zero width space is no space (Cf)") << 0x200Bu << false << false;
    QTest::newRow("letter") << uint('a') << false << false;
}

void TestText::characterClasses()
{
    QFETCH(uint, c);
    QFETCH(bool, space);
    QFETCH(bool, lineBreak);
    QCOMPARE(Text::isSpace(c), space);
    QCOMPARE(Text::isLineBreak(c), lineBreak);
    // White space is exactly the union of the two classes, so it needs no column of its own.
    QCOMPARE(Text::isWhiteSpace(c), space || lineBreak);
}

void TestText::trimming_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spaces");
    QTest::addColumn<QString>("whiteSpace");

    QTest::newRow("inside kept") << " a  b\t" << "a  b" << "a  b";
    // Both ends are line breaks, so trimming spaces stops at once and also leaves the spaces next
    // to the "a".
    QTest::newRow("line breaks only trimmed as white space") << "\n a \r\n" << "\n a \r\n" << "a";
    QTest::newRow("all space") << " \t\u00A0" << "" << "";
    QTest::newRow("empty") << "" << "" << "";
    QTest::newRow("emoji kept") << " \U0001F600 " << "\U0001F600" << "\U0001F600";
}

void TestText::trimming()
{
    QFETCH(QString, text);
    // QTEST compares with the value of the named column in the current row, so these two columns
    // need no QFETCH.
    QTEST(Text::trimmedSpaces(text), "spaces");
    QTEST(Text::trimmedWhiteSpace(text), "whiteSpace");
}

void TestText::nonEmptyLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("one line") << " 1 Main St\t" << QStringList{"1 Main St"};
    // A break between CR and LF would leave an empty line, which is dropped like any other blank
    // line.
    QTest::newRow("crlf leaves no empty line") << "a\r\nb" << QStringList{"a", "b"};
    QTest::newRow("lone cr, u+2028, next line") << "a\rb\u2028c\u0085d"
                                                << QStringList{"a", "b", "c", "d"};
    QTest::newRow("blank lines dropped") << "\n  \na\n\t\n" << QStringList{"a"};
    QTest::newRow("inner spaces kept") << "Apt  2 " << QStringList{"Apt  2"};
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("already one trimmed line") << "1 Main St" << QStringList{"1 Main St"};
    QTest::newRow("no-break space at the end") << "Apt 2\u00A0" << QStringList{"Apt 2"};
    QTest::newRow("lines moved over blank ones and spaces")
        << "  \n\n  Apt 2  \r\n\t\n1 Main St\n \nSpringfield, IL" << QStringList{"Apt 2", "1 Main St", "Springfield, IL"};
}

void TestText::nonEmptyLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(Text::nonEmptyLines(text), lines);
    // True only if splitting gives back the very same text. " 1 Main St\t" fails because its line
    // is trimmed, and the empty text fails because it has no lines at all.
    QCOMPARE(Text::isOneTrimmedLine(text), lines == QStringList{text});

    // The same lines appended to a text: after what it holds, a line feed between.
    QString appended;
    Text::appendNonEmptyLines(text, appended);
    // An empty target gets no line feed in front of the first line.
    QCOMPARE(appended, lines.join(u'\n'));
    QString after = QStringLiteral("first");
    Text::appendNonEmptyLines(text, after);
    // When the text has no lines left, "first" stays as it is, with no line feed at its end.
    QCOMPARE(after, (QStringList{QStringLiteral("first")} + lines).join(u'\n'));

    // And in place, the lines moved down over what is left out.
    QString kept = text;
    Text::keepNonEmptyLines(kept);
    QCOMPARE(kept, lines.join(u'\n'));
}

void TestText::graphemes()
{
    // Four graphemes in nine UTF-16 units: e with a combining accent (2), CR LF (2), a flag of two
    // regional indicators (4) and x (1). Counting units or code points would cut each of the first
    // three.
    const QString text = QStringLiteral("e\u0301\r\n\U0001F1E9\U0001F1EAx");
    QCOMPARE(Text::graphemes(text),
             (QStringList{"e\u0301", "\r\n", "\U0001F1E9\U0001F1EA", "x"}));
    QCOMPARE(Text::leftGraphemes(text, 2), QStringLiteral("e\u0301\r\n"));
    QCOMPARE(Text::leftGraphemes(text, 3), QStringLiteral("e\u0301\r\n\U0001F1E9\U0001F1EA"));
    // Asking for more graphemes than there are gives the whole text.
    QCOMPARE(Text::leftGraphemes(text, 10), text);
    QCOMPARE(Text::leftGraphemes(text, 0), QString());
    QVERIFY(Text::graphemes(QString()).isEmpty());
}

void TestText::canonicalEquality()
{
    // A precomposed accent equals the same letter with a combining one, but accents and case still
    // count, as the next two checks show.
    QVERIFY(Text::canonicallyEqual(QStringLiteral("Caf\u00E9"), QStringLiteral("Cafe\u0301")));
    QVERIFY(!Text::canonicallyEqual(QStringLiteral("Cafe"), QStringLiteral("Caf\u00E9")));
    QVERIFY(!Text::canonicallyEqual(QStringLiteral("cafe"), QStringLiteral("Cafe")));
}

void TestText::standardOrder_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    // The sign expected of comparing a with b: -1 if a comes first, 0 if they rank the same, 1 if
    // b comes first.
    QTest::addColumn<int>("sign");

    QTest::newRow("numbers by value") << "Design 2" << "Design 10" << -1;
    QTest::newRow("case-insensitive") << "anna" << "Anna" << 0;
    // U+00C9 is a higher code point than Z, so a plain comparison of code units would put this
    // name last.
    QTest::newRow("accents by collation, not code point") << "\u00C9mile" << "Zoe" << -1;
    QTest::newRow("lower case before upper of next letter") << "apple" << "Banana" << -1;
    // The digits count as the number 7, which is below 8.
    QTest::newRow("leading zeros") << "Item 007" << "Item 8" << -1;
    QTest::newRow("precomposed and decomposed accent") << "Caf\u00E9" << "Cafe\u0301" << 0;
    QTest::newRow("punctuation counts") << "Ann-Marie" << "Ann Marie" << 1;
}

void TestText::standardOrder()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, sign);
    const int result = Text::localizedStandardCompare(a, b);
    // Only the sign of a comparison has a meaning, so it is reduced to -1, 0 or 1 before it is
    // checked.
    QCOMPARE((result > 0) - (result < 0), sign);

    // Sort keys made once order the texts the same way.
    QByteArray keys;
    // Both keys go into one buffer, and the second starts where the first ended. As strcmp stops
    // at a zero byte, a key has to end with one and hold none inside, or the first key would run
    // on into the second.
    Text::appendSortKey(a, keys);
    const qsizetype second = keys.size();
    Text::appendSortKey(b, keys);
    const int byKeys = std::strcmp(keys.constData(), keys.constData() + second);
    QCOMPARE((byKeys > 0) - (byKeys < 0), sign);
}

// The order stays the one QCollator gives for the user's locale (case-insensitive, numeric
// mode), whether texts are compared or sorted by keys.
void TestText::sameOrderAsQCollator()
{
    QCollator collator(UserLocale::forSorting());
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);

    // Chosen to meet in awkward ways: both forms of an accent, both cases, numbers with leading
    // zeros, ß beside ss, punctuation, two kinds of space, other scripts and an emoji outside the
    // basic plane.
    const QStringList pieces = {"a", "A", "b", "B", "z", "e", "\u00E9", "e\u0301", "\u00C9",
                                "0", "1", "2", "9", "10", "007", " ", "-", ".", "'", "\u00DF",
                                "ss", "\u00E6", "\u00F8", "\u00E5", "\u5C71", "\u7530",
                                "\U0001F600", "\u0410", "\u0430", "\u00A0"};
    // A fixed seed gives the same texts on every run, so a failure can be repeated.
    QRandomGenerator random(4711);
    QStringList texts;
    for (int i = 0; i < 400; ++i) {
        QString text;
        // The upper bound is exclusive, so a text has one to six pieces.
        const int length = random.bounded(1, 7);
        for (int k = 0; k < length; ++k)
            text += pieces.at(random.bounded(int(pieces.size())));
        texts.append(text);
    }
    QByteArray keys;
    QList<qsizetype> starts;
    for (const QString &text : std::as_const(texts)) {
        // Offsets are kept rather than pointers, because the buffer may move as it grows.
        starts.append(keys.size());
        Text::appendSortKey(text, keys);
    }
    const auto sign = [](int value) { return (value > 0) - (value < 0); };
    // Takes all 400 × 400 pairs, so each text is also compared with itself and each pair in both
    // directions.
    for (qsizetype i = 0; i < texts.size(); ++i) {
        for (qsizetype j = 0; j < texts.size(); ++j) {
            const int expected = sign(collator.compare(texts.at(i), texts.at(j)));
            QCOMPARE(sign(Text::localizedStandardCompare(texts.at(i), texts.at(j))), expected);
            QCOMPARE(sign(std::strcmp(keys.constData() + starts.at(i), keys.constData() + starts.at(j))),
                     expected);
        }
    }
}

// The sorting locale comes from LC_ALL, else LC_COLLATE, else LANG: never from the message
// language (LANGUAGE), which Qt's system locale prefers.
void TestText::sortingLocale_data()
{
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<QByteArray>("lcCollate");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("order");

    // English sorts Ö with O, Swedish places it after Z. The same three names therefore show which
    // locale was in force.
    const QStringList english{"Andersson", "\u00D6berg", "Zetterlund"};
    const QStringList swedish{"Andersson", "Zetterlund", "\u00D6berg"};
    // An empty value in these rows means that the variable is unset while the row runs.
    QTest::newRow("LANG Swedish, messages in English")
        << QByteArray() << QByteArray() << QByteArray("sv_SE.UTF-8") << QByteArray("en_US:en")
        << "sv_SE" << swedish;
    QTest::newRow("LC_COLLATE Swedish, LANG English")
        << QByteArray() << QByteArray("sv_SE.UTF-8") << QByteArray("en_US.UTF-8") << QByteArray("en_US")
        << "sv_SE" << swedish;
    QTest::newRow("LC_ALL before LC_COLLATE")
        << QByteArray("en_US.UTF-8") << QByteArray("sv_SE.UTF-8") << QByteArray("sv_SE.UTF-8")
        << QByteArray() << "en_US" << english;
    QTest::newRow("messages in Swedish sort nothing")
        << QByteArray() << QByteArray() << QByteArray("en_GB.UTF-8") << QByteArray("sv_SE:sv")
        << "en_GB" << english;
    // The codeset and the modifier are dropped: "sv_FI.UTF-8@euro" gives sv_FI.
    QTest::newRow("modifier and codeset")
        << QByteArray("sv_FI.UTF-8@euro") << QByteArray() << QByteArray() << QByteArray()
        << "sv_FI" << swedish;
    // C counts as a value, so the search ends at LC_ALL and the Swedish LC_COLLATE is not
    // considered.
    QTest::newRow("C locale sorts as American English")
        << QByteArray("C.UTF-8") << QByteArray("sv_SE.UTF-8") << QByteArray() << QByteArray()
        << "en_US" << english;
    QTest::newRow("nothing set sorts as American English")
        << QByteArray() << QByteArray() << QByteArray() << QByteArray("sv_SE")
        << "en_US" << english;
}

void TestText::sortingLocale()
{
    QFETCH(QByteArray, lcAll);
    QFETCH(QByteArray, lcCollate);
    QFETCH(QByteArray, lang);
    QFETCH(QByteArray, language);
    QFETCH(QStringList, order);

    // Names, values and saved values belong together by index, so the two lists must keep the same
    // order.
    const QList<QByteArray> names = {"LC_ALL", "LC_COLLATE", "LANG", "LANGUAGE"};
    const QList<QByteArray> values = {lcAll, lcCollate, lang, language};
    QList<QByteArray> saved;
    for (const QByteArray &name : names)
        saved.append(qgetenv(name.constData()));
    const auto set = [](const QByteArray &name, const QByteArray &value) {
        // A variable that was unset reads back as empty, so restoring it removes it again. One
        // that was set but empty ends up unset too.
        if (value.isEmpty())
            qunsetenv(name.constData());
        else
            qputenv(name.constData(), value);
    };
    for (qsizetype i = 0; i < names.size(); ++i)
        set(names.at(i), values.at(i));
    // The locale and the collator must both be made while the row's variables are in place. The
    // rows also need the environment to be read anew each time, not remembered from an earlier
    // call.
    const QLocale locale = UserLocale::forSorting();
    const QCollator collator = Text::standardCollator();
    // Restored before the first check, because a failing check leaves the function and would pass
    // this row's variables on to later tests.
    for (qsizetype i = 0; i < names.size(); ++i)
        set(names.at(i), saved.at(i));

    QTEST(locale.name(), "locale");
    // Starts in an order that neither language expects, so the names have to be moved by the sort
    // to pass.
    QStringList sorted{"Zetterlund", "\u00D6berg", "Andersson"};
    std::sort(sorted.begin(), sorted.end(),
              [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    QCOMPARE(sorted, order);
}

void TestText::quotedFileName()
{
    QCOMPARE(Text::quotedFileName(QStringLiteral("/home/ann/Friends.vcf")),
             QStringLiteral("\u201CFriends.vcf\u201D"));
}

// A name of any length (a command line or another program can pass anything) is shown at
// most 80 UTF-16 units long: its start and its end around "…", never cut inside a character.
void TestText::shownFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    const QString a50(50, u'a');
    const QString b25(25, u'b');
    QTest::newRow("short name") << QStringLiteral("Friends.vcf") << QStringLiteral("Friends.vcf");
    QTest::newRow("80 units") << QString(76, u'a') + QStringLiteral(".vcf")
                              << QString(76, u'a') + QStringLiteral(".vcf");
    // One unit too long: the first 50 units, the ellipsis and the last 29 (25 letters and ".vcf")
    // make 80 again.
    QTest::newRow("81 units") << QString(77, u'a') + QStringLiteral(".vcf")
                              << a50 + QStringLiteral("\u2026") + QString(25, u'a')
                                     + QStringLiteral(".vcf");
    QTest::newRow("1 MiB") << QString(1024 * 1024, u'x') + QStringLiteral(".csv")
                           << QString(50, u'x') + QStringLiteral("\u2026") + QString(25, u'x')
                                  + QStringLiteral(".csv");
    // The emoji takes units 50 and 51, so a cut after 50 would split its surrogate pair. The start
    // gives it up and ends after 49, which leaves 79 units in all.
    QTest::newRow("emoji across the first cut")
        << QString(49, u'a') + QStringLiteral("\U0001F44D") + QString(100, u'b')
               + QStringLiteral(".vcf")
        << QString(49, u'a') + QStringLiteral("\u2026") + b25 + QStringLiteral(".vcf");
    // The last 29 units would begin with the combining accent, cut off from its e. The end starts
    // after it instead, with 24 letters and ".vcf".
    QTest::newRow("accent across the second cut")
        << QString(100, u'a') + QStringLiteral("e\u0301") + QString(24, u'b') + QStringLiteral(".vcf")
        << a50 + QStringLiteral("\u2026") + QString(24, u'b') + QStringLiteral(".vcf");
    // The whole name is a single grapheme of 1001 units, so there is no boundary to move a cut to.
    // The limit wins here: 50 units, the ellipsis and 29 units.
    QTest::newRow("one enormous character")
        << QStringLiteral("a") + QString(1000, QChar(0x0301))
        << QStringLiteral("a") + QString(49, QChar(0x0301)) + QStringLiteral("\u2026")
               + QString(29, QChar(0x0301));
}

void TestText::shownFileName()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    // The directory is removed before the length is counted, so a name of 80 units still appears
    // whole behind this path.
    QCOMPARE(Text::shownFileName(QStringLiteral("/home/ann/") + name), shown);
    // The quoted form shortens in the same way and puts the quotation marks around the result, so
    // it can reach 82 units.
    QCOMPARE(Text::quotedFileName(QStringLiteral("/home/ann/") + name),
             QStringLiteral("\u201C") + shown + QStringLiteral("\u201D"));
}

QTEST_GUILESS_MAIN(TestText)
#include "tst_text.moc"
