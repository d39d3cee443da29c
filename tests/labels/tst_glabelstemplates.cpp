// SPDX-License-Identifier: MIT
// gLabels' template files, read from small fixtures of our own in gLabels' public format
// (tests/data/glabels): lengths in inches, millimetres, centimetres, picas and points,
// equivalents within a file, across files and of built-in sheets, the shapes and layouts
// that are left out, malformed files refused with a message, and the folders searched.
#include "labels/GLabelsTemplates.h"
#include "labels/TemplateCatalogue.h"

#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// QUILLO_TEST_DATA has to be a string literal set by the build, since it is joined to the folder
// name at compile time.
QString fixture(const QString &name)
{
    return QStringLiteral(QUILLO_TEST_DATA "/glabels/") + name;
}

// A sheet's geometry in points.
struct Geometry
{
    // Rows fill this by position, so the order of the fields matters: page, label size, margins,
    // pitches, corner, then columns and rows. Swapping two doubles here would still compile and
    // silently change the meaning of the rows.
    double pageWidth, pageHeight, width, height, left, top, hPitch, vPitch, corner;
    int columns, rows;
};

// The pointer leads into the list passed in, so that list must outlive it and stay unchanged. Null
// means no sheet has the id.
const LabelTemplate *findSheet(const QList<LabelTemplate> &sheets, const QString &id)
{
    for (const LabelTemplate &t : sheets) {
        if (t.id == id)
            return &t;
    }
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Geometry)

class TestGLabelsTemplates : public QObject
{
    Q_OBJECT

private slots:
    // Expected lengths are in points whatever unit the fixture uses, so each row checks one
    // conversion as well as the layout.
    void sheets_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("page");
        QTest::addColumn<Geometry>("geometry");
        // The columns end at 18 + 2 × 198 + 180 = 594 of 612 points, and the rows at 36 + 10 × 72
        // = 756 of 792.
        QTest::newRow("inches") << u"inches.xml"_s << u"acme-a100"_s << u"Address"_s
                                << u"Letter"_s
                                << Geometry{612, 792, 180, 72, 18, 36, 198, 72, 4.5, 3, 10};
        QTest::newRow("inches, return address")
            << u"inches.xml"_s << u"acme-r20"_s << u"Return Address"_s << u"Letter"_s
            << Geometry{612, 792, 126, 36, 21.6, 36, 147.6, 36, 0, 4, 20};
        // 70 mm is 70 / 25.4 × 72 = 198.4252 points and 37 mm is 104.8819. The top margin of
        // 1.4173 is half a millimetre, so eight rows end at 296.5 of 297 mm.
        QTest::newRow("millimetres on A4")
            << u"millimetres.xml"_s << u"etikett-70x37"_s << u"Adressetiketten"_s << u"A4"_s
            << Geometry{595.2756, 841.8898, 198.4252, 104.8819, 0, 1.4173, 198.4252, 104.8819, 0,
                        3, 8};
        // One centimetre is about 28.3465 points, so the width of 280.6299 stands for 9.9 cm and
        // the corner of 5.6693 for 0.2 cm.
        QTest::newRow("centimetres")
            << u"millimetres.xml"_s << u"etikett-cm-2"_s << u"Shipping"_s << u"A4"_s
            << Geometry{595.2756, 841.8898, 280.6299, 191.9055, 13.0394, 36.5669, 288.5669,
                        191.9055, 5.6693, 2, 4};
        // With no horizontal pitch to read, the width of 288 is expected in its place. The page
        // matches no known paper, so its name is "custom".
        QTest::newRow("points, a page of its own, one column without pitch")
            << u"points.xml"_s << u"shipco-3-up"_s << u"Multi-Purpose Labels"_s << u"custom"_s
            << Geometry{297, 450, 288, 144, 4.5, 3.6, 288, 148.5, 9, 1, 3};
        // A pica is 12 points: the width of 288 is 24 picas and the left margin is one.
        QTest::newRow("picas") << u"points.xml"_s << u"shipco-pica"_s << u"Labels"_s
                               << u"Letter"_s
                               << Geometry{612, 792, 288, 72, 12, 36, 300, 72, 0, 2, 10};
    }
    void sheets()
    {
        QFETCH(QString, file);
        QFETCH(QString, id);
        QFETCH(QString, kind);
        QFETCH(QString, page);
        QFETCH(Geometry, geometry);
        const Result<GLabelsTemplates::File> read = GLabelsTemplates::read(fixture(file));
        QVERIFY(read.ok());
        // The sheet found belongs to the file result above, which stays alive to the end of the
        // test.
        const LabelTemplate *t = findSheet(read->sheets, id);
        QVERIFY(t);
        QCOMPARE(t->source, LabelTemplate::Source::GLabels);
        QCOMPARE(t->kind, kind);
        QCOMPARE(t->pageName(), page);
        QCOMPARE(t->columns, geometry.columns);
        QCOMPARE(t->rows, geometry.rows);
        // Converts the sheet's inches to points and allows a thousandth of a point. The expected
        // values are rounded to four decimals, 595.2756 for 595.27559…, so an exact comparison
        // would fail.
        const auto near = [](double inches, double points) {
            return std::abs(inches * 72 - points) < 0.001;
        };
        QVERIFY(near(t->pageWidth, geometry.pageWidth));
        QVERIFY(near(t->pageHeight, geometry.pageHeight));
        QVERIFY(near(t->width, geometry.width));
        QVERIFY(near(t->height, geometry.height));
        QVERIFY(near(t->left, geometry.left));
        QVERIFY(near(t->top, geometry.top));
        // Prints the pitch it got, because it may have been filled in from the width rather than
        // read.
        QVERIFY2(near(t->hPitch, geometry.hPitch), qPrintable(QString::number(t->hPitch * 72)));
        QVERIFY(near(t->vPitch, geometry.vPitch));
        // Unlike the other lengths, the corner radius is held in points, so it isn't multiplied by
        // 72.
        QVERIFY(std::abs(t->cornerRadius - geometry.corner) < 0.001);
        // The automatic limits, as for the built-in sheets.
        const LabelTemplate::Sizing sizing =
            LabelTemplate::automaticSizing(geometry.width, geometry.height);
        QCOMPARE(t->maxFontSize, sizing.maxFontSize);
        QCOMPARE(t->paddingX, sizing.paddingX);
        QCOMPARE(t->paddingY, sizing.paddingY);
        QVERIFY(!t->geometryProblem());
    }

    // What each file holds, and what it leaves out: round, CD and elliptic labels, two grids,
    // labels off the page or overlapping, an unknown paper, unreadable lengths, no brand.
    void whatIsLeftOut_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("equivalents");
        QTest::addColumn<int>("skipped");
        // ROUND-B is listed although the round sheet it refers to is skipped. Reading only
        // collects the equivalents; whether their sheet exists is settled later, in resolve().
        QTest::newRow("inches") << u"inches.xml"_s << QStringList{u"acme-a100"_s, u"acme-r20"_s}
                                << QStringList{u"A100-B"_s, u"ROUND-B"_s} << 4;
        QTest::newRow("millimetres")
            << u"millimetres.xml"_s << QStringList{u"etikett-70x37"_s, u"etikett-cm-2"_s}
            << QStringList{u"A100-C"_s, u"L7160-X"_s, u"GONE"_s} << 0;
        QTest::newRow("points") << u"points.xml"_s
                                << QStringList{u"shipco-3-up"_s, u"shipco-pica"_s}
                                << QStringList() << 5;
        // A file without a usable sheet still reads successfully and reports what it skipped. That
        // sets it apart from a malformed file, which is an error.
        QTest::newRow("nothing usable") << u"round-only.xml"_s << QStringList() << QStringList()
                                        << 1;
    }
    void whatIsLeftOut()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, equivalents);
        QFETCH(int, skipped);
        const Result<GLabelsTemplates::File> read = GLabelsTemplates::read(fixture(file));
        QVERIFY(read.ok());
        QStringList found;
        for (const LabelTemplate &t : read->sheets)
            found.append(t.id);
        // The lists are compared in order, so sheets and equivalents must keep the order of the
        // file.
        QCOMPARE(found, ids);
        QStringList parts;
        for (const GLabelsTemplates::Equivalent &e : read->equivalents)
            parts.append(e.part);
        QCOMPARE(parts, equivalents);
        // QCOMPARE wants the same type on both sides, and the column holds an int.
        QCOMPARE(read->skipped, qsizetype(skipped));
    }

    // An equivalent takes the geometry of the sheet it names: in its own file, in another
    // file read with it, or among the sheets already known (the built-in ones). One whose
    // sheet was left out, or is nowhere, is dropped.
    void equivalents()
    {
        const Result<GLabelsTemplates::File> inches = GLabelsTemplates::read(fixture(u"inches.xml"_s));
        const Result<GLabelsTemplates::File> millimetres =
            GLabelsTemplates::read(fixture(u"millimetres.xml"_s));
        QVERIFY(inches.ok() && millimetres.ok());
        // The two files hold four sheets and five equivalents. ROUND-B and GONE find no sheet and
        // drop out, which leaves seven.
        const QList<LabelTemplate> sheets =
            GLabelsTemplates::resolve({*inches, *millimetres}, LabelTemplate::all());
        QStringList ids;
        for (const LabelTemplate &t : sheets)
            ids.append(t.id);
        // The files' own sheets come first and the equivalents after them, each group in file
        // order. The extra parentheses keep the macro from splitting the list at its commas.
        QCOMPARE(ids, (QStringList{u"acme-a100"_s, u"acme-r20"_s, u"etikett-70x37"_s,
                                   u"etikett-cm-2"_s, u"acme-a100-b"_s, u"acme-a100-c"_s,
                                   u"L7160-X"_s}));
        const LabelTemplate *base = findSheet(sheets, u"acme-a100"_s);
        // The first is declared in the same file as its sheet, the second in the other file.
        for (const QString &id : {u"acme-a100-b"_s, u"acme-a100-c"_s}) {
            const LabelTemplate *equivalent = findSheet(sheets, id);
            QVERIFY(equivalent);
            // Three columns by ten rows make 30 labels, so counting from 0 this is the last one.
            // Its place depends on margins, pitches and size together, and one comparison covers
            // them.
            QCOMPARE(equivalent->rect(29), base->rect(29));
            QCOMPARE(equivalent->kind, base->kind);
            QCOMPARE(equivalent->source, LabelTemplate::Source::GLabels);
            QCOMPARE(equivalent->brand, u"Acme"_s);
        }
        QCOMPARE(findSheet(sheets, u"acme-a100-b"_s)->title(), u"Acme A100-B"_s);
        const LabelTemplate *avery = findSheet(sheets, u"L7160-X"_s);
        QVERIFY(avery);
        // The geometry has to come from the built-in 7160, as neither fixture lists that sheet
        // among its own.
        QCOMPARE(avery->rect(20), LabelTemplate::named(u"7160"_s).rect(20));
        QCOMPARE(avery->page(), LabelTemplate::Page::A4);
        QCOMPARE(avery->source, LabelTemplate::Source::GLabels);
        // The built-in sheet is sold under other numbers too. The equivalent must not inherit
        // them, or it would claim products that belong to the original.
        QVERIFY(avery->alsoSoldAs.isEmpty());

        // Read alone, the equivalent of a sheet in another file has nothing to take.
        QCOMPARE(GLabelsTemplates::resolve({*millimetres}).size(), 2);
    }

    // Each row breaks the file in a different way, and they all get the same message. Nothing read
    // before the fault may be returned.
    void malformed_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not XML") << QByteArray("brand,part\nAvery,5160\n");
        // The length is given because the bytes contain zeros, at which a plain C string would
        // end.
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11);
        // Well-formed XML, refused for its root element alone.
        QTest::newRow("another root") << QByteArray("<Glabels-paper-sizes/>");
        QTest::newRow("a gLabels document, not a template file")
            << QByteArray("<Glabels-document><Template brand=\"A\" part=\"1\"/></Glabels-document>");
        QTest::newRow("cut off in a tag")
            << QByteArray("<Glabels-templates><Template brand=\"Acme\" part=\"1\" size=\"A4\"><Label-re");
        // The template itself is complete, but the root is never closed, so the reader has to
        // reach the end of the document before it accepts anything.
        QTest::newRow("cut off after a template")
            << QByteArray("<Glabels-templates><Template brand=\"Acme\" part=\"1\"/>");
        QTest::newRow("mismatched end tag")
            << QByteArray("<Glabels-templates><Template brand=\"Acme\"></Layout></Glabels-templates>");
        // An XML document has a single root. The first one here is fine and closed, so the fault
        // shows only if reading goes on after it.
        QTest::newRow("rubbish after the root")
            << QByteArray("<Glabels-templates/><Glabels-templates/>");
    }
    void malformed()
    {
        QFETCH(QByteArray, bytes);
        const Result<GLabelsTemplates::File> read =
            GLabelsTemplates::parse(bytes, u"/some/where/Broken.xml"_s);
        QVERIFY(!read.ok());
        QCOMPARE(read.error().message, u"\u201CBroken.xml\u201D isn\u2019t a gLabels template file."_s);
    }

    void malformedFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("truncated") << u"truncated.xml"_s;
        QTest::newRow("paper sizes") << u"paper-sizes.xml"_s;
        // A file that doesn't exist gets the same message as one that can't be understood.
        QTest::newRow("missing") << u"no-such-file.xml"_s;
    }
    void malformedFiles()
    {
        QFETCH(QString, name);
        const Result<GLabelsTemplates::File> read = GLabelsTemplates::read(fixture(name));
        QVERIFY(!read.ok());
        QCOMPARE(read.error().message,
                 u"\u201C"_s + name + u"\u201D isn\u2019t a gLabels template file."_s);
    }

    // The folders a user's and the system's gLabels keep their files in, and reading them
    // all: other files are passed over, equivalents resolved across the folders.
    void folders()
    {
        // Builds two system folders, one for each folder name that is searched for, and a user
        // folder under the home directory. Among the files are a paper list and a truncated one,
        // which must not stop the good ones from being read.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString system = dir.filePath(u"share/libglabels-3.0/templates"_s);
        const QString qt = dir.filePath(u"other/glabels-qt/templates"_s);
        const QString user = QDir::home().filePath(u".glabels"_s);
        QVERIFY(QDir().mkpath(system) && QDir().mkpath(qt) && QDir().mkpath(user));
        QVERIFY(QFile::copy(fixture(u"inches.xml"_s), system + u"/acme-templates.xml"_s));
        QVERIFY(QFile::copy(fixture(u"paper-sizes.xml"_s), system + u"/paper-sizes.xml"_s));
        QVERIFY(QFile::copy(fixture(u"truncated.xml"_s), system + u"/broken.xml"_s));
        QVERIFY(QFile::copy(fixture(u"millimetres.xml"_s), qt + u"/etikett-templates.xml"_s));
        // An empty template file is valid and adds no sheets.
        QVERIFY(TestFiles::writeFile(user + u"/mine.xml"_s, "<Glabels-templates/>"));

        // The old value goes back before the first check. A failing QCOMPARE leaves the function
        // at once, and a later restore would then be skipped, leaving the changed path to the
        // tests that follow.
        const QByteArray before = qgetenv("XDG_DATA_DIRS");
        // The middle entry doesn't exist, and must be passed over without ending the search.
        qputenv("XDG_DATA_DIRS", (dir.filePath(u"share"_s) + u':' + dir.filePath(u"nothing"_s)
                                  + u':' + dir.filePath(u"other"_s))
                                     .toUtf8());
        const QStringList folders = GLabelsTemplates::standardFolders();
        qputenv("XDG_DATA_DIRS", before);
        // The user's folder comes first, then the system ones in the order of XDG_DATA_DIRS.
        QCOMPARE(folders, (QStringList{user, system, qt}));

        const QList<LabelTemplate> sheets = GLabelsTemplates::readFolders(folders);
        QStringList ids;
        for (const LabelTemplate &t : sheets)
            ids.append(t.id);
        // A100-C is found although its sheet lies in another folder. L7160-X is absent, unlike in
        // equivalents() above, because its sheet is a built-in one and no built-in sheets are
        // passed in here.
        QCOMPARE(ids, (QStringList{u"acme-a100"_s, u"acme-r20"_s, u"etikett-70x37"_s,
                                   u"etikett-cm-2"_s, u"acme-a100-b"_s, u"acme-a100-c"_s}));
    }

    // gLabels' own template files as Debian's glabels-data installs them: sheets in inches,
    // millimetres and points, equivalents, round and CD labels left out. The geometry is
    // that of gLabels' files (gLabels' 5160 differs from the built-in one, which wins in the
    // catalogue).
    void debianTemplates_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("page"); // "" when the product must be left out
        QTest::addColumn<Geometry>("geometry");
        QTest::newRow("inches: Avery 5160")
            << u"5160"_s << u"Letter"_s
            << Geometry{612, 792, 189, 72, 11.25, 36, 200.25, 72, 4.5, 3, 10};
        // The same 70 × 37 mm grid as the fixture's, but without a top margin: eight rows take 296
        // of 297 mm.
        QTest::newRow("millimetres: Zweckform 3474")
            << u"zweckform-3474"_s << u"A4"_s
            << Geometry{595.2756, 841.8898, 198.4252, 104.8819, 0, 0, 198.4252, 104.8819, 0, 3,
                        8};
        // The vertical pitch of 132.5 is a tenth of a point less than the height of 132.6. That is
        // small enough to count as rounding, so the sheet must not be left out as overlapping.
        QTest::newRow("points: Avery 7161, a tenth of a point of overlap")
            << u"7161"_s << u"A4"_s
            << Geometry{595.2756, 841.8898, 180.2, 132.6, 21, 23, 186.9, 132.5, 7, 3, 6};
        // The numbers repeat the row above on purpose, since an equivalent has no geometry of its
        // own.
        QTest::newRow("equivalent: Avery L7161 is 7161")
            << u"L7161"_s << u"A4"_s
            << Geometry{595.2756, 841.8898, 180.2, 132.6, 21, 23, 186.9, 132.5, 7, 3, 6};
        // The zeros of the empty geometry are not looked at, because the test returns early when
        // no page is given.
        QTest::newRow("CD labels left out") << u"5824"_s << QString() << Geometry{};
        QTest::newRow("round labels left out") << u"5193"_s << QString() << Geometry{};
    }
    void debianTemplates()
    {
        QFETCH(QString, id);
        QFETCH(QString, page);
        QFETCH(Geometry, geometry);
        static const QString folder = u"/usr/share/libglabels-3.0/templates"_s;
        // Fails instead of skipping, so a machine without the package can't pass unnoticed.
        if (!QFileInfo(folder + u"/avery-us-templates.xml"_s).isFile())
            QFAIL("gLabels' template files are missing: install glabels-data (scripts/install-deps.sh)");
        // Static because the function runs once for each row, and the folder needs reading just
        // once.
        static const QList<LabelTemplate> sheets = GLabelsTemplates::readFolders({folder});
        const LabelTemplate *t = findSheet(sheets, id);
        if (page.isEmpty()) {
            QVERIFY(!t);
            return;
        }
        QVERIFY(t);
        QCOMPARE(t->source, LabelTemplate::Source::GLabels);
        QCOMPARE(t->pageName(), page);
        QCOMPARE(t->columns, geometry.columns);
        QCOMPARE(t->rows, geometry.rows);
        const auto near = [](double inches, double points) {
            return std::abs(inches * 72 - points) < 0.001;
        };
        QVERIFY(near(t->pageWidth, geometry.pageWidth));
        QVERIFY(near(t->pageHeight, geometry.pageHeight));
        QVERIFY(near(t->width, geometry.width));
        QVERIFY(near(t->height, geometry.height));
        QVERIFY(near(t->left, geometry.left));
        QVERIFY(near(t->top, geometry.top));
        QVERIFY(near(t->hPitch, geometry.hPitch));
        QVERIFY(near(t->vPitch, geometry.vPitch));
        QVERIFY(std::abs(t->cornerRadius - geometry.corner) < 0.001);
    }

    // Every template file Debian installs reads; most of gLabels' products are offered, and
    // the built-in sheets win over gLabels' entries of the same product.
    void debianCatalogue()
    {
        static const QString folder = u"/usr/share/libglabels-3.0/templates"_s;
        // The pattern keeps out files such as the paper sizes, which read() refuses because they
        // hold no templates.
        const QFileInfoList files = QDir(folder).entryInfoList({u"*-templates.xml"_s}, QDir::Files);
        // Without this, a missing folder would give an empty list and the loop below would pass
        // having checked nothing.
        QVERIFY2(files.size() > 30, "install glabels-data (scripts/install-deps.sh)");
        for (const QFileInfo &file : files)
            QVERIFY2(GLabelsTemplates::read(file.filePath()).ok(), qPrintable(file.fileName()));
        TemplateCatalogue catalogue;
        catalogue.setGLabels(GLabelsTemplates::readFolders({folder}));
        QVERIFY2(catalogue.gLabels().size() > 1000, qPrintable(QString::number(catalogue.gLabels().size())));
        // Each of these is also a gLabels product, so a built-in source shows that the duplicate
        // lost.
        for (const QString &number : {u"5160"_s, u"L7160"_s, u"7161"_s, u"zweckform-3474"_s})
            QCOMPARE(catalogue.find(number)->source, LabelTemplate::Source::BuiltIn);
        QCOMPARE(catalogue.find(u"5161"_s)->source, LabelTemplate::Source::BuiltIn);
        // A number that a sheet is also sold under leads to that sheet, so 8163 gives the one with
        // id 5163.
        QCOMPARE(catalogue.find(u"8163"_s)->id, u"5163"_s);
        // This product isn't built in, which shows that gLabels' sheets can be found as well.
        QCOMPARE(catalogue.find(u"5395"_s)->source, LabelTemplate::Source::GLabels);
    }

    // In the catalogue, gLabels' sheets follow the built-in ones, which win over duplicates.
    void joinTheCatalogue()
    {
        const Result<GLabelsTemplates::File> file =
            GLabelsTemplates::read(fixture(u"millimetres.xml"_s));
        QVERIFY(file.ok());
        TemplateCatalogue catalogue;
        // Takes a real sheet and gives it a number that a built-in one already answers to. The id
        // 7160 itself isn't used, so the catalogue has to compare the other numbers too.
        LabelTemplate duplicate = file->sheets.constFirst();
        duplicate.brand = u"Avery"_s;
        duplicate.part = u"J8160"_s; // 7160 is also sold as J8160
        duplicate.id = u"J8160"_s;
        // Resolving gives the file's two sheets and L7160-X, as the other two equivalents find no
        // sheet. With the duplicate that makes four, and the three counted below show it was
        // dropped.
        catalogue.setGLabels(GLabelsTemplates::resolve({*file}, LabelTemplate::all()) + QList{duplicate});
        QCOMPARE(catalogue.gLabels().size(), 3);
        QCOMPARE(catalogue.find(u"J8160"_s)->source, LabelTemplate::Source::BuiltIn);
        // A sheet is found by brand and part as well as by id.
        QCOMPARE(catalogue.find(u"Etikett 70x37"_s)->id, u"etikett-70x37"_s);
    }
};

QTEST_GUILESS_MAIN(TestGLabelsTemplates)
#include "tst_glabelstemplates.moc"
