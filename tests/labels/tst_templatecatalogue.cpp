// SPDX-License-Identifier: MIT
// The catalogue of label sheets: lookups by id and by every product number, gLabels' and the
// user's sheets joining the built-in ones (which win), and the picker's search.
#include "labels/TemplateCatalogue.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Makes a sheet with 7160's layout under another brand and part. Sheets built this way have the
// same geometry, so whether the catalogue keeps or drops one depends on its brand, numbers and id.
LabelTemplate sheet(const QString &brand, const QString &part,
                    LabelTemplate::Source source = LabelTemplate::Source::GLabels)
{
    LabelTemplate t = LabelTemplate::named(u"7160"_s);
    t.brand = brand;
    t.part = part;
    // The copy would otherwise keep L7160 and J8160 as numbers of its own, and sheets meant to be
    // new would share them with a built-in one.
    t.alsoSoldAs.clear();
    // The id is made anew from brand and part, as the copy still has 7160's. Avery 5999 becomes
    // "5999", and Zweckform 4103 becomes "zweckform-4103".
    t.id = LabelTemplate::productId(brand, part);
    t.source = source;
    return t;
}

} // namespace

// Tests of TemplateCatalogue, each with a catalogue of its own, so sheets added in one test do not
// reach the next. The built-in sheets are there from construction; setGLabels and setCustom add to
// them.
class TestTemplateCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void find_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("id"); // "" for nothing found
        QTest::newRow("an id") << u"5160"_s << u"5160"_s;
        QTest::newRow("an id of another brand") << u"zweckform-3474"_s << u"zweckform-3474"_s;
        QTest::newRow("an id in capitals") << u"ZWECKFORM-3474"_s << u"zweckform-3474"_s;
        QTest::newRow("laser number") << u"L7160"_s << u"7160"_s;
        QTest::newRow("inkjet number") << u"J8160"_s << u"7160"_s;
        QTest::newRow("number in lower case") << u"j8160"_s << u"7160"_s;
        QTest::newRow("brand and number") << u"Avery L7160"_s << u"7160"_s;
        QTest::newRow("brand and part") << u"Zweckform 3474"_s << u"zweckform-3474"_s;
        QTest::newRow("brand in lower case") << u"herma 4113"_s << u"herma-4103"_s;
        QTest::newRow("number with a letter") << u"4641B"_s << u"herma-4103"_s;
        QTest::newRow("spaces around") << u"  L7160 "_s << u"7160"_s;
        QTest::newRow("a product of its own wins over another's number")
            << u"8662"_s << u"8662"_s; // 5162 is also sold as 8662
        QTest::newRow("also sold as") << u"18662"_s << u"5162"_s;
        // 7160 exists, but as an Avery sheet. A brand in the text has to fit as well as the
        // number.
        QTest::newRow("wrong brand") << u"Herma 7160"_s << QString();
        QTest::newRow("unknown") << u"9999"_s << QString();
        // find() wants a whole number, whereas the picker's matches() is content with the start of
        // one.
        QTest::newRow("part of a number") << u"716"_s << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void find()
    {
        QFETCH(QString, text);
        QFETCH(QString, id);
        const TemplateCatalogue catalogue;
        const std::optional<LabelTemplate> found = catalogue.find(text);
        // An empty id stands for nothing found on both sides, so one comparison covers hits and
        // misses.
        QCOMPARE(found ? found->id : QString(), id);
        // named() uses the same lookup as find() and falls back to 5160 when that finds nothing,
        // so "L7160" gives 7160 here.
        QCOMPARE(catalogue.named(text).id, id.isEmpty() ? u"5160"_s : id);
    }

    // Every product number of every built-in sheet finds that sheet, the one number that is
    // a product of its own (8662, see above) excepted.
    void everyProductNumber()
    {
        const TemplateCatalogue catalogue;
        int numbers = 0;
        for (const LabelTemplate &t : LabelTemplate::all()) {
            for (const QString &number : QStringList{t.part} + t.alsoSoldAs) {
                // isKnown() looks at ids, so this skips a further number that is the id of a
                // built-in sheet. A sheet's own part is checked in any case.
                if (number != t.part && LabelTemplate::isKnown(number))
                    continue;
                const std::optional<LabelTemplate> found = catalogue.find(number);
                QVERIFY2(found && found->id == t.id, qPrintable(number));
                QCOMPARE(catalogue.find(number.toLower())->id, t.id);
                QCOMPARE(catalogue.find(t.brand + u' ' + number)->id, t.id);
                ++numbers;
            }
        }
        // The total keeps the skip above from hiding more than it should: 33 parts and 84 further
        // numbers make 117, less 8662 in the list of 5162.
        QCOMPARE(numbers, 116);
    }

    // gLabels' files repeat many built-in sheets; the built-in entry wins.
    void builtInsWinOverGLabels()
    {
        TemplateCatalogue catalogue;
        const qsizetype builtIn = catalogue.templates().size();
        // Of the six sheets two remain, 5999 and zweckform-4103. A number counts as taken only
        // within its brand: 4103 belongs to Herma, so Zweckform's is new, while Herma 4113 is
        // already covered by herma-4103.
        catalogue.setGLabels({sheet(u"Avery"_s, u"L7160"_s),   // 7160 is also sold as L7160
                              sheet(u"Avery"_s, u"7160"_s),    // the same id
                              sheet(u"Herma"_s, u"4113"_s),    // herma-4103 is also sold as 4113
                              sheet(u"Avery"_s, u"5999"_s),    // new
                              sheet(u"Zweckform"_s, u"4103"_s), // a number of Herma's, not its own
                              sheet(u"Avery"_s, u"5999"_s)});  // the first of two wins
        QCOMPARE(catalogue.templates().size(), builtIn + 2);
        QCOMPARE(catalogue.gLabels().size(), 2);
        QCOMPARE(catalogue.gLabels().at(0).id, u"5999"_s);
        QCOMPARE(catalogue.gLabels().at(1).id, u"zweckform-4103"_s);
        QCOMPARE(catalogue.find(u"L7160"_s)->source, LabelTemplate::Source::BuiltIn);
        QCOMPARE(catalogue.find(u"5999"_s)->source, LabelTemplate::Source::GLabels);
        // gLabels' sheets come after the built-in ones.
        QCOMPARE(catalogue.templates().at(builtIn).id, u"5999"_s);
    }

    void customSheetsComeLast()
    {
        TemplateCatalogue catalogue;
        catalogue.setGLabels({sheet(u"Avery"_s, u"5999"_s)});
        // A sheet of the user's has neither brand nor part here, so its id and name are set by
        // hand. Lookups go by the id, and the name serves as the title.
        LabelTemplate mine = sheet(QString(), QString(), LabelTemplate::Source::Custom);
        mine.id = u"custom-mine"_s;
        mine.name = u"Mine"_s;
        // Differs from the first only in its id, which a built-in sheet already has. setCustom
        // leaves it out, so one custom sheet remains and 5160 is still the built-in one.
        LabelTemplate clash = mine;
        clash.id = u"5160"_s;
        catalogue.setCustom({mine, clash});
        QCOMPARE(catalogue.custom().size(), 1);
        QCOMPARE(catalogue.templates().constLast().id, u"custom-mine"_s);
        QCOMPARE(catalogue.find(u"custom-mine"_s)->title(), u"Mine"_s);
        QCOMPARE(catalogue.named(u"5160"_s).source, LabelTemplate::Source::BuiltIn);
        QVERIFY(catalogue.contains(u"custom-mine"_s));
        QVERIFY(!catalogue.contains(u"Mine"_s));
    }

    void search_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("matching");
        QTest::addColumn<QStringList>("notMatching");
        // An empty search matches each sheet asked for, so a picker with nothing typed can show
        // them.
        QTest::newRow("empty") << QString() << QStringList{u"5160"_s, u"herma-4102"_s}
                               << QStringList();
        QTest::newRow("product number") << u"7160"_s << QStringList{u"7160"_s}
                                        << QStringList{u"7161"_s, u"5160"_s};
        QTest::newRow("other number") << u"l7160"_s << QStringList{u"7160"_s}
                                      << QStringList{u"7161"_s};
        // J81 begins both J8160 and J8161, further numbers of 7160 and 7161. 7162 is sold under an
        // L number only.
        QTest::newRow("start of a number") << u"J81"_s << QStringList{u"7160"_s, u"7161"_s}
                                           << QStringList{u"7162"_s};
        QTest::newRow("brand") << u"Herma"_s << QStringList{u"herma-4103"_s}
                               << QStringList{u"7160"_s, u"zweckform-3474"_s};
        // Sizes are matched with some tolerance: 7160 is 181.4 points wide, which is 63.99 mm, and
        // still answers to 63.5. 7161 is about as wide but 46.8 mm high, so it drops out on the
        // second number.
        QTest::newRow("size in millimetres") << u"63.5 x 38.1"_s << QStringList{u"7160"_s}
                                             << QStringList{u"7161"_s, u"5160"_s};
        QTest::newRow("size with a times sign and unit") << u"64\u00D738,1mm"_s
                                                         << QStringList{u"7160"_s}
                                                         << QStringList{u"7163"_s};
        // In inches the height comes first, in millimetres the width. The space in "2 5/8" belongs
        // to the number, so the size has to be read as a whole and not word by word.
        QTest::newRow("size in inches") << u"1 x 2 5/8"_s
                                        << QStringList{u"5160"_s, u"8160"_s, u"18660"_s}
                                        << QStringList{u"5161"_s, u"7160"_s};
        QTest::newRow("size with fraction glyphs") << u"1\u2153\" \u00D7 4\""_s
                                                   << QStringList{u"8662"_s, u"5162"_s}
                                                   << QStringList{u"5160"_s};
        // Both words have to fit: 3 * 7 = 21 labels on A4. 7161 is on A4 too but has 18 labels,
        // and 5160 is on Letter.
        QTest::newRow("page and count") << u"A4 21"_s << QStringList{u"7160"_s, u"herma-4103"_s}
                                        << QStringList{u"5160"_s, u"7161"_s};
        QTest::newRow("US Letter") << u"letter shipping"_s << QStringList{u"5163"_s}
                                   << QStringList{u"7165"_s, u"5160"_s};
        QTest::newRow("kind") << u"return"_s << QStringList{u"5167"_s, u"8195"_s}
                              << QStringList{u"5160"_s};
        QTest::newRow("nothing") << u"zzz"_s << QStringList() << QStringList{u"5160"_s};
    }
    void search()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, matching);
        QFETCH(QStringList, notMatching);
        const TemplateCatalogue catalogue;
        // The ids in the rows must be those of built-in sheets, since the result of find() is
        // dereferenced without a check.
        for (const QString &id : matching)
            QVERIFY2(TemplateCatalogue::matches(*catalogue.find(id), search), qPrintable(id));
        for (const QString &id : notMatching)
            QVERIFY2(!TemplateCatalogue::matches(*catalogue.find(id), search), qPrintable(id));
    }

    void sizeTexts_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("inches");
        QTest::addColumn<QString>("millimetres");
        QTest::newRow("5160, as sold") << u"5160"_s << u"1\" \u00D7 2\u215D\""_s
                                       << u"66.7 \u00D7 25.4 mm"_s;
        QTest::newRow("5167, as sold") << u"5167"_s << u"\u00BD\" \u00D7 1\u00BE\""_s
                                       << u"44.5 \u00D7 12.7 mm"_s;
        QTest::newRow("5163, whole inches") << u"5163"_s << u"2\" \u00D7 4\""_s
                                            << u"101.6 \u00D7 50.8 mm"_s;
        QTest::newRow("6871, eighths") << u"6871"_s << u"1\u00BC\" \u00D7 2\u215C\""_s
                                       << u"60.3 \u00D7 31.8 mm"_s;
        // The height is 47.952 points or 0.666 inches, not quite two thirds, yet it is shown as
        // the fraction. In millimetres it stays 16.9.
        QTest::newRow("8195, thirds") << u"8195"_s << u"\u2154\" \u00D7 1\u00BE\""_s
                                      << u"44.5 \u00D7 16.9 mm"_s;
        // The width of 181.4 points is 2.519 inches, too far from a common fraction, so it becomes
        // 2.52. In millimetres 63.99 rounds to 64 and is shown without a trailing zero.
        QTest::newRow("7160, decimals") << u"7160"_s << u"1\u00BD\" \u00D7 2.52\""_s
                                        << u"64 \u00D7 38.1 mm"_s;
    }
    void sizeTexts()
    {
        QFETCH(QString, id);
        QFETCH(QString, inches);
        QFETCH(QString, millimetres);
        const LabelTemplate t = LabelTemplate::named(id);
        // named() returns 5160 for an unknown id, so without this check a mistyped row would test
        // the wrong sheet.
        QCOMPARE(t.id, id);
        QCOMPARE(t.labelSizeText(LabelTemplate::Unit::Inches), inches);
        QCOMPARE(t.labelSizeText(LabelTemplate::Unit::Millimetres), millimetres);
        QCOMPARE(t.detail(LabelTemplate::Unit::Millimetres),
                 millimetres + u" \u00B7 %1 per sheet"_s.arg(t.perSheet()));
    }

    // The detail line follows the locale: inches in the US, millimetres where A4 is sold.
    void detailInTheLocalesUnit()
    {
        const LabelTemplate t = LabelTemplate::named(u"7160"_s);
        QCOMPARE(LabelTemplate::localeUnit(), LabelTemplate::Unit::Inches); // en_US
        QCOMPARE(t.detail(), t.detail(LabelTemplate::Unit::Inches));
        // A default-constructed QLocale is a copy of the current default, kept here to be put back
        // at the end.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(LabelTemplate::localeUnit(), LabelTemplate::Unit::Millimetres);
        // The locale also sets the decimal sign, hence 38,1 with a comma.
        QCOMPARE(t.detail(), u"64 \u00D7 38,1 mm \u00B7 21 per sheet"_s);
        // The language is the same as in en_US but the unit is not, so the country decides.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        QCOMPARE(LabelTemplate::localeUnit(), LabelTemplate::Unit::Millimetres);
        // The default locale holds for the whole process, and later tests that expect inches
        // depend on it being put back.
        QLocale::setDefault(before);
    }
};

QTEST_GUILESS_MAIN(TestTemplateCatalogue)
#include "tst_templatecatalogue.moc"
