// SPDX-License-Identifier: MIT
#include "labels/LabelLayout.h"

#include "contacts/ContactRecord.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QTest>

#include <limits>

namespace {

// A row of the eighteen columns with only the given headings set.
QStringList row(const QHash<QString, QString> &values)
{
    QStringList cells;
    // Walking headings() puts the cells in column order whatever order the hash has. A heading
    // absent from the map becomes an empty cell, so the row keeps its full length; a misspelled
    // key in the map is silently ignored.
    for (const QString &heading : ContactRecord::headings())
        cells.append(values.value(heading));
    return cells;
}

// Ann Lee of the layout examples: no middle name, a family name on the label and a
// two-line address.
QHash<QString, QString> annLee()
{
    // Middle Name and Organization are left out on purpose for the cases below that need an empty
    // field. The line break in Full Address turns one value into two label lines.
    return {{"First Name", "Ann"},
            {"Last Name", "Lee"},
            {"Name on Label", "The Lee Family"},
            {"City", "Springfield"},
            {"Full Address", "1 Elm St\nSpringfield IL"}};
}

// Names the family explicitly because expected sizes depend on glyph widths; the other settings
// stay at LabelStyle's defaults.
LabelStyle pinnedStyle()
{
    LabelStyle style;
    style.fontFamily = QStringLiteral("DejaVu Sans");
    return style;
}

// The sizing rule written out directly, measuring every candidate.
double plainFontSize(const QStringList &lines, const LabelStyle &style,
                     const LabelTemplate &t, QSizeF box)
{
    LabelLayout::Measurer measurer;
    // Candidates run from the template's maximum down in half points and stop above 6. The 6 below
    // is returned unmeasured, so it is a floor and no promise that the text fits.
    for (double size = t.maxFontSize; size > 6; size -= 0.5) {
        // Each line takes 1.2 times the font size. Six lines in a height of 66 need 68.4 at 9.5
        // and 64.8 at 9, so 9 is the first size to pass.
        bool fits = box.height() >= size * 1.2 * double(lines.size());
        // Only the first line can be bold, and it is measured that way because bold glyphs are
        // usually wider. The loop ends at the first line that is too wide. Two points of the box
        // width are kept free.
        for (qsizetype i = 0; fits && i < lines.size(); ++i)
            fits = measurer.width(lines[i], style, size, i == 0 && style.boldFirstLine)
                   <= box.width() - 2;
        if (fits)
            return size;
    }
    return 6;
}

// A device that only reports the PDF's resolution, 7200 dots per inch.
class ResolutionDevice : public QPaintDevice
{
public:
    // Nothing is painted on this device. It exists so that QFontMetricsF can ask it for a
    // resolution.
    QPaintEngine *paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            // At 7200 dots per inch one point (1/72 inch) is 100 device units, which is why
            // widthsMatchShaping divides by 100.
            return 7200;
        case PdmWidth:
            // The page is 612 by 792 points, or 8.5 by 11 inches, at 100 units a point. The
            // millimetre values below are the same size rounded.
            return 612 * 100;
        case PdmHeight:
            return 792 * 100;
        case PdmWidthMM:
            return 216;
        case PdmHeightMM:
            return 279;
        case PdmNumColors:
            return std::numeric_limits<int>::max();
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt expects this ratio as a fixed-point number and divides it by the scale again, so
            // returning the scale itself means a ratio of 1.
            return int(devicePixelRatioFScale());
        }
        return 0;
    }
};

} // namespace

// Qt Test runs each private slot as a test, and a slot named with _data supplies the rows for the
// slot without that ending. QFETCH finds a column by name and type, so a value streamed into a row
// must have exactly the column's type, such as 11.0 and not 11 for a double. A failed QCOMPARE or
// QVERIFY leaves the slot at once.
class TestLabelLayout : public QObject
{
    Q_OBJECT

private slots:
    void fieldsAreTheColumns()
    {
        QCOMPARE(LabelLayout::fields(), ContactRecord::headings());
        QCOMPARE(LabelLayout::fields().size(), 18);
        // resolveShortRow builds its row by position and relies on this heading being the first
        // column.
        QCOMPARE(LabelLayout::fields().first(), "Name on Label");
        QCOMPARE(LabelLayout::fields().last(), "Address Type");
    }

    void resolve_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("cleared"); // headings emptied from Ann Lee's row
        QTest::addColumn<QStringList>("lines");

        const QStringList none;
        QTest::newRow("default layout") << LabelStyle::defaultLayout() << none
                                        << QStringList{"Ann Lee", "1 Elm St", "Springfield IL"};
        // Filling the fields leaves two spaces between Ann and Lee, and the run becomes one.
        QTest::newRow("empty middle name collapses")
            << "{First Name} {Middle Name} {Last Name}" << none << QStringList{"Ann Lee"};
        // When the name parts on a line are all empty, Name on Label replaces the whole line, so
        // "Dear" and the exclamation mark go too.
        QTest::newRow("empty name parts give name on label")
            << "Dear {First Name} {Last Name}!" << QStringList{"First Name", "Last Name"}
            << QStringList{"The Lee Family"};
        // With Name on Label empty as well there is nothing to fall back on, and the line vanishes
        // without leaving a blank one.
        QTest::newRow("no name at all drops the line")
            << "{First Name} {Last Name}\n{City}"
            << QStringList{"First Name", "Last Name", "Name on Label"}
            << QStringList{"Springfield"};
        QTest::newRow("literal text goes with its empty field")
            << "Attn: {Organization}\n{City}" << none << QStringList{"Springfield"};
        // Name on Label is still filled here, yet it does not step in, because the line also holds
        // a field that is not a name part.
        QTest::newRow("organization is not a name part")
            << "{Organization} {First Name}" << QStringList{"First Name"} << QStringList{};
        // The empty Organization leaves a leading space, which is trimmed.
        QTest::newRow("one filled field keeps the line")
            << "{Organization} {First Name}" << none << QStringList{"Ann"};
        QTest::newRow("case and spaces in braces")
            << "{FIRST NAME}|{ first name }|{\tLast Name\t}" << none
            << QStringList{"Ann|Ann|Lee"};
        // An unknown name is kept as literal text, braces included, while the known field beside
        // it is still filled.
        QTest::newRow("unknown placeholder stays") << "{Nickname} {Last Name}" << none
                                                   << QStringList{"{Nickname} Lee"};
        // Dropping a line needs a known field that is empty. This line has no known field, so it
        // stays.
        QTest::newRow("only unknown placeholders stay")
            << "{Nickname}" << none << QStringList{"{Nickname}"};
        QTest::newRow("lone opening brace stays")
            << "{Last Name} {First Name" << none << QStringList{"Lee {First Name"};
        // The placeholder runs from the first opening brace to the first closing one. Its name is
        // then "a{Last Name", which is unknown, so the inner field is not filled either.
        QTest::newRow("brace inside placeholder")
            << "{a{Last Name}" << none << QStringList{"{a{Last Name}"};
        QTest::newRow("closing brace alone") << "} {Last Name}" << none
                                             << QStringList{"} Lee"};
        QTest::newRow("line without placeholders") << "Happy holidays" << none
                                                   << QStringList{"Happy holidays"};
        QTest::newRow("empty and blank lines") << "\n   \n{Last Name}\n" << none
                                               << QStringList{"Lee"};
        // Only runs of spaces shrink; the tab and the single space after it both survive.
        QTest::newRow("tabs are kept") << "{First Name}\t {Last Name}" << none
                                       << QStringList{"Ann\t Lee"};
        QTest::newRow("crlf and other breaks")
            << "{First Name}\r\n{Last Name}\u2028{City}\u0085x\u000by\u000cz" << none
            << QStringList{"Ann", "Lee", "Springfield", "x", "y", "z"};
        QTest::newRow("old default with nothing to show")
            << "{Name on Label}\n{Full Address}" << QStringList{"Name on Label", "Full Address"}
            << QStringList{};
        QTest::newRow("empty layout") << "" << none << QStringList{};
    }
    void resolve()
    {
        QFETCH(QString, layout);
        QFETCH(QStringList, cleared);
        QFETCH(QStringList, lines);
        QHash<QString, QString> values = annLee();
        // A removed heading becomes an empty cell in row(), which is how a case clears a field.
        for (const QString &heading : cleared)
            values.remove(heading);
        QCOMPARE(LabelLayout::resolve(layout, row(values)), lines);
    }

    // The same cases with Ann Lee as a contact record: the record's columns resolve as its row.
    void resolveContact_data() { resolve_data(); }
    void resolveContact()
    {
        QFETCH(QString, layout);
        QFETCH(QStringList, cleared);
        QFETCH(QStringList, lines);
        QHash<QString, QString> values = annLee();
        for (const QString &heading : cleared)
            values.remove(heading);
        // The city reaches the record through the postal address, while the full address is passed
        // separately as ready text.
        PostalAddress address;
        address.city = values.value("City");
        const ContactRecord record = ContactRecord::build(
            {.onLabel = values.value("Name on Label"), .first = values.value("First Name"),
             .last = values.value("Last Name")},
            address, QString(), values.value("Full Address"));
        // Checking the columns first tells a record built wrongly from a fault in resolving: if
        // the cells differ, the test stops before resolveContact is compared.
        QCOMPARE(record.row(), row(values));
        QCOMPARE(LabelLayout::resolveContact(layout, record), lines);
    }

    void resolveValues_data()
    {
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("lines");
        // Placeholders are looked for in the layout only. Text brought in by a value is not
        // scanned again, so its braces print as they are.
        QTest::newRow("value with placeholder printed literally")
            << "Organization" << "{Last Name} & Co" << QStringList{"{Last Name} & Co", "Lee"};
        // The value splits into "  Acme ", an empty line and " Ltd  ". Each piece is trimmed and
        // the empty one is dropped.
        QTest::newRow("multi-line value splits")
            << "Organization" << "  Acme \n\n Ltd  " << QStringList{"Acme", "Ltd", "Lee"};
        QTest::newRow("value of spaces counts as filled")
            << "Organization" << "   " << QStringList{"Lee"};
    }
    void resolveValues()
    {
        QFETCH(QString, heading);
        QFETCH(QString, value);
        QFETCH(QStringList, lines);
        QHash<QString, QString> values = annLee();
        values.insert(heading, value);
        QCOMPARE(LabelLayout::resolve("{Organization}\n{Last Name}", row(values)), lines);
    }

    void longLines_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("lines");
        // The cases are built from the limit itself, so they still test its edge if the constant
        // changes.
        const qsizetype longest = LabelLayout::maxLineLength;
        const QString full(longest, u'x');
        QTest::newRow("a line of the longest length stays whole")
            << full + "\nSpringfield" << QStringList{"Ann Lee", full, "Springfield"};
        QTest::newRow("a longer line is cut, the next line stays")
            << full + "yyyy\nSpringfield" << QStringList{"Ann Lee", full, "Springfield"};
        // The letter e is the last unit that would fit and its accent the first that would not.
        // Both are dropped together, leaving the line one unit short of the limit.
        QTest::newRow("the cut keeps a mark with its letter")
            << QString(longest - 1, u'a') + QStringLiteral("e\u0301zz")
            << QStringList{"Ann Lee", QString(longest - 1, u'a')};
        // The emoji takes two UTF-16 units, one on each side of the limit, so it is left out
        // whole.
        QTest::newRow("the cut never splits a surrogate pair")
            << QString(longest - 1, u'a') + QStringLiteral("\U0001F600b")
            << QStringList{"Ann Lee", QString(longest - 1, u'a')};
        QTest::newRow("runs of spaces collapse before the length counts")
            << QString(3 * longest, u' ') + "Main  St" << QStringList{"Ann Lee", "Main St"};
        // Each "ab  " shrinks from four units to three before the cut. Cutting first would leave
        // only about three quarters of the allowed length.
        QTest::newRow("a long line of words collapses, then is cut")
            << QString("ab  ").repeated(longest)
            << QStringList{"Ann Lee", QString("ab ").repeated(longest).left(longest)};
    }
    void longLines()
    {
        QFETCH(QString, address);
        QFETCH(QStringList, lines);
        QCOMPARE(LabelLayout::resolve("{Name on Label}\n{Full Address}",
                                      row({{"Name on Label", "Ann Lee"}, {"Full Address", address}})),
                 lines);
    }

    void resolveShortRow()
    {
        // Columns the row lacks are unknown placeholders for that row.
        const QStringList shortRow{"The Lee Family", "", "Ann"};
        // The row ends before Last Name, so that placeholder stays as text. An empty cell within
        // the row would instead count as a known, empty field.
        QCOMPARE(LabelLayout::resolve("{First Name} {Last Name}", shortRow),
                 QStringList{"Ann {Last Name}"});
        QCOMPARE(LabelLayout::resolve("{Middle Name}", {}), QStringList{"{Middle Name}"});
    }

    void resolveHugeLayout()
    {
        // 100,000 placeholders on one line, and on 100,000 lines.
        const QString oneLine = QString("{First Name}").repeated(100'000);
        const QStringList wide = LabelLayout::resolve(oneLine, row(annLee()));
        QCOMPARE(wide.size(), 1);
        // "Ann" 100,000 times is 300,000 units: past the longest line, so it is cut.
        QCOMPARE(wide.first().size(), LabelLayout::maxLineLength);
        // The length alone would not show which part was kept; this proves that the cut keeps the
        // beginning.
        QVERIFY(QString("Ann").repeated(100'000).startsWith(wide.first()));
        const QString manyLines = QString("{Last Name}\n").repeated(100'000);
        // The text after the final line break is empty and is dropped, so the count is 100,000 and
        // not one more.
        QCOMPARE(LabelLayout::resolve(manyLines, row(annLee())).size(), 100'000);

        const LabelTemplate t = LabelTemplate::named("5160");
        const LabelStyle style = pinnedStyle();
        QCOMPARE(LabelLayout::fontSize(wide, style, t, QSizeF(175, 66)), 6.0);
        // Even at 6.5 this many lines would need 780,000 points of height, so the result is the
        // floor of 6.
        QCOMPARE(LabelLayout::fontSize(LabelLayout::resolve(manyLines, row(annLee())), style, t,
                                       QSizeF(175, 66)),
                 6.0);
    }

    void fontSize_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QSizeF>("box");
        QTest::addColumn<double>("size");
        const QStringList three{"Ann Lee", "1 Elm St", "Springfield IL"};
        const QStringList six{"a", "b", "c", "d", "e", "f"};
        QTest::newRow("three short lines at the maximum")
            << "5160" << three << QSizeF(175, 66) << 11.0;
        // Four lines at 11 need 4 × 13.2 = 52.8 points of the 66 available.
        QTest::newRow("four lines pass the height test at 11")
            << "5160" << QStringList{"a", "b", "c", "d"} << QSizeF(175, 66) << 11.0;
        QTest::newRow("six lines step down to 9 by height")
            << "5160" << six << QSizeF(175, 66) << 9.0;
        // Height alone would allow 8.5, since three lines then need 30.6 of 32 points, so it is
        // not the height that holds this label at 7.5.
        QTest::newRow("return label, three lines") << "5167" << three << QSizeF(116, 32) << 7.5;
        // With no lines there is nothing to measure, and the first candidate, the template's
        // maximum, is returned.
        QTest::newRow("no lines fit at the maximum")
            << "8662" << QStringList{} << QSizeF(268, 88) << 13.0;
        // Six lines at 6 need 43.2 points and the box has 32. The size still goes no lower, so a
        // caller can get text taller than its box.
        QTest::newRow("too tall even at 6") << "5167" << six << QSizeF(116, 32) << 6.0;
        // Less the two spare points the usable width is negative, which not even an empty line can
        // meet.
        QTest::newRow("no width at all") << "5160" << three << QSizeF(0, 66) << 6.0;
    }
    void fontSize()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, lines);
        QFETCH(QSizeF, box);
        QFETCH(double, size);
        QCOMPARE(LabelLayout::fontSize(lines, pinnedStyle(), LabelTemplate::named(id), box), size);
    }

    void fixedSizeIsNotLimited()
    {
        LabelStyle style = pinnedStyle();
        // With autoSize off the style's own size is returned, whatever the box or the template's
        // maximum. Four lines at 40 would need 192 points here, against a height of 10.
        style.autoSize = false;
        style.fontSize = 40;
        QCOMPARE(LabelLayout::fontSize({"a", "b", "c", "d"}, style, LabelTemplate::named("5167"),
                                       QSizeF(10, 10)),
                 40.0);
    }

    // Long lines take the shortcut past sizes that cannot fit; the result must be the one
    // that measuring every size gives, right at the edge too.
    void fontSizeMatchesMeasuringEverySize_data()
    {
        QTest::addColumn<bool>("bold");
        QTest::newRow("regular") << false;
        QTest::newRow("bold first line") << true;
    }
    void fontSizeMatchesMeasuringEverySize()
    {
        QFETCH(bool, bold);
        LabelStyle style = pinnedStyle();
        style.boldFirstLine = bold;
        const LabelTemplate t = LabelTemplate::named("5160");
        LabelLayout::Measurer measurer;
        const QString words = "Wolfeschlegelsteinhausenbergerdorff Street Apartment 12 ";
        // Lengths run from 10 to 199 in steps of 3, moving the first line gradually from fitting
        // easily to not fitting. Four copies of the 56-character text are enough for the longest.
        for (int length = 10; length <= 200; length += 3) {
            const QStringList lines{words.repeated(4).left(length), "Springfield IL"};
            // These are the 5160's text widths without and with a picture, as in geometry_data.
            // Two lines at 11 need only 26.4 of the 66 points of height, so width alone decides
            // the size.
            for (double width : {175.0, 108.15}) {
                const QSizeF box(width, 66);
                const double size = LabelLayout::fontSize(lines, style, t, box, measurer);
                QCOMPARE(size, plainFontSize(lines, style, t, box));
                // A result of 6 may be the floor with the line still too wide, so the width is
                // only checked above it.
                if (size > 6)
                    QVERIFY(measurer.width(lines[0], style, size, bold) <= width - 2);
            }
        }
    }

    void font_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("resolved"); // empty: the system font's family
        QTest::addColumn<int>("weight");
        QTest::newRow("installed family") << "DejaVu Sans" << false << "DejaVu Sans"
                                          << int(QFont::Normal);
        QTest::newRow("installed family, bold") << "Liberation Serif" << true
                                                << "Liberation Serif" << int(QFont::Bold);
        QTest::newRow("family in other case") << "dejavu serif" << false << "DejaVu Serif"
                                              << int(QFont::Normal);
        // The face name alone selects the weight: the font comes out bold although bold is not
        // asked for.
        QTest::newRow("full font name") << "DejaVu Sans Bold" << false << "DejaVu Sans"
                                        << int(QFont::Bold);
        QTest::newRow("missing family") << "No Such Family 1234" << false << "" << int(QFont::Normal);
        QTest::newRow("empty family") << "" << false << "" << int(QFont::Normal);
        // The system font is named by an alias ("Sans Serif") with no faces of its own;
        // the bold first line must still come out bold.
        QTest::newRow("missing family, bold") << "No Such Family 1234" << true << ""
                                              << int(QFont::Bold);
    }
    void font()
    {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(QString, resolved);
        QFETCH(int, weight);
        LabelStyle style;
        style.fontFamily = family;
        const QFont f = LabelLayout::font(style, 9.5, bold);
        // QFontInfo reports the family really used. The system font goes through it too, because
        // its own name may be an alias that would never equal a real family.
        const QString expected =
            resolved.isEmpty() ? QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family()
                               : resolved;
        QCOMPARE(QFontInfo(f).family(), expected);
        QCOMPARE(f.pointSizeF(), 9.5);
        QCOMPARE(QFontInfo(f).weight(), weight);

        LabelLayout::Measurer measurer;
        // The measurer must choose the same family as font(), or text would be measured in one
        // font and drawn in another.
        QCOMPARE(QFontInfo(measurer.font(style, 9.5, bold)).family(), expected);
        QVERIFY(measurer.width("Ann Lee", style, 9.5, bold) > 20);
    }

    void familyWithoutBoldStaysRegular()
    {
        LabelStyle style;
        style.fontFamily = "DejaVu Math TeX Gyre";
        if (!QFontDatabase::hasFamily(style.fontFamily))
            QSKIP("DejaVu Math TeX Gyre is not installed");
        // A family with no bold face keeps its normal weight even when bold is asked for.
        QCOMPARE(LabelLayout::font(style, 10, true).weight(), QFont::Normal);
    }

    void widthsAreMeasuredWhole()
    {
        // Kerning makes a whole word narrower than its letters side by side.
        LabelLayout::Measurer measurer;
        const LabelStyle style = pinnedStyle();
        const double whole = measurer.width("AVAVAV", style, 11, false);
        double letters = 0;
        for (const QString letter : {"A", "V", "A", "V", "A", "V"})
            letters += measurer.width(letter, style, 11, false);
        // The margin of a whole point makes sure the difference comes from kerning and not from
        // rounding.
        QVERIFY(whole < letters - 1);
        QCOMPARE(measurer.width("", style, 11, false), 0.0);
    }

    // Lines of characters a font without layout tables sets one glyph each are measured by
    // adding up their characters' advances; every line must measure exactly what Qt's shaping
    // of the whole line gives at the PDF's resolution, in fonts with and without such tables,
    // at whole and half sizes, regular and bold.
    void widthsMatchShaping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("name") << "Ann Lee";
        QTest::newRow("street with punctuation") << "4821 N.W. Old Settlers' Blvd., #12-B";
        QTest::newRow("pairs that kern in other fonts") << "AVAVAV Wa To Ty LT \"Yo\"";
        QTest::newRow("Latin-1 letters") << "Zoë Ångström, Müller & Søn, Niño";
        QTest::newRow("Latin Extended letters") << "Łódź Dvořák Ţepeş Œuvre ẞ";
        QTest::newRow("digits and symbols") << "$1,234.50 (€) 100% <a+b=c> @~^|";
        QTest::newRow("typographic punctuation") << "“Quoted” – ‘dash’ — … •";
        QTest::newRow("ligature candidates") << "office affluent ffi fl";
        QTest::newRow("combining mark") << "Jose\u0301 Rene\u0301e";
        QTest::newRow("Greek word") << "Ann Αθήνα Lee";
        QTest::newRow("Hebrew word") << "Ann שלום Lee";
        QTest::newRow("Arabic digits") << "Box ١٢٣";
        QTest::newRow("tab") << "Ann\tLee";
        QTest::newRow("no-break space") << "Ann\u00a0Lee";
        QTest::newRow("soft hyphen") << "Spring\u00adfield";
        QTest::newRow("zero-width joiner") << "Ann\u200dLee";
        QTest::newRow("emoji") << "Ann \U0001F600 Lee";
        QTest::newRow("CJK") << "Ann 東京 Lee";
        QTest::newRow("repeated spaces") << "  Ann   Lee  ";
        QTest::newRow("one letter") << "W";
        QTest::newRow("long line") << QString("Wolfeschlegelsteinhausenbergerdorff ").repeated(40);
    }
    void widthsMatchShaping()
    {
        QFETCH(QString, text);
        const QStringList families{"Nimbus Sans", "Nimbus Roman", "Nimbus Mono PS",
                                   "DejaVu Sans", "Liberation Sans", "Liberation Serif"};
        // One measurer serves every family, size and weight, so a width wrongly carried over from
        // another font would show up as a mismatch.
        LabelLayout::Measurer measurer;
        const ResolutionDevice device;
        for (const QString &family : families) {
            LabelStyle style;
            style.fontFamily = family;
            for (const double size : {6.0, 6.5, 9.0, 11.0, 11.5, 14.0, 18.5, 36.0}) {
                for (const bool bold : {false, true}) {
                    const QFontMetricsF shaped(LabelLayout::font(style, size, bold), &device);
                    const double expected = shaped.horizontalAdvance(text) / 100;
                    // The comparison is exact on purpose: QCOMPARE allows doubles a small
                    // tolerance. The 17 digits in the message are enough to tell any two different
                    // doubles apart.
                    QVERIFY2(measurer.width(text, style, size, bold) == expected,
                             qPrintable(QStringLiteral("%1 %2 pt%3: %4, shaped %5")
                                            .arg(family)
                                            .arg(size)
                                            .arg(bold ? " bold" : "")
                                            .arg(measurer.width(text, style, size, bold), 0, 'g', 17)
                                            .arg(expected, 0, 'g', 17)));
                }
            }
        }
    }

    void geometry_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QRectF>("plainText");
        QTest::addColumn<QRectF>("image");
        QTest::addColumn<QRectF>("text");
        QTest::addColumn<double>("gap");
        // The picture's side is 61.25, which is 0.35 of the text width of 175, and it is centred
        // in the height: 3 + (66 − 61.25) / 2 = 5.375. Text starts at 7 + 61.25 + 5.6 = 73.85 and
        // keeps the right edge at 182, leaving 108.15.
        QTest::newRow("5160") << "5160" << QRectF(7, 3, 175, 66) << QRectF(7, 5.375, 61.25, 61.25)
                              << QRectF(73.85, 3, 108.15, 66) << 5.6;
        QTest::newRow("8660") << "8660" << QRectF(7, 3, 175, 66) << QRectF(7, 5.375, 61.25, 61.25)
                              << QRectF(73.85, 3, 108.15, 66) << 5.6;
        // Here 0.35 of 268 would be 93.8, more than the height of 88, so the picture is 88 square
        // and fills the height. Text starts at 10 + 88 + 8 = 106.
        QTest::newRow("8662") << "8662" << QRectF(10, 4, 268, 88) << QRectF(10, 4, 88, 88)
                              << QRectF(106, 4, 172, 88) << 8.0;
        QTest::newRow("5167") << "5167" << QRectF(5, 2, 116, 32) << QRectF(5, 2, 32, 32)
                              << QRectF(41, 2, 80, 32) << 4.0;
    }
    void geometry()
    {
        QFETCH(QString, id);
        QFETCH(QRectF, plainText);
        QFETCH(QRectF, image);
        QFETCH(QRectF, text);
        QFETCH(double, gap);
        const LabelTemplate t = LabelTemplate::named(id);
        // Template sizes are in inches, and 72 points to the inch gives the label in points.
        const QRectF label(0, 0, t.width * 72, t.height * 72);
        const auto plain = LabelLayout::geometry(label, t, false);
        QVERIFY(!plain.image);
        QCOMPARE(plain.text, plainText);
        // Moving the label must move both rectangles by the same amount, as for a label that is
        // not in the sheet's corner.
        const auto pictured = LabelLayout::geometry(label.translated(100, 200), t, true);
        // The image is optional, so this check has to come before the dereference below; on
        // failure the slot returns here.
        QVERIFY(pictured.image);
        QCOMPARE(*pictured.image, image.translated(100, 200));
        QCOMPARE(pictured.text, text.translated(100, 200));
        QCOMPARE(LabelLayout::imageGap(t), gap);
        QCOMPARE(LabelLayout::lineHeight(10), 12.0);
    }
};

// QTEST_MAIN creates the application object before any slot runs, which the font classes need. The
// moc file is included below because the class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_MAIN(TestLabelLayout)
#include "tst_labellayout.moc"
