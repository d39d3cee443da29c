// SPDX-License-Identifier: MIT
#include "labels/LabelTemplate.h"
#include "labels/TemplateCatalogue.h"

#include <QTest>

namespace {

// A sheet's geometry in points, as the catalogue's data lists it.
struct Geometry
{
    // Rows fill these fields by position, so their order must match the braces in
    // catalogueRows_data. A pitch runs from one label's edge to the same edge of the next, not
    // across the gap: 5160 is 189 wide with hPitch 198, which leaves 9 points between columns.
    double pageWidth, pageHeight, width, height, left, top, hPitch, vPitch, corner;
};

} // namespace

// QTest keeps each column's values by meta type, and Geometry is a column type below. The macro
// specialises a Qt template, so it stands at global scope, after the struct is complete.
Q_DECLARE_METATYPE(Geometry)

class TestLabelTemplate : public QObject
{
    Q_OBJECT

private slots:
    // Every row of resources/label-sheets.tsv read back: the six original sheets first, with
    // their values, then the 27 sheets of other sizes and makers, in the data's order.
    void catalogueRows_data()
    {
        // The names and types here must match the QFETCH calls in catalogueRows, and each row
        // streams its values in this order. The rows wrap the index in qsizetype() because a plain
        // int literal would not have the column's type.
        QTest::addColumn<qsizetype>("index");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QStringList>("alsoSoldAs");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<Geometry>("geometry");
        // The grid follows from the numbers: the third column ends at 13.5 + 2 * 198 + 189 = 598.5
        // of 612 points, the tenth row at 36 + 9 * 72 + 72 = 756 of 792.
        QTest::newRow("Avery 5160") << qsizetype(0) << "5160" << "Avery" << "5160" << QStringList() << "Letter" << "Address" << 3 << 10
            << Geometry{612, 792, 189, 72, 13.5, 36, 198, 72, 6};
        QTest::newRow("Avery 8160") << qsizetype(1) << "8160" << "Avery" << "8160" << QStringList() << "Letter" << "Address" << 3 << 10
            << Geometry{612, 792, 189, 72, 13.5, 36, 198, 72, 6};
        QTest::newRow("Avery 18660") << qsizetype(2) << "18660" << "Avery" << "18660" << QStringList() << "Letter" << "Clear Address" << 3 << 10
            << Geometry{612, 792, 189, 72, 13.5, 36, 198, 72, 6};
        QTest::newRow("Avery 8660") << qsizetype(3) << "8660" << "Avery" << "8660" << QStringList() << "Letter" << "Clear Address" << 3 << 10
            << Geometry{612, 792, 189, 72, 13.5, 36, 198, 72, 6};
        QTest::newRow("Avery 8662") << qsizetype(4) << "8662" << "Avery" << "8662" << QStringList() << "Letter" << "Clear Address" << 2 << 7
            << Geometry{612, 792, 288, 96, 11.25, 60, 301.5, 96, 6};
        QTest::newRow("Avery 5167") << qsizetype(5) << "5167" << "Avery" << "5167" << QStringList() << "Letter" << "Return Address" << 4 << 20
            << Geometry{612, 792, 126, 36, 21.6, 36, 147.6, 36, 4.32};
        QTest::newRow("Avery 5161") << qsizetype(6) << "5161" << "Avery" << "5161" << QStringList{"5261", "5961", "8161", "8461", "18161"} << "Letter" << "Address" << 2 << 10
            << Geometry{612, 792, 288, 72, 11.25, 36, 301.5, 72, 4.5};
        // The list contains 8662, which is also a sheet of its own at index 4. The two share
        // everything in their geometry but the corner, 4.5 here against 6 there, so a lookup of
        // 8662 has to choose between them.
        QTest::newRow("Avery 5162") << qsizetype(7) << "5162" << "Avery" << "5162" << QStringList{"5262", "5512", "5522", "5922", "5962", "8162", "8252", "8462", "8662", "8922", "8932", "15162", "18162", "18662"} << "Letter" << "Address" << 2 << 7
            << Geometry{612, 792, 288, 96, 11.25, 60, 301.5, 96, 4.5};
        QTest::newRow("Avery 5163") << qsizetype(8) << "5163" << "Avery" << "5163" << QStringList{"5263", "5513", "5523", "5795", "5923", "5963", "5978", "8163", "8253", "8463", "8663", "8763", "8923", "15163", "18163", "18663"} << "Letter" << "Shipping" << 2 << 5
            << Geometry{612, 792, 288, 144, 11.7, 36, 301.5, 144, 9};
        QTest::newRow("Avery 5159") << qsizetype(9) << "5159" << "Avery" << "5159" << QStringList() << "Letter" << "Address" << 2 << 7
            << Geometry{612, 792, 288, 108, 11.25, 18, 301.5, 108, 4.5};
        QTest::newRow("Avery 5197") << qsizetype(10) << "5197" << "Avery" << "5197" << QStringList() << "Letter" << "Address" << 2 << 6
            << Geometry{612, 792, 288, 108, 13.5, 72, 297, 108, 4.5};
        // The labels touch and there is no side margin: 0 + 306 + 306 is exactly the page width of
        // 612. The page check in catalogueRows therefore has to accept a label whose edge lies on
        // the page's edge.
        QTest::newRow("Avery 5663") << qsizetype(11) << "5663" << "Avery" << "5663" << QStringList() << "Letter" << "Address" << 2 << 5
            << Geometry{612, 792, 306, 144, 0, 36, 306, 144, 0};
        QTest::newRow("Avery 6871") << qsizetype(12) << "6871" << "Avery" << "6871" << QStringList() << "Letter" << "Address" << 3 << 6
            << Geometry{612, 792, 171, 90, 26.82, 81, 193.68, 108, 4.5};
        QTest::newRow("Avery 6879") << qsizetype(13) << "6879" << "Avery" << "6879" << QStringList{"8769"} << "Letter" << "Address" << 2 << 6
            << Geometry{612, 792, 270, 90, 27, 81, 288, 108, 4.5};
        QTest::newRow("Avery 8195") << qsizetype(14) << "8195" << "Avery" << "8195" << QStringList() << "Letter" << "Return Address" << 4 << 15
            << Geometry{612, 792, 126, 47.952, 21.384, 38.232, 146.232, 47.952, 4.536};
        // From here on the pages are A4: 210 x 297 mm is 595.276 x 841.89 points when rounded.
        // These lengths have no short form in inches, which is why catalogueRows compares them
        // with a tolerance.
        QTest::newRow("Avery 7160") << qsizetype(15) << "7160" << "Avery" << "7160" << QStringList{"L7160", "J8160"} << "A4" << "Address" << 3 << 7
            << Geometry{595.276, 841.89, 181.4, 108, 21.2, 43.9, 187.2, 108, 5};
        QTest::newRow("Avery 7161") << qsizetype(16) << "7161" << "Avery" << "7161" << QStringList{"L7161", "J8161"} << "A4" << "Address" << 3 << 6
            << Geometry{595.276, 841.89, 180.2, 132.6, 21, 23, 186.9, 132.5, 7};
        QTest::newRow("Avery 7162") << qsizetype(17) << "7162" << "Avery" << "7162" << QStringList{"L7162"} << "A4" << "Address" << 2 << 8
            << Geometry{595.276, 841.89, 280.9, 96.1, 11.3, 36.8, 290.5, 96.1, 5};
        QTest::newRow("Avery 7163") << qsizetype(18) << "7163" << "Avery" << "7163" << QStringList{"L7163"} << "A4" << "Address" << 2 << 7
            << Geometry{595.276, 841.89, 280.9, 108, 9.5, 43, 292, 108, 5};
        QTest::newRow("Avery 7165") << qsizetype(19) << "7165" << "Avery" << "7165" << QStringList{"L7165", "J8165"} << "A4" << "Shipping" << 2 << 4
            << Geometry{595.276, 841.89, 280.8, 191.991, 13.2378, 36.9638, 288.113, 191.991, 0};
        QTest::newRow("Avery J8157") << qsizetype(20) << "J8157" << "Avery" << "J8157" << QStringList() << "A4" << "Address" << 3 << 11
            << Geometry{595.276, 841.89, 181.4173, 68.8819, 17.0079, 39.685, 188.5039, 68.8819, 8.5039};
        QTest::newRow("Avery 8651") << qsizetype(21) << "8651" << "Avery" << "8651" << QStringList{"L8651", "J8651", "J8551", "L7651", "L7551"} << "A4" << "Return Address" << 5 << 13
            << Geometry{595.276, 841.89, 108, 60.09, 13.32, 30.9, 115.09, 60.09, 5};
        // Sheets of brands other than Avery have the brand in lower case in front of the number in
        // their id, while Avery's ids are the bare part. Three columns of 198.4252 make 595.2756,
        // just under the page width of 595.276.
        QTest::newRow("Zweckform 3474") << qsizetype(22) << "zweckform-3474" << "Zweckform" << "3474" << QStringList() << "A4" << "Address" << 3 << 8
            << Geometry{595.276, 841.89, 198.4252, 104.8819, 0, 0, 198.4252, 104.8819, 0};
        QTest::newRow("Zweckform 3477") << qsizetype(23) << "zweckform-3477" << "Zweckform" << "3477" << QStringList() << "A4" << "Address" << 2 << 7
            << Geometry{595.276, 841.89, 297.6378, 116.2205, 0, 13.9748, 297.6378, 116.2205, 0};
        QTest::newRow("Zweckform 3348") << qsizetype(24) << "zweckform-3348" << "Zweckform" << "3348" << QStringList() << "A4" << "Address" << 3 << 7
            << Geometry{595.276, 841.89, 189.921, 107.717, 5.6693, 56.6929, 198.425, 107.717, 0};
        QTest::newRow("Zweckform 3659") << qsizetype(25) << "zweckform-3659" << "Zweckform" << "3659" << QStringList() << "A4" << "Address" << 2 << 6
            << Geometry{595.276, 841.89, 274, 120.5, 22.68, 60, 274, 120.5, 0};
        QTest::newRow("Zweckform 3651") << qsizetype(26) << "zweckform-3651" << "Zweckform" << "3651" << QStringList() << "A4" << "Return Address" << 4 << 10
            << Geometry{595.276, 841.89, 147.4016, 83.622, 2.834, 2.834, 147.4016, 83.622, 0};
        QTest::newRow("Zweckform 4780") << qsizetype(27) << "zweckform-4780" << "Zweckform" << "4780" << QStringList() << "A4" << "Return Address" << 4 << 10
            << Geometry{595.276, 841.89, 137.48, 72, 23, 53.8898, 137.48, 72, 0};
        QTest::newRow("Herma 4625") << qsizetype(28) << "herma-4625" << "Herma" << "4625" << QStringList{"4674", "5057"} << "A4" << "Address" << 2 << 7
            << Geometry{595.276, 841.89, 297.638, 119.905, 0, 0, 297.638, 119.905, 0};
        // One of these numbers ends in a letter, "4641b". It is kept in lower case as in the data,
        // since alsoSoldAs is compared as it stands; ignoring case is left to the catalogue's
        // find().
        QTest::newRow("Herma 4103") << qsizetype(29) << "herma-4103" << "Herma" << "4103" << QStringList{"4113", "4641b", "4677", "4904", "5074", "8632", "8650", "8680", "8801", "8838", "8890", "9600", "9621", "9661", "10007", "10301", "10802"} << "A4" << "Address" << 3 << 7
            << Geometry{595.276, 841.89, 180, 108, 19.1339, 43.937, 188.5039, 108, 0};
        QTest::newRow("Herma 4614") << qsizetype(30) << "herma-4614" << "Herma" << "4614" << QStringList{"4670", "5053"} << "A4" << "Address" << 3 << 8
            << Geometry{595.276, 841.89, 187.086, 95.811, 16.1575, 36.8504, 187.086, 95.811, 0};
        QTest::newRow("Herma 4457") << qsizetype(31) << "herma-4457" << "Herma" << "4457" << QStringList() << "A4" << "Shipping" << 2 << 6
            << Geometry{595.276, 841.89, 297.6378, 136.063, 0, 15.5906, 297.6378, 136.063, 0};
        QTest::newRow("Herma 4102") << qsizetype(32) << "herma-4102" << "Herma" << "4102" << QStringList{"4109", "4112", "4272", "4357", "4608", "4680", "4690", "4812", "5051", "8631", "8835", "8961", "8971", "8981"} << "A4" << "Return Address" << 4 << 11
            << Geometry{595.276, 841.89, 136.913, 72, 24.0945, 24.0945, 136.913, 72, 0};
    }
    void catalogueRows()
    {
        QFETCH(qsizetype, index);
        QFETCH(QString, id);
        QFETCH(QString, brand);
        QFETCH(QString, part);
        QFETCH(QStringList, alsoSoldAs);
        QFETCH(QString, page);
        QFETCH(QString, kind);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(Geometry, geometry);
        // This runs for each row and comes before at(index), which needs an index in range. A
        // failed QCOMPARE leaves the function, so a shorter catalogue is reported here. It also
        // means that a sheet added to the data needs a new row above and a new count.
        QCOMPARE(LabelTemplate::all().size(), 33);
        const LabelTemplate &t = LabelTemplate::all().at(index);
        QCOMPARE(t.id, id);
        QCOMPARE(t.brand, brand);
        QCOMPARE(t.part, part);
        QCOMPARE(t.alsoSoldAs, alsoSoldAs);
        QCOMPARE(t.pageName(), page);
        QCOMPARE(t.kind, kind);
        QCOMPARE(t.columns, columns);
        QCOMPARE(t.rows, rows);
        QCOMPARE(t.source, LabelTemplate::Source::BuiltIn);
        // The template holds these lengths in inches and the rows in points, so 2.625 inches must
        // come back as 189. The difference is absolute, because a relative comparison such as
        // QCOMPARE's for doubles is of no use around zero, and several sheets have a left or top
        // margin of 0.
        const auto near = [](double inches, double points) {
            return std::abs(inches * 72 - points) < 1e-9;
        };
        QVERIFY(near(t.pageWidth, geometry.pageWidth));
        QVERIFY(near(t.pageHeight, geometry.pageHeight));
        QVERIFY(near(t.width, geometry.width));
        QVERIFY(near(t.height, geometry.height));
        QVERIFY(near(t.left, geometry.left));
        QVERIFY(near(t.top, geometry.top));
        QVERIFY(near(t.hPitch, geometry.hPitch));
        QVERIFY(near(t.vPitch, geometry.vPitch));
        // The corner radius is compared without the factor 72: unlike the lengths above, the
        // template holds it in points.
        QCOMPARE(t.cornerRadius, geometry.corner);
        QCOMPARE(t.title(), brand + u' ' + part);
        QCOMPARE(t.suggestsRepeating(), kind == u"Return Address");
        // Every label on its page.
        const QRectF sheet(QPointF(0, 0), t.pagePoints());
        // Labels are numbered along the rows with positive pitches, so the last one reaches
        // furthest right and down and the first one furthest left and up. If both are on the page,
        // so are those between. For 8195 the last is index 59, column 3 of row 14, and ends at
        // 586.08 x 757.512 points.
        QVERIFY(sheet.contains(t.rect(t.perSheet() - 1)));
        QVERIFY(sheet.contains(t.rect(0)));
        // The automatic limits, by the one rule, for all but the six original sheets.
        if (index >= 6) {
            // automaticSizing takes points, so the row's geometry goes in unchanged. The first six
            // sheets are left to originalSixKeepTheirValues, which has to convert the template's
            // inches first.
            const LabelTemplate::Sizing sizing =
                LabelTemplate::automaticSizing(geometry.width, geometry.height);
            QCOMPARE(t.maxFontSize, sizing.maxFontSize);
            QCOMPARE(t.paddingX, sizing.paddingX);
            QCOMPARE(t.paddingY, sizing.paddingY);
            // The content area is the label less the padding on both sides, so this fails if the
            // padding uses up a small label.
            QVERIFY(t.contentWidth() > 0 && t.contentHeight() > 0);
        }
    }

    // The rule for sheets whose maker gives no limits gives the six original sheets their
    // own values, and sensible ones elsewhere.
    void automaticSizing_data()
    {
        // The first two columns are the rule's input, the other three the expected members of
        // Sizing, all in points.
        QTest::addColumn<double>("width");  // points
        QTest::addColumn<double>("height"); // points
        QTest::addColumn<double>("maxFontSize");
        QTest::addColumn<double>("paddingX");
        QTest::addColumn<double>("paddingY");
        QTest::newRow("1 x 2 5/8 inch (5160)") << 189.0 << 72.0 << 11.0 << 7.0 << 3.0;
        QTest::newRow("1 1/3 x 4 inch (8662)") << 288.0 << 96.0 << 13.0 << 10.0 << 4.0;
        QTest::newRow("1/2 x 1 3/4 inch (5167)") << 126.0 << 36.0 << 7.5 << 5.0 << 2.0;
        // More height does not by itself bring larger text: this label is 108 points high and gets
        // 10.5, while 5160 is only 72 high but wider, 189 against 181.4, and gets 11.
        QTest::newRow("63.5 x 38.1 mm (7160)") << 181.4 << 108.0 << 10.5 << 10.0 << 5.0;
        QTest::newRow("shipping, capped at 14") << 288.0 << 144.0 << 14.0 << 10.0 << 6.0;
        // The lower bound is the same 6 that derived() expects of LabelTemplate::minFontSize. The
        // padding of 5 and 2 still leaves 50 x 16 points for the text.
        QTest::newRow("tiny, never below 6") << 60.0 << 20.0 << 6.0 << 5.0 << 2.0;
        // A label 16 points wide gets 4 points of padding on each side, which leaves 8 for the
        // content. This row guards the case where the width, not the height, limits the padding.
        QTest::newRow("narrow, padding within the label") << 16.0 << 100.0 << 6.0 << 4.0 << 4.0;
    }
    void automaticSizing()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, maxFontSize);
        QFETCH(double, paddingX);
        QFETCH(double, paddingY);
        const LabelTemplate::Sizing sizing = LabelTemplate::automaticSizing(width, height);
        // QCOMPARE allows doubles a small relative difference, so a result may be off in its last
        // digits but not by a visible step such as half a point.
        QCOMPARE(sizing.maxFontSize, maxFontSize);
        QCOMPARE(sizing.paddingX, paddingX);
        QCOMPARE(sizing.paddingY, paddingY);
    }

    void originalSixKeepTheirValues()
    {
        // The loop relies on the original sheets being the first six entries, an order that
        // catalogueOrderAndSizes checks by id.
        for (qsizetype i = 0; i < 6; ++i) {
            const LabelTemplate &t = LabelTemplate::all().at(i);
            // The factor 72 turns the template's inches into the points the rule expects: 5160's
            // 2.625 x 1 becomes 189 x 72, which gives 11, 7 and 3. The parentheses around
            // Sizing{...} are needed, as the macro would otherwise split its arguments at the
            // commas inside the braces.
            QCOMPARE(LabelTemplate::automaticSizing(t.width * 72, t.height * 72),
                     (LabelTemplate::Sizing{t.maxFontSize, t.paddingX, t.paddingY}));
        }
    }

    void catalogueOrderAndSizes()
    {
        const QList<LabelTemplate> &all = LabelTemplate::all();
        QStringList ids;
        for (const LabelTemplate &t : all) {
            ids.append(t.id);
            // The id has already been appended, so sizes 1 to 6 are the original sheets. Eleven
            // counts UTF-8 bytes, not characters: 1" × 2⅝" has 8 characters, but × takes two bytes
            // and ⅝ three. Text that was decoded wrongly on its way in would change the count.
            if (ids.size() <= 6)
                QCOMPARE(t.sizeText.toUtf8().size(), 11);
        }
        QCOMPARE(ids.mid(0, 6), QStringList({"5160", "8160", "18660", "8660", "8662", "5167"}));
        // In points these are 96 and 60. Neither 4/3 nor 5/6 has a finite decimal form, so the
        // expected values are written as fractions rather than rounded.
        QCOMPARE(all.at(4).height, 4.0 / 3.0);
        QCOMPARE(all.at(4).top, 5.0 / 6.0);
    }

    void named_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("expectedId");
        QTest::newRow("empty falls back to 5160") << "" << "5160";
        QTest::newRow("unknown falls back to 5160") << "9999" << "5160";
        QTest::newRow("same sheet, own entry") << "8160" << "8160";
        QTest::newRow("return address") << "5167" << "5167";
        // named() does not trim its argument, so the leading space makes the id unknown and 5160
        // comes back. The catalogue's own find() is more lenient and accepts spaces around a
        // number.
        QTest::newRow("ids match exactly") << " 5167" << "5160";
    }
    void named()
    {
        QFETCH(QString, id);
        QFETCH(QString, expectedId);
        const LabelTemplate t = LabelTemplate::named(id);
        QCOMPARE(t.id, expectedId);
        // indexOf() searches by equality, so this checks that the returned template equals a
        // catalogue entry as a whole, not just in its id.
        QCOMPARE(t, LabelTemplate::all().at(LabelTemplate::all().indexOf(t)));
        // Known exactly when named() needs no fallback.
        QCOMPARE(LabelTemplate::isKnown(id), id == expectedId);
    }

    void sameGeometryStillDistinct()
    {
        const LabelTemplate a = LabelTemplate::named("5160");
        const LabelTemplate b = LabelTemplate::named("8160");
        // Index 7 is column 1 of row 2 on a sheet with three columns, at x = 13.5 + 198 = 211.5
        // and y = 36 + 2 * 72 = 180. Equal frames show that the difference tested next comes from
        // what names the sheet, not from its layout.
        QCOMPARE(a.rect(7), b.rect(7));
        QVERIFY(a != b);
        QCOMPARE(b.title(), "Avery 8160");
        QCOMPARE(b.menuTitle(), "Avery 8160 \u00B7 Address");
    }

    void derived_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<bool>("repeats");
        QTest::addColumn<QSizeF>("content");
        // The detail gives height before width, then columns times rows, here 3 * 10 = 30. The
        // content size is the label less twice the padding: 189 - 2 * 7 = 175 and 72 - 2 * 3 = 66.
        QTest::newRow("5160") << "5160" << "1\" \u00D7 2\u215D\" \u00B7 30 per sheet" << false
                              << QSizeF(175, 66);
        QTest::newRow("18660") << "18660" << "1\" \u00D7 2\u215D\" \u00B7 30 per sheet" << false
                               << QSizeF(175, 66);
        QTest::newRow("8662") << "8662" << "1\u2153\" \u00D7 4\" \u00B7 14 per sheet" << false
                              << QSizeF(268, 88);
        QTest::newRow("5167") << "5167" << "\u00BD\" \u00D7 1\u00BE\" \u00B7 80 per sheet" << true
                              << QSizeF(116, 32);
    }
    void derived()
    {
        QFETCH(QString, id);
        QFETCH(QString, detail);
        QFETCH(bool, repeats);
        QFETCH(QSizeF, content);
        const LabelTemplate t = LabelTemplate::named(id);
        // Without an argument, detail() takes its unit from the default locale. The inches
        // expected here need a locale such as en_US; a German one would give millimetres.
        QCOMPARE(t.detail(), detail);
        QCOMPARE(t.suggestsRepeating(), repeats);
        QCOMPARE(t.contentWidth(), content.width());
        QCOMPARE(t.contentHeight(), content.height());
        QCOMPARE(t.title(), "Avery " + id);
        QCOMPARE(LabelTemplate::minFontSize, 6.0);
    }

    void rect_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<qint64>("index");
        QTest::addColumn<QRectF>("frame");
        QTest::newRow("5160 first") << "5160" << qint64(0) << QRectF(13.5, 36, 189, 72);
        // The index splits by the number of columns: 4 is column 1 of row 1, so x = 13.5 + 198 =
        // 211.5 and y = 36 + 72 = 108.
        QTest::newRow("5160 column 1 row 1") << "5160" << qint64(4) << QRectF(211.5, 108, 189, 72);
        // The index counts on across pages, and rect() gives the place on the label's own page: 30
        // on a sheet of 30 is the first label again.
        QTest::newRow("5160 next page wraps") << "5160" << qint64(30) << QRectF(13.5, 36, 189, 72);
        // Label 79 is column 3 of row 19: 21.6 + 3 * 147.6 = 464.4 and 36 + 19 * 36 = 720.
        QTest::newRow("5167 last") << "5167" << qint64(79) << QRectF(464.4, 720, 126, 36);
        QTest::newRow("8662 first") << "8662" << qint64(0) << QRectF(11.25, 60, 288, 96);
    }
    void rect()
    {
        QFETCH(QString, id);
        QFETCH(qint64, index);
        QFETCH(QRectF, frame);
        const QRectF r = LabelTemplate::named(id).rect(index);
        QCOMPARE(r.x(), frame.x());
        QCOMPARE(r.y(), frame.y());
        QCOMPARE(r.width(), frame.width());
        QCOMPARE(r.height(), frame.height());
    }

    // Every label of every template lies on the page.
    void lastLabelInsidePage()
    {
        QCOMPARE(QRectF(QPointF(0, 0), LabelTemplate::named("5160").pagePoints()),
                 QRectF(0, 0, 612, 792));
        for (const LabelTemplate &t : LabelTemplate::all()) {
            const QRectF page(QPointF(0, 0), t.pagePoints());
            const QRectF last = t.rect(t.perSheet() - 1);
            // This loop has no data rows to name the failing case, so the message carries the
            // sheet's id.
            QVERIFY2(page.contains(last), qPrintable(t.id));
        }
        // The expected corners are worked out in inches, apart from the code's own sums. In
        // points, 13.5 + 2 * 198 + 189 = 598.5 is 8.3125 * 72, and 36 + 10 * 72 = 756 is 10.5 *
        // 72.
        QCOMPARE(LabelTemplate::named("5160").rect(29).bottomRight(), QPointF(8.3125 * 72, 10.5 * 72));
        QCOMPARE(LabelTemplate::named("5167").rect(79).bottomRight(), QPointF(8.2 * 72, 10.5 * 72));
        QCOMPARE(LabelTemplate::named("8662").rect(13).right(), 8.34375 * 72);
    }

    void hashing()
    {
        LabelTemplate a = LabelTemplate::named("5160");
        LabelTemplate b = a;
        // Negative and positive zero compare equal but differ in their bits. Equal templates must
        // have equal hashes or QSet would keep both, so the hash cannot be taken from the raw
        // bytes of the doubles.
        b.left = -0.0;
        a.left = 0.0;
        QCOMPARE(a, b);
        QCOMPARE(qHash(a), qHash(b));
        // A set drops equal entries, so the same size as the list shows that no two templates
        // compare equal, not even 5160 and 8160 with their shared geometry.
        QSet<LabelTemplate> set(LabelTemplate::all().begin(), LabelTemplate::all().end());
        QCOMPARE(set.size(), LabelTemplate::all().size());
    }
};

// The main function made here needs no display, as it creates only a QCoreApplication. The moc
// output has to be included after it because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestLabelTemplate)
#include "tst_labeltemplate.moc"
