// SPDX-License-Identifier: MIT
// Sheets of the user's own: which geometries can be printed (and the sentence for each that
// cannot), and the small JSON file they are kept in.
#include "labels/CustomSheet.h"

#include <QJsonDocument>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// A3 × 7 labels of 70 × 38 mm on A4, 10 mm from the top: a sound start for every case.
LabelTemplate a4Sheet()
{
    // Lengths in a LabelTemplate are in inches, hence the divisions by 25.4. The sheet fits A4
    // with nothing to spare across, as 3 × 70 mm is the full 210 mm, and with room below, as 10 +
    // 7 × 38 = 276 of 297 mm. The cases below lean on both facts, so other numbers here would
    // change which of them fail.
    LabelTemplate t;
    t.source = LabelTemplate::Source::Custom;
    t.id = u"custom-office"_s;
    t.name = u"Office"_s;
    t.pageWidth = LabelTemplate::a4Width;
    t.pageHeight = LabelTemplate::a4Height;
    t.columns = 3;
    t.rows = 7;
    t.width = 70 / 25.4;
    t.height = 38 / 25.4;
    t.left = 0;
    t.top = 10 / 25.4;
    // Pitch equal to size means the labels touch without a gap, so even a small cut in the pitch
    // makes an overlap.
    t.hPitch = t.width;
    t.vPitch = t.height;
    return t;
}

using Change = std::function<void(LabelTemplate &)>;

} // namespace

// Lets QTest keep the function in a column of its data table. The macro must stand outside any
// namespace, so it comes after the anonymous one is closed.
Q_DECLARE_METATYPE(Change)

class TestCustomSheet : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs one change to the sound sheet with the sentence expected for it. The
    // sentences are compared whole, so a new wording in the program needs the same wording here.
    void geometry_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("problem"); // "" when the sheet can be printed
        const QString noGrid = u"A label sheet needs at least one column and one row."_s;
        const QString tooMany = u"A label sheet can have at most 100 columns and 100 rows."_s;
        const QString noLabelSize = u"The labels need a width and a height."_s;
        const QString noPage = u"The page needs a width and a height."_s;
        const QString hugePage = u"The page can be at most 22 inches (558.8 mm) on a side."_s;
        const QString negative = u"The margins can\u2019t be negative."_s;
        const QString overlapAcross =
            u"The labels overlap: the horizontal pitch is less than the label width."_s;
        const QString overlapDown =
            u"The labels overlap: the vertical pitch is less than the label height."_s;
        const QString offRight = u"The labels run off the right edge of the page."_s;
        const QString offBottom = u"The labels run off the bottom edge of the page."_s;
        // NaN compares false with every number, so a plain "width <= 0" would let it through. The
        // rows using it expect the same sentence as a zero does.
        const double nan = std::numeric_limits<double>::quiet_NaN();

        QTest::newRow("sound") << Change([](LabelTemplate &) {}) << QString();
        QTest::newRow("edge to edge") << Change([](LabelTemplate &t) { t.top = 0; }) << QString();
        // The second label ends at 100 + 70 = 170 mm, inside the 210 mm page, with a 30 mm gap
        // between the two.
        QTest::newRow("gaps between labels")
            << Change([](LabelTemplate &t) { t.columns = 2; t.hPitch = 100 / 25.4; }) << QString();
        // A pitch of 0 is less than the label width, which would count as an overlap if there were
        // a second column. With one column there is no neighbour to overlap, so the pitch must not
        // be checked.
        QTest::newRow("one column needs no pitch")
            << Change([](LabelTemplate &t) { t.columns = 1; t.hPitch = 0; }) << QString();
        QTest::newRow("one row needs no pitch")
            << Change([](LabelTemplate &t) { t.rows = 1; t.vPitch = 0; }) << QString();
        // The three columns fill the page, so a left margin of 0.45 points puts the last one
        // exactly that far over the right edge. Together with the 0.6 point row further down, this
        // pins the tolerance at about half a point.
        QTest::newRow("under half a point over the edge is rounding")
            << Change([](LabelTemplate &t) { t.left = 0.45 / 72; }) << QString();
        QTest::newRow("a tenth of a point of overlap is rounding (Avery 7161)")
            << Change([](LabelTemplate &t) { t.vPitch = t.height - 0.1 / 72; }) << QString();
        QTest::newRow("no columns") << Change([](LabelTemplate &t) { t.columns = 0; }) << noGrid;
        // A negative count must be caught as well as zero, so this row uses -1 where the one above
        // uses 0.
        QTest::newRow("no rows") << Change([](LabelTemplate &t) { t.rows = -1; }) << noGrid;
        // The labels shrink to 0.01 inch so that 101 of them take just 1.01 inches. The page has
        // room and nothing overlaps, which leaves the count as the one thing wrong.
        QTest::newRow("too many columns")
            << Change([](LabelTemplate &t) { t.columns = 101; t.width = 0.01; t.hPitch = 0.01; })
            << tooMany;
        QTest::newRow("zero width") << Change([](LabelTemplate &t) { t.width = 0; }) << noLabelSize;
        QTest::newRow("zero height") << Change([](LabelTemplate &t) { t.height = 0; })
                                     << noLabelSize;
        QTest::newRow("negative height") << Change([](LabelTemplate &t) { t.height = -1; })
                                         << noLabelSize;
        // The lambda takes nan by value because it runs later, from geometry(), when this
        // function's locals are gone.
        QTest::newRow("width not a number") << Change([nan](LabelTemplate &t) { t.width = nan; })
                                            << noLabelSize;
        QTest::newRow("zero page") << Change([](LabelTemplate &t) { t.pageWidth = 0; }) << noPage;
        QTest::newRow("page not a number")
            << Change([nan](LabelTemplate &t) { t.pageHeight = nan; }) << noPage;
        // 23 inches is over the 22 inch limit, and the labels still fit, so the page size is the
        // one possible complaint.
        QTest::newRow("page too large") << Change([](LabelTemplate &t) { t.pageHeight = 23; })
                                        << hugePage;
        QTest::newRow("negative left margin") << Change([](LabelTemplate &t) { t.left = -0.1; })
                                              << negative;
        QTest::newRow("negative top margin") << Change([](LabelTemplate &t) { t.top = -0.1; })
                                             << negative;
        // 0.01 inch is 0.72 points, more than the half point that passes as rounding.
        QTest::newRow("overlapping across")
            << Change([](LabelTemplate &t) { t.hPitch = t.width - 0.01; }) << overlapAcross;
        QTest::newRow("overlapping down")
            << Change([](LabelTemplate &t) { t.vPitch = t.height - 0.01; }) << overlapDown;
        QTest::newRow("overlapping by more than half a point")
            << Change([](LabelTemplate &t) { t.hPitch = t.width - 0.6 / 72; }) << overlapAcross;
        QTest::newRow("off the right edge")
            << Change([](LabelTemplate &t) { t.left = 0.6 / 72; }) << offRight;
        // Eight rows end at 10 + 8 × 38 = 314 mm, past the 297 mm of the page.
        QTest::newRow("off the bottom edge")
            << Change([](LabelTemplate &t) { t.rows = 8; }) << offBottom;
        // A4 is about 8.27 inches wide, so one 9 inch label is too wide even with no left margin.
        QTest::newRow("a label wider than the page")
            << Change([](LabelTemplate &t) { t.columns = 1; t.width = 9; t.hPitch = 9; })
            << offRight;
    }
    // Starts from a fresh a4Sheet() for each row, so no change carries over to the next. A sheet
    // without a problem yields no value, which becomes the empty string that the sound rows
    // expect.
    void geometry()
    {
        QFETCH(Change, change);
        QFETCH(QString, problem);
        LabelTemplate t = a4Sheet();
        change(t);
        QCOMPARE(t.geometryProblem().value_or(QString()), problem);
    }

    // Every built-in sheet can be printed.
    void builtInSheetsAreSound()
    {
        // The loop stops at the first bad sheet, and the message gives its id, since the row name
        // can't tell which one it was.
        for (const LabelTemplate &t : LabelTemplate::all())
            QVERIFY2(!t.geometryProblem(), qPrintable(t.id));
    }

    // Fills in the optional fields that a4Sheet() leaves alone, so that a field lost in writing or
    // reading shows up. The sheet goes to bytes, back to a sheet and to bytes again.
    void roundTrip()
    {
        LabelTemplate t = a4Sheet();
        t.brand = u"Acme"_s;
        t.part = u"A-7"_s;
        t.alsoSoldAs = {u"A-7B"_s};
        t.kind = u"Return Address"_s;
        t.cornerRadius = 2.5;
        const QByteArray bytes = CustomSheet::toBytes(t);
        const Result<LabelTemplate> read = CustomSheet::parse(bytes, u"office.json"_s);
        QVERIFY(read.ok());
        QVERIFY(CustomSheet::sameSheet(*read, t));
        QCOMPARE(read->source, LabelTemplate::Source::Custom);
        QCOMPARE(read->title(), u"Office"_s);
        QCOMPARE(read->alsoSoldAs, t.alsoSoldAs);
        QVERIFY(read->suggestsRepeating());
        QCOMPARE(read->page(), LabelTemplate::Page::A4);
        // The size limits aren't set on the sheet above. The reader has to supply them from the
        // label size, given here in points: 70 / 25.4 × 72 is about 198.43.
        const LabelTemplate::Sizing sizing = LabelTemplate::automaticSizing(70 / 25.4 * 72,
                                                                            38 / 25.4 * 72);
        QCOMPARE(read->maxFontSize, sizing.maxFontSize);
        QCOMPARE(read->paddingX, sizing.paddingX);
        // Written again, the file is the same text.
        QCOMPARE(CustomSheet::toBytes(*read), bytes);

        // Looks at the raw JSON, as a round trip alone would also pass if writer and reader shared
        // a mistake. Lengths are stored in points with six decimals: 70 mm is 198.42519685…,
        // written as 198.425197. QCOMPARE is strict enough for doubles to tell these two apart.
        const QJsonObject object = QJsonDocument::fromJson(bytes).object();
        QCOMPARE(object.value(u"format"_s).toString(), u"quillo-sheet"_s);
        QCOMPARE(object.value(u"labelWidth"_s).toDouble(), 198.425197);
        QCOMPARE(object.value(u"pageWidth"_s).toDouble(), 595.275591);
        QCOMPARE(object.value(u"columns"_s).toInt(), 3);
    }

    // Each row is refused, and most differ from a good file in a single key, so the refusal can be
    // put down to that key.
    void unreadable_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QString notASheet = u"\u201Coffice.json\u201D isn\u2019t a Quillo label sheet."_s;
        const QByteArray good = CustomSheet::toBytes(a4Sheet());
        // Parses the good file afresh, then replaces one key, or removes it when the value is
        // Undefined. Later rows therefore don't see earlier edits.
        const auto edited = [&good](const QString &key, const QJsonValue &value) {
            QJsonObject object = QJsonDocument::fromJson(good).object();
            if (value.isUndefined())
                object.remove(key);
            else
                object.insert(key, value);
            return QJsonDocument(object).toJson();
        };
        QTest::newRow("empty") << QByteArray() << notASheet;
        QTest::newRow("not JSON") << QByteArray("columns=3") << notASheet;
        QTest::newRow("an array") << QByteArray("[1, 2]") << notASheet;
        QTest::newRow("a design") << QByteArray("{\"format\": \"quillo-design\"}") << notASheet;
        QTest::newRow("format in capitals") << edited(u"format"_s, u"Quillo-Sheet"_s) << notASheet;
        QTest::newRow("no id") << edited(u"id"_s, QJsonValue::Undefined) << notASheet;
        // An id of nothing but spaces counts as missing.
        QTest::newRow("blank id") << edited(u"id"_s, u"  "_s) << notASheet;
        QTest::newRow("no name") << edited(u"name"_s, QJsonValue::Undefined) << notASheet;
        // A count has to be a whole number; 2.5 must not be quietly cut to 2.
        QTest::newRow("half a column") << edited(u"columns"_s, 2.5) << notASheet;
        QTest::newRow("rows as text") << edited(u"rows"_s, u"7"_s) << notASheet;
        QTest::newRow("no label width") << edited(u"labelWidth"_s, QJsonValue::Undefined)
                                        << notASheet;
        QTest::newRow("pitch as text") << edited(u"vPitch"_s, u"38mm"_s) << notASheet;
        // Readable but unprintable sheets get the geometry sentence after the general one. The
        // values are in points here: a left margin of 20 moves the full-width columns 20 points
        // past the right edge.
        QTest::newRow("off the page")
            << edited(u"left"_s, 20)
            << notASheet + u" The labels run off the right edge of the page."_s;
        // 150 points is less than the label width of about 198.4.
        QTest::newRow("overlapping")
            << edited(u"hPitch"_s, 150)
            << notASheet + u" The labels overlap: the horizontal pitch is less than the label width."_s;
        QTest::newRow("no columns")
            << edited(u"columns"_s, 0)
            << notASheet + u" A label sheet needs at least one column and one row."_s;
    }
    // The path has folders in it, while the expected messages name just office.json, so this also
    // checks that the folders are cut off.
    void unreadable()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const Result<LabelTemplate> read = CustomSheet::parse(bytes, u"/home/me/office.json"_s);
        QVERIFY(!read.ok());
        QCOMPARE(read.error().message, message);
    }

    // Optional keys of the wrong type are as good as absent; unknown keys are ignored.
    void lenientWithTheOptional()
    {
        // Edits the object and hands it to fromJson() directly, without going through text. The
        // three known keys get a number for text, text for a list and text for a number.
        QJsonObject object = CustomSheet::toJson(a4Sheet());
        object.insert(u"brand"_s, 7);
        object.insert(u"alsoSoldAs"_s, u"A1"_s);
        object.insert(u"cornerRadius"_s, u"round"_s);
        object.insert(u"comment"_s, u"from the office cupboard"_s);
        const Result<LabelTemplate> read = CustomSheet::fromJson(object, u"office.json"_s);
        QVERIFY(read.ok());
        QCOMPARE(read->brand, QString());
        QVERIFY(read->alsoSoldAs.isEmpty());
        QCOMPARE(read->cornerRadius, 0.0);
    }

    // An empty object counts as a sheet file here, although parse() would refuse it for want of an
    // id. The check is a first guess from the opening character after white space, not a promise
    // that the file can be read.
    void looksLikeSheetFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("sheet");
        QTest::newRow("object") << QByteArray("{}") << true;
        QTest::newRow("object after white space") << QByteArray(" \n\t{") << true;
        QTest::newRow("XML") << QByteArray("<?xml version=\"1.0\"?>") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void looksLikeSheetFile()
    {
        QFETCH(QByteArray, bytes);
        QTEST(CustomSheet::looksLikeSheetFile(bytes), "sheet");
    }
};

// Geometry and JSON need no window system, so a plain core application is enough and the test runs
// without a display.
QTEST_GUILESS_MAIN(TestCustomSheet)
#include "tst_customsheet.moc"
