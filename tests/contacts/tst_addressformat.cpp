// SPDX-License-Identifier: MIT
#include "contacts/AddressFormat.h"

#include <QSet>
#include <QTest>

#include <thread>
#include <vector>

// Checks how a postal address is laid out for its region, how a written country name becomes a
// region code, and when an address counts as domestic. Two tests walk the built-in layout table
// and derive what they expect from each layout string, while the data-driven ones pin exact
// results. Functions ending in In receive the locale as an argument; systemLocale and
// homeRegionFromEnvironment use the plain entry points, which take it from the system. The slot
// order matters, because the thread test needs tables that nobody has used yet.
Q_DECLARE_METATYPE(PostalAddress)

using AddressFormat::RegionLayout;

namespace {

// Passed explicitly to the functions ending in In, so those results do not depend on the settings
// of the machine that runs the tests.
const QLocale english(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);

// Builds an address from its common fields. The street goes in as one element even when it
// contains line breaks, which the multi-line row of formattedAddress_data relies on. Sub-locality
// and county are not covered; tests that need them set them on the returned value.
PostalAddress address(const QString &street, const QString &city, const QString &state,
                      const QString &postalCode, const QString &country = {},
                      const QString &isoCountryCode = {})
{
    PostalAddress a;
    // An empty street leaves the list empty instead of holding one empty line.
    if (!street.isEmpty())
        a.streetLines = {street};
    a.city = city;
    a.state = state;
    a.postalCode = postalCode;
    a.country = country;
    a.isoCountryCode = isoCountryCode;
    return a;
}

// Every layout a row stands for: its own (or the defaults when it has none) and its
// Latin-script one.
QStringList layoutsOf(const RegionLayout &row, const QString &defaults)
{
    // An empty format means that the region has no layout of its own, so the defaults are tested
    // in its place. The result therefore holds one or two layouts and is never empty.
    QStringList layouts{row.format.isEmpty() ? defaults : row.format};
    if (!row.latinFormat.isEmpty())
        layouts.append(row.latinFormat);
    return layouts;
}

// The lines of a layout that are fixed text ("ÅLAND", "GUERNSEY").
QStringList fixedLines(const QString &layout)
{
    // Splits at the line breaks and keeps the pieces without any code. For example, "%A%nAX-%Z
    // %C%nÅLAND" gives only "ÅLAND", because the "AX-" piece also holds codes and counts as a line
    // of fields.
    QStringList lines;
    for (const QString &line : layout.split(QStringLiteral("%n"))) {
        if (!line.contains(u'%') && !line.isEmpty())
            lines.append(line);
    }
    return lines;
}

} // namespace

class TestAddressFormat : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slots in the order of their declaration. This one has to stay at the top,
    // or an earlier test would already have built the tables.
    void firstUseFromSeveralThreads();
    void builtInTable();
    void unknownCodes_data();
    void unknownCodes();
    void everyRegionKeepsEveryField();
    void everyRegionDropsSeparatorsOfEmptyFields();
    void homeRegion_data();
    void homeRegion();
    void isDomestic_data();
    void isDomestic();
    void regionCode_data();
    void regionCode();
    void formattedAddress_data();
    void formattedAddress();
    void systemLocale();
    void homeRegionFromEnvironment_data();
    void homeRegionFromEnvironment();
};

// The tables are built on first use, possibly by the loader's worker threads at once.
// This runs first, so the threads below really are the first users.
void TestAddressFormat::firstUseFromSeveralThreads()
{
    const PostalAddress berlin =
        address(QStringLiteral("Unter den Linden 1"), QStringLiteral("Berlin"), {},
                QStringLiteral("10117"), QStringLiteral("Deutschland"));
    // Sized before the threads start, so the elements never move, and each thread writes only its
    // own one. That is why no lock is needed.
    std::vector<QString> results(4);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < results.size(); ++i) {
        // The index is captured by value because the loop goes on changing it. The results and the
        // address can be captured by reference, as both outlive the joins below.
        threads.emplace_back([&results, &berlin, i] {
            // "Tyskland" is the Swedish name of Germany, while the address says "Deutschland".
            // Each thread thus needs a name in the user's language as well as a country's own
            // name, and no other test here uses Swedish.
            const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
            results[i] = AddressFormat::regionCodeIn(QStringLiteral("Tyskland"), swedish) + u'|'
                + AddressFormat::formattedAddressIn(berlin, QStringLiteral("US"), swedish);
        });
    }
    // The joins come before the first comparison: a failing QCOMPARE returns from the function,
    // and destroying a thread that is still joinable ends the whole process.
    for (std::thread &thread : threads)
        thread.join();
    for (const QString &result : results)
        QCOMPARE(result, QStringLiteral("DE|Unter den Linden 1\n10117 Berlin\nDeutschland"));
}

void TestAddressFormat::builtInTable()
{
    const QList<RegionLayout> &rows = AddressFormat::builtInLayouts();
    // The exact count makes lost or added rows visible, so it has to change together with the
    // table.
    QCOMPARE(rows.size(), 253);   // 252 regions and the defaults, read from the resource
    // The defaults must be the last row: the two tests that walk the table take them from
    // rows.last() without looking at the region.
    QCOMPARE(rows.last().region, QStringLiteral("ZZ"));
    QCOMPARE(rows.last().format, QStringLiteral("%N%n%O%n%A%n%C"));

    QSet<QString> regions;
    for (const RegionLayout &row : rows) {
        QVERIFY2(row.region.size() == 2 && row.region == row.region.toUpper(), qPrintable(row.region));
        // Tested before the insertion below, so a region that appears twice fails at its second
        // row.
        QVERIFY2(!regions.contains(row.region), qPrintable(row.region));
        regions.insert(row.region);
        // A code that the formatter does not know would otherwise go unnoticed in the table. An
        // empty layout has no codes and passes.
        QVERIFY2(AddressFormat::unknownCodes(row.format).isEmpty(), qPrintable(row.region));
        QVERIFY2(AddressFormat::unknownCodes(row.latinFormat).isEmpty(), qPrintable(row.region));
    }
    // Japan is pinned in full because it has two layouts with opposite orders: the native one
    // starts with the postal code, the Latin one ends with it.
    const auto japan = std::find_if(rows.cbegin(), rows.cend(),
                                    [](const RegionLayout &row) { return row.region == u"JP"; });
    QVERIFY(japan != rows.cend());
    QCOMPARE(japan->format, QStringLiteral("〒%Z%n%S%n%A%n%O%n%N"));
    QCOMPARE(japan->latinFormat, QStringLiteral("%N%n%O%n%A, %S%n%Z"));
    QCOMPARE(japan->languages, QStringList{QStringLiteral("ja")});
}

void TestAddressFormat::unknownCodes_data()
{
    // The single row serves two functions: table and rows belong to the parser, layout and unknown
    // to the check for codes.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QList<RegionLayout>>("rows");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("unknown");

    // The heading puts the languages before the region and adds a name column that is ignored, so
    // cells must be found by heading and not by position. "X", "", "XX" has three cells for five
    // columns: the missing layouts become empty, and the empty languages cell gives an empty list,
    // not a list with one empty string.
    QTest::newRow("columns found by heading, CR LF, blank line, short row")
        << QStringLiteral("name\tlanguages\tregion\tfmt\tlfmt\r\nGERMANY\tde\tDE\t%A%n%Z %C\t\r\n\n"
                          "X\t\tXX\r\n")
        << QList<RegionLayout>{{QStringLiteral("DE"), QStringLiteral("%A%n%Z %C"), {}, {QStringLiteral("de")}},
                               {QStringLiteral("XX"), {}, {}, {}}}
        << QStringLiteral("%A%n%R %C%Q%") << QStringList{QStringLiteral("%R"), QStringLiteral("%Q"), QStringLiteral("%")};
}

void TestAddressFormat::unknownCodes()
{
    QFETCH(QString, table);
    QFETCH(QList<RegionLayout>, rows);
    QFETCH(QString, layout);
    QFETCH(QStringList, unknown);
    QCOMPARE(AddressFormat::parseLayoutTable(table), rows);
    // In "%A%n%R %C%Q%" the codes %A, %n and %C are known. The others are reported in the order
    // they appear, and the lone percent sign at the end counts as an unknown code too.
    QCOMPARE(AddressFormat::unknownCodes(layout), unknown);
}

// A full address keeps, in every layout of the table, each field the layout has a place
// for, plus the street, sub-locality, city and postal code even where it has none.
void TestAddressFormat::everyRegionKeepsEveryField()
{
    // No value is part of another one, so finding a text in the result proves that this very field
    // was printed.
    PostalAddress full;
    full.streetLines = {QStringLiteral("Street line 1"), QStringLiteral("Street line 2")};
    full.subLocality = QStringLiteral("Sublocality");
    full.city = QStringLiteral("Cityname");
    full.state = QStringLiteral("Statename");
    full.subAdministrativeArea = QStringLiteral("Countyname");
    full.postalCode = QStringLiteral("99999");

    const QList<RegionLayout> &rows = AddressFormat::builtInLayouts();
    const QString defaults = rows.last().format;
    for (const RegionLayout &row : rows) {
        for (const QString &layout : layoutsOf(row, defaults)) {
            const QStringList lines = AddressFormat::layoutLines(full, layout);
            const QString text = lines.join(u'\n');
            const QString where = row.region + u' ' + layout + u'\n' + text;
            // Both street lines must stay together and in order, wherever the layout puts the
            // street.
            QVERIFY2(text.contains(u"Street line 1\nStreet line 2"), qPrintable(where));
            QVERIFY2(text.contains(u"Sublocality"), qPrintable(where));
            QVERIFY2(text.contains(u"Cityname"), qPrintable(where));
            QVERIFY2(text.contains(u"99999"), qPrintable(where));
            // The state is the one field that may be lost. It must appear exactly when the layout
            // has %S, so printing it without a place is an error as well.
            QCOMPARE(text.contains(u"Statename"), layout.contains(u"%S"));
            // The county only stands in for an empty state. The state is filled here, so the
            // county must not appear even where the layout has %S.
            QVERIFY2(!text.contains(u"Countyname"), qPrintable(where));
            // An empty QString equals a null one, so this finds any blank line.
            QVERIFY2(!lines.contains(QString()), qPrintable(where));
        }

        // Through the public entry: found by its code, the Latin layout for a Latin address,
        // the country line last.
        PostalAddress abroad = full;
        // The lower-case code also checks that case does not matter. "Farawayland" names no
        // region, so the layout can only have been found through the code.
        abroad.isoCountryCode = row.region.toLower();
        abroad.country = QStringLiteral("Farawayland");
        // The same choice the formatter has to make for Latin text: the Latin layout if there is
        // one, else the region's own, else the defaults.
        const QString latinLayout = row.latinFormat.isEmpty()
            ? (row.format.isEmpty() ? defaults : row.format) : row.latinFormat;
        // The expected text comes from layoutLines, whose output was checked above, so this
        // comparison is about choosing the layout and adding the country. The home region "XA"
        // must not be a region of the table, or that row would count as domestic and lose its
        // country line.
        QCOMPARE(AddressFormat::formattedAddressIn(abroad, QStringLiteral("XA"), english),
                 (AddressFormat::layoutLines(abroad, latinLayout) << QStringLiteral("Farawayland")).join(u'\n'));
    }
}

// An address with a single field gives that field alone (with the fixed text the layout
// puts next to it, such as "AX-" or "〒"), and lines of fixed text: no separator is left
// hanging, no line is empty.
void TestAddressFormat::everyRegionDropsSeparatorsOfEmptyFields()
{
    const QList<RegionLayout> &rows = AddressFormat::builtInLayouts();
    const QString defaults = rows.last().format;
    for (const RegionLayout &row : rows) {
        for (const QString &layout : layoutsOf(row, defaults)) {
            const QStringList fixed = fixedLines(layout);
            // Each address fills one field only, so whatever else shows up in a line comes from
            // the layout.
            const QList<PostalAddress> singles = {
                address(QStringLiteral("Street"), {}, {}, {}),
                address({}, QStringLiteral("Cityname"), {}, {}),
                address({}, {}, QStringLiteral("Statename"), {}),
                address({}, {}, {}, QStringLiteral("99999")),
            };
            for (const PostalAddress &single : singles) {
                // The other fields are empty, so joining them all gives the one value that was
                // set.
                const QString value = single.streetLines.join(QString()) + single.city + single.state + single.postalCode;
                const QStringList lines = AddressFormat::layoutLines(single, layout);
                const QString where = row.region + u' ' + layout + u'\n' + lines.join(u'\n');
                // A state without %S is printed nowhere, and then the fixed lines are dropped too:
                // the result has 0 lines. The other three fields are printed in any layout. With
                // "ÅLAND" as the single fixed line, a city alone gives 1 + 1 = 2 lines.
                const bool placed = single.state.isEmpty() || layout.contains(u"%S");
                QCOMPARE(lines.size(), placed ? fixed.size() + 1 : 0);
                for (const QString &line : lines) {
                    if (fixed.contains(line))
                        continue;
                    QVERIFY2(line.contains(value), qPrintable(where));
                    // only a prefix of fixed text may stand before the value, nothing after it
                    QVERIFY2(line.endsWith(value), qPrintable(where));
                    // What stands before the value has to occur in the layout directly before a
                    // code. "AX-99999" leaves "AX-", which is accepted because the layout contains
                    // "AX-%".
                    const QString prefix = line.chopped(value.size());
                    QVERIFY2(prefix.isEmpty() || layout.contains(prefix + u'%'), qPrintable(where));
                    // The test above is not enough for commas. In "%A, %S" the text ", " also
                    // stands directly before a code, so a left-over ", Statename" would pass
                    // without this line.
                    QVERIFY2(!prefix.contains(u','), qPrintable(where));
                }
            }
        }
    }
}

void TestAddressFormat::homeRegion_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("region");

    QTest::newRow("en_US") << english << QStringLiteral("US");
    QTest::newRow("de_DE") << german << QStringLiteral("DE");
    // The region comes from the territory and not from the language: French in Canada gives CA,
    // not FR.
    QTest::newRow("fr_CA") << QLocale(QStringLiteral("fr_CA")) << QStringLiteral("CA");
    QTest::newRow("en_GB") << QLocale(QStringLiteral("en_GB")) << QStringLiteral("GB");
    // The C locale names no territory, and US is the fallback.
    QTest::newRow("C locale has no region") << QLocale::c() << QStringLiteral("US");
}

void TestAddressFormat::homeRegion()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, region);
    QCOMPARE(AddressFormat::homeRegionIn(locale), region);
}

void TestAddressFormat::isDomestic_data()
{
    QTest::addColumn<PostalAddress>("address");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("domestic");

    // Fills only the two country fields, since the rows below differ in nothing else of the
    // address.
    auto named = [](const QString &country, const QString &code = {}) {
        return address({}, {}, {}, {}, country, code);
    };
    const QString us = QStringLiteral("US");
    const QString de = QStringLiteral("DE");

    QTest::newRow("ISO code in lower case") << named({}, QStringLiteral("us")) << us << english << true;
    // Name and code disagree on purpose. The code says Canada, so the address is foreign although
    // the name alone would make it domestic.
    QTest::newRow("ISO code wins over the name") << named(QStringLiteral("United States"), QStringLiteral("CA")) << us << english << false;
    QTest::newRow("ISO code with spaces") << named({}, QStringLiteral(" De ")) << de << english << true;
    QTest::newRow("US alias with spaces around") << named(QStringLiteral("  U.S.A. ")) << us << english << true;
    QTest::newRow("United States of America") << named(QStringLiteral("United States of America")) << us << english << true;
    QTest::newRow("English name any case") << named(QStringLiteral("UNITED STATES")) << us << english << true;
    // Names have to match a known name or alias as a whole. "America" is neither, so it stays
    // unknown, and an unknown country is foreign.
    QTest::newRow("America is no alias") << named(QStringLiteral("America")) << us << english << false;
    // An address that names no country is taken to be at home. The next row shows that white space
    // counts as no country.
    QTest::newRow("no country") << named({}) << us << english << true;
    QTest::newRow("spaces only") << named(QStringLiteral("   ")) << us << english << true;
    QTest::newRow("DE home, English name") << named(QStringLiteral("Germany")) << de << english << true;
    QTest::newRow("DE home, German user, German name") << named(QStringLiteral("deutschland")) << de << german << true;
    QTest::newRow("DE home, German user, English name") << named(QStringLiteral("Germany")) << de << german << true;
    // A country's own name is understood whatever the user's language is; here an English user
    // reads a German name.
    QTest::newRow("DE home, English user, German name") << named(QStringLiteral("Deutschland")) << de << english << true;
    QTest::newRow("DE home, English user, code as the name") << named(QStringLiteral("de")) << de << english << true;
    QTest::newRow("AT home, Austria's own name") << named(QStringLiteral("\u00D6sterreich")) << QStringLiteral("AT") << english << true;
    QTest::newRow("US home, Austria's own name") << named(QStringLiteral("\u00D6sterreich")) << us << english << false;
    QTest::newRow("GB home, England") << named(QStringLiteral("England")) << QStringLiteral("GB") << english << true;
    // "usa" still means the United States for a German user, which is foreign for a home in
    // Germany.
    QTest::newRow("US aliases only for a US home") << named(QStringLiteral("usa")) << de << german << false;
    // The n is followed by the combining tilde U+0303. It has to match the single character ñ of
    // the locale data, so names cannot be compared by their raw characters.
    QTest::newRow("decomposed accent")
        << named(QStringLiteral("Espan\u0303a")) << QStringLiteral("ES") << QLocale(QStringLiteral("es_ES")) << true;
    QTest::newRow("foreign name") << named(QStringLiteral("France")) << us << english << false;
}

void TestAddressFormat::isDomestic()
{
    // This local hides the helper function of the same name, so address(...) cannot be called in
    // this body.
    QFETCH(PostalAddress, address);
    QFETCH(QString, home);
    QFETCH(QLocale, locale);
    QFETCH(bool, domestic);
    QCOMPARE(AddressFormat::isDomesticIn(address, home, locale), domestic);
}

void TestAddressFormat::regionCode_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("code");

    QTest::newRow("USA") << QStringLiteral("USA") << english << QStringLiteral("US");
    QTest::newRow("u.k.") << QStringLiteral("u.k.") << english << QStringLiteral("GB");
    QTest::newRow("Wales") << QStringLiteral("Wales") << english << QStringLiteral("GB");
    // Two letters are read as a region code in either case, but only if that region exists: "fr"
    // gives FR, while "qq" further down gives nothing.
    QTest::newRow("code fr") << QStringLiteral("fr") << english << QStringLiteral("FR");
    QTest::newRow("France") << QStringLiteral("France") << english << QStringLiteral("FR");
    QTest::newRow("germany with spaces") << QStringLiteral("  germany ") << english << QStringLiteral("DE");
    QTest::newRow("United States by its English name") << QStringLiteral("United States") << english << QStringLiteral("US");
    // An unknown name gives an empty string and not a guess or the home region. Callers can tell
    // it from a match by that.
    QTest::newRow("Atlantis") << QStringLiteral("Atlantis") << english << QString();
    QTest::newRow("empty") << QString() << english << QString();
    QTest::newRow("spaces only") << QStringLiteral(" \t ") << english << QString();
    QTest::newRow("unknown two letters") << QStringLiteral("qq") << english << QString();
    // Three-letter codes are not looked up. "USA" above works because it is an alias.
    QTest::newRow("three-letter code is no name") << QStringLiteral("DEU") << english << QString();
    QTest::newRow("own name, English user") << QStringLiteral("Deutschland") << english << QStringLiteral("DE");
    QTest::newRow("Österreich") << QStringLiteral("\u00D6sterreich") << english << QStringLiteral("AT");
    // Switzerland is found by its German, French and Italian names, so one language for each
    // country would not be enough. Belgium below is the same case with Dutch and French.
    QTest::newRow("Schweiz") << QStringLiteral("Schweiz") << english << QStringLiteral("CH");
    QTest::newRow("Suisse") << QStringLiteral("Suisse") << english << QStringLiteral("CH");
    QTest::newRow("Svizzera") << QStringLiteral("Svizzera") << english << QStringLiteral("CH");
    QTest::newRow("Danmark") << QStringLiteral("Danmark") << english << QStringLiteral("DK");
    QTest::newRow("België") << QStringLiteral("Belgi\u00EB") << english << QStringLiteral("BE");
    QTest::newRow("Belgique") << QStringLiteral("Belgique") << english << QStringLiteral("BE");
    QTest::newRow("España") << QStringLiteral("Espa\u00F1a") << english << QStringLiteral("ES");
    QTest::newRow("Nederland") << QStringLiteral("Nederland") << english << QStringLiteral("NL");
    QTest::newRow("Sverige") << QStringLiteral("Sverige") << english << QStringLiteral("SE");
    QTest::newRow("own name, German user") << QStringLiteral("Deutschland") << german << QStringLiteral("DE");
    // This German name is found because the user is German. The last row of
    // homeRegionFromEnvironment_data shows the same name failing for an English user.
    QTest::newRow("user language name") << QStringLiteral("Vereinigte Staaten") << german << QStringLiteral("US");
    QTest::newRow("English names for every user") << QStringLiteral("japan") << german << QStringLiteral("JP");
    // Here the circumflex is a separate character, U+0302, and the apostrophe is the typographic
    // one.
    QTest::newRow("decomposed accent")
        << QStringLiteral("Co\u0302te d’Ivoire") << english << QStringLiteral("CI");
}

void TestAddressFormat::regionCode()
{
    QFETCH(QString, name);
    QFETCH(QLocale, locale);
    QFETCH(QString, code);
    QCOMPARE(AddressFormat::regionCodeIn(name, locale), code);
}

void TestAddressFormat::formattedAddress_data()
{
    QTest::addColumn<PostalAddress>("address");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("expected");

    const QString us = QStringLiteral("US");

    const PostalAddress cupertino = address(QStringLiteral("1 Infinite Loop"), QStringLiteral("Cupertino"),
                                            QStringLiteral("CA"), QStringLiteral("95014"), QStringLiteral("USA"));
    QTest::newRow("US domestic: no country line") << cupertino << us << QStringLiteral("1 Infinite Loop\nCupertino, CA 95014");
    // The country line repeats what the address says. "USA" is neither expanded to the full name
    // nor replaced by the code.
    QTest::newRow("US seen from Germany: country as written")
        << cupertino << QStringLiteral("DE") << QStringLiteral("1 Infinite Loop\nCupertino, CA 95014\nUSA");
    // The layout writes city, comma, state and postal code. Without a state the comma goes too,
    // and one space is left between the city and the code.
    QTest::newRow("US without state")
        << address(QStringLiteral("1 Main St"), QStringLiteral("Springfield"), {}, QStringLiteral("62701"))
        << us << QStringLiteral("1 Main St\nSpringfield 62701");
    QTest::newRow("US without city")
        << address(QStringLiteral("1 Main St"), {}, QStringLiteral("IL"), QStringLiteral("62701")) << us
        << QStringLiteral("1 Main St\nIL 62701");
    // The space that would separate the postal code must not stay behind at the end of the line.
    QTest::newRow("US without postal code")
        << address(QStringLiteral("1 Main St"), QStringLiteral("Springfield"), QStringLiteral("IL"), {}) << us
        << QStringLiteral("1 Main St\nSpringfield, IL");
    // The county takes over the state's place together with its separators, so the comma after the
    // city is back.
    PostalAddress county = address(QStringLiteral("1 Main St"), QStringLiteral("Chicago"), {}, QStringLiteral("60601"));
    county.subAdministrativeArea = QStringLiteral("Cook County");
    QTest::newRow("county stands in for an empty state") << county << us << QStringLiteral("1 Main St\nChicago, Cook County 60601");
    PostalAddress neighbourhood = cupertino;
    neighbourhood.subLocality = QStringLiteral("Rancho Rinconada");
    QTest::newRow("sub-locality on its own line after the street")
        << neighbourhood << us << QStringLiteral("1 Infinite Loop\nRancho Rinconada\nCupertino, CA 95014");

    // City and state are both "Berlin", but the name appears once: the German layout has no place
    // for a state.
    const PostalAddress berlin = address(QStringLiteral("Unter den Linden 1"), QStringLiteral("Berlin"),
                                         QStringLiteral("Berlin"), QStringLiteral("10117"),
                                         QStringLiteral("Germany"), QStringLiteral("DE"));
    QTest::newRow("DE: postal code first, no state")
        << berlin << us << QStringLiteral("Unter den Linden 1\n10117 Berlin\nGermany");
    QTest::newRow("DE at home") << berlin << QStringLiteral("DE") << QStringLiteral("Unter den Linden 1\n10117 Berlin");
    // Without the ISO code the layout can only be found through the name, which the user's English
    // locale does not supply.
    PostalAddress deutschland = berlin;
    deutschland.isoCountryCode.clear();
    deutschland.country = QStringLiteral("Deutschland");
    QTest::newRow("DE found by its own name")
        << deutschland << us << QStringLiteral("Unter den Linden 1\n10117 Berlin\nDeutschland");

    // The Japanese text selects the native layout "〒%Z%n%S%n%A%n%O%n%N". It has no place for a
    // city, so the city is put on a line of its own after the street.
    const PostalAddress tokyo = address(QStringLiteral("千代田1-1"), QStringLiteral("千代田区"), QStringLiteral("東京都"),
                                        QStringLiteral("100-0001"), QStringLiteral("日本"));
    QTest::newRow("JP: Japanese order, city after the street")
        << tokyo << us << QStringLiteral("〒100-0001\n東京都\n千代田1-1\n千代田区\n日本");
    // With the country cleared, the home region JP supplies the layout. The sign 〒 belongs to the
    // postal code and disappears with it.
    PostalAddress tokyoNoCode = tokyo;
    tokyoNoCode.postalCode.clear();
    tokyoNoCode.country.clear();
    QTest::newRow("JP: no 〒 without a postal code") << tokyoNoCode << QStringLiteral("JP") << QStringLiteral("東京都\n千代田1-1\n千代田区");
    // Latin text selects "%N%n%O%n%A, %S%n%Z". The city is inserted after the street, and the rest
    // of that line, ", %S", now follows the city: "Chiyoda-ku, Tokyo".
    QTest::newRow("JP in Latin script")
        << address(QStringLiteral("1-1 Chiyoda"), QStringLiteral("Chiyoda-ku"), QStringLiteral("Tokyo"),
                   QStringLiteral("100-0001"), QStringLiteral("Japan"), QStringLiteral("JP"))
        << us << QStringLiteral("1-1 Chiyoda\nChiyoda-ku, Tokyo\n100-0001\nJapan");
    // Without a city nothing is inserted, so the state follows the street directly: "1-1 Chiyoda,
    // Tokyo".
    QTest::newRow("JP in Latin script without city")
        << address(QStringLiteral("1-1 Chiyoda"), {}, QStringLiteral("Tokyo"), QStringLiteral("100-0001"), {}, QStringLiteral("JP"))
        << QStringLiteral("JP") << QStringLiteral("1-1 Chiyoda, Tokyo\n100-0001");

    // "England" leads to the layout of GB but is printed as written. "Greater London" is dropped,
    // since that layout has no place for a state.
    QTest::newRow("GB by an alias")
        << address(QStringLiteral("10 Downing Street"), QStringLiteral("London"), QStringLiteral("Greater London"),
                   QStringLiteral("SW1A 2AA"), QStringLiteral("England"))
        << us << QStringLiteral("10 Downing Street\nLondon\nSW1A 2AA\nEngland");
    QTest::newRow("FR")
        << address(QStringLiteral("55 Rue du Faubourg Saint-Honoré"), QStringLiteral("Paris"), {},
                   QStringLiteral("75008"), QStringLiteral("France"))
        << us << QStringLiteral("55 Rue du Faubourg Saint-Honoré\n75008 Paris\nFrance");
    // City and state are separated by a space alone, so the comma of the US rows must come from
    // the US layout and not from the code.
    QTest::newRow("CA")
        << address(QStringLiteral("24 Sussex Drive"), QStringLiteral("Ottawa"), QStringLiteral("ON"),
                   QStringLiteral("K1M 1M4"), QStringLiteral("Canada"), QStringLiteral("CA"))
        << us << QStringLiteral("24 Sussex Drive\nOttawa ON K1M 1M4\nCanada");

    PostalAddress saoPaulo = address(QStringLiteral("Av. Paulista, 1578"), QStringLiteral("São Paulo"), QStringLiteral("SP"),
                                     QStringLiteral("01310-200"), QStringLiteral("Brasil"), QStringLiteral("BR"));
    saoPaulo.subLocality = QStringLiteral("Bela Vista");
    QTest::newRow("BR: city-state")
        << saoPaulo << us << QStringLiteral("Av. Paulista, 1578\nBela Vista\nSão Paulo-SP\n01310-200\nBrasil");
    // The dash joins city and state, so it may appear only when both are there. This row takes
    // away the state, the next one the city.
    PostalAddress noState = saoPaulo;
    noState.state.clear();
    QTest::newRow("BR without state: no dangling dash")
        << noState << us << QStringLiteral("Av. Paulista, 1578\nBela Vista\nSão Paulo\n01310-200\nBrasil");
    PostalAddress noCity = saoPaulo;
    noCity.city.clear();
    QTest::newRow("BR without city: no leading dash")
        << noCity << us << QStringLiteral("Av. Paulista, 1578\nBela Vista\nSP\n01310-200\nBrasil");

    // The defaults "%N%n%O%n%A%n%C" have no place for a postal code. It is kept all the same and
    // goes after the city on the same line: "Kampala 256".
    QTest::newRow("region without a layout: defaults, postal code after the city")
        << address(QStringLiteral("Plot 12"), QStringLiteral("Kampala"), {}, QStringLiteral("256"), QStringLiteral("Uganda"), QStringLiteral("UG"))
        << us << QStringLiteral("Plot 12\nKampala 256\nUganda");
    // A code that is not in the table leads to the defaults and not to the home layout. They have
    // no %S, so "North" is lost.
    QTest::newRow("code outside the table: defaults")
        << address(QStringLiteral("Harbour Road 1"), QStringLiteral("Port Town"), QStringLiteral("North"), QStringLiteral("12345"),
                   QStringLiteral("Freedonia"), QStringLiteral("QQ"))
        << us << QStringLiteral("Harbour Road 1\nPort Town 12345\nFreedonia");
    // Without a code and with an unknown name the home layout is used instead, which keeps the
    // state. The "AT" here is a state and must not be read as Austria.
    QTest::newRow("unknown country name: home layout")
        << address(QStringLiteral("1 Coral Way"), QStringLiteral("Poseidonis"), QStringLiteral("AT"), QStringLiteral("00001"),
                   QStringLiteral("Atlantis"))
        << us << QStringLiteral("1 Coral Way\nPoseidonis, AT 00001\nAtlantis");
    // The German home layout drops "NRW". There is no country line, as no country was given.
    QTest::newRow("no country at all: home layout")
        << address(QStringLiteral("Hauptstraße 5"), QStringLiteral("Bonn"), QStringLiteral("NRW"), QStringLiteral("53111"))
        << QStringLiteral("DE") << QStringLiteral("Hauptstraße 5\n53111 Bonn");

    // The whole street arrives as one string. It is cut at the line breaks, each part is trimmed
    // and empty parts are left out, so six pieces become three lines.
    QTest::newRow("multi-line street, blank and CR LF lines dropped")
        << address(QStringLiteral("c/o Mary Smith\r\n\r\n  Apt 4B \n 1 Main St\n"), QStringLiteral("Springfield"),
                   QStringLiteral("IL"), QStringLiteral("62701"))
        << us << QStringLiteral("c/o Mary Smith\nApt 4B\n1 Main St\nSpringfield, IL 62701");
    QTest::newRow("country over lines, blank line dropped")
        << address(QStringLiteral("1 Coral Way"), QStringLiteral("Poseidonis"), QStringLiteral("AT"), QStringLiteral("00001"),
                   QStringLiteral("Lost\n\n City of Atlantis "))
        << us << QStringLiteral("1 Coral Way\nPoseidonis, AT 00001\nLost\nCity of Atlantis");
    // Fields of white space must behave like missing ones, down to the separators: neither a comma
    // nor a blank line remains around the postal code.
    QTest::newRow("white space only fields are empty")
        << address(QStringLiteral(" \n "), QStringLiteral("  "), QStringLiteral("\t"), QStringLiteral("62701"), QStringLiteral(" "))
        << us << QStringLiteral("62701");
    QTest::newRow("nothing at all") << PostalAddress{} << us << QString();
    QTest::newRow("only a foreign country") << address({}, {}, {}, {}, QStringLiteral("France")) << us << QStringLiteral("France");
    // The country is the home country, so its line is left out and nothing remains to print.
    QTest::newRow("only the home country") << address({}, {}, {}, {}, QStringLiteral("USA")) << us << QString();
    // The layout of AX ends in the fixed line "ÅLAND". It is not printed here because no field of
    // the address itself is filled, so only the country as written remains.
    QTest::newRow("fixed lines need an address") << address({}, {}, {}, {}, QStringLiteral("Åland"), QStringLiteral("AX"))
                                                << us << QStringLiteral("Åland");
    // Code and name disagree again: AX chooses the layout, while the last line is still "Finland".
    QTest::newRow("AX prefix and fixed line")
        << address(QStringLiteral("Torggatan 2"), QStringLiteral("Mariehamn"), {}, QStringLiteral("22100"), QStringLiteral("Finland"), QStringLiteral("AX"))
        << us << QStringLiteral("Torggatan 2\nAX-22100 Mariehamn\nÅLAND\nFinland");
    // The fixed text "SINGAPORE" in front of the postal code already names the city. The match
    // ignores case, so "Singapore" is not added a second time; the last line is the country.
    QTest::newRow("SG: a city the layout already prints is not repeated")
        << address(QStringLiteral("1 Raffles Place"), QStringLiteral("Singapore"), {}, QStringLiteral("048616"), QStringLiteral("Singapore"))
        << us << QStringLiteral("1 Raffles Place\nSINGAPORE 048616\nSingapore");
    // Without a postal code the fixed text in front of it disappears as well. The city is then no
    // longer on the page and has to be printed after all.
    QTest::newRow("SG at home without a postal code: the city is printed")
        << address(QStringLiteral("1 Raffles Place"), QStringLiteral("Singapore"), {}, {}, {})
        << QStringLiteral("SG") << QStringLiteral("1 Raffles Place\nSingapore");
    QTest::newRow("letter case kept")
        << address(QStringLiteral("10 rue de rivoli"), QStringLiteral("paris"), {}, QStringLiteral("75001"), QStringLiteral("FRANCE"))
        << us << QStringLiteral("10 rue de rivoli\n75001 paris\nFRANCE");
}

void TestAddressFormat::formattedAddress()
{
    QFETCH(PostalAddress, address);
    QFETCH(QString, home);
    QFETCH(QString, expected);
    // The user's locale is English in each row, so names such as "Deutschland", "日本" and "Brasil"
    // have to be found as the countries' own names.
    QCOMPARE(AddressFormat::formattedAddressIn(address, home, english), expected);
}

// The plain entry points read the system locale, pinned to en_US by the test set-up.
void TestAddressFormat::systemLocale()
{
    QCOMPARE(AddressFormat::homeRegion(), QStringLiteral("US"));
    QCOMPARE(AddressFormat::regionCode(QStringLiteral("Japan")), QStringLiteral("JP"));
    // One foreign address is enough here. The rules themselves are covered by the tests above, and
    // these calls show that the plain functions pass the system locale on.
    const PostalAddress paris = address(QStringLiteral("1 Rue X"), QStringLiteral("Paris"), {}, QStringLiteral("75001"),
                                        QStringLiteral("France"));
    QVERIFY(!AddressFormat::isDomestic(paris, QStringLiteral("US")));
    QCOMPARE(AddressFormat::formattedAddress(paris, QStringLiteral("US")), QStringLiteral("1 Rue X\n75001 Paris\nFrance"));
}


void TestAddressFormat::homeRegionFromEnvironment_data()
{
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<QByteArray>("lcAddress");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("country");   // a country name to read in that environment
    QTest::addColumn<QString>("code");      // what it reads as
    QTest::addColumn<bool>("domestic");

    // An empty value stands for a variable that is not set at all; see the set lambda in the test.
    const QByteArray none;
    const QByteArray englishMessages("en_US");
    QTest::newRow("LANG") << none << none << QByteArray("de_DE.UTF-8") << englishMessages << "DE"
                          << "Germany" << "DE" << true;
    // LC_ADDRESS supplies both the territory and the language: the home is CA, and the French name
    // "Allemagne" is understood.
    QTest::newRow("LC_ADDRESS before LANG")
        << none << QByteArray("fr_CA.UTF-8") << QByteArray("de_DE.UTF-8") << englishMessages << "CA"
        << "Allemagne" << "DE" << false;
    QTest::newRow("LC_ALL before all") << QByteArray("ja_JP.UTF-8") << QByteArray("fr_CA.UTF-8")
                                       << QByteArray("de_DE.UTF-8") << englishMessages << "JP"
                                       << "\u65E5\u672C" << "JP" << true;
    // The modifier after "@" must not keep the territory AT from being read.
    QTest::newRow("modifier") << QByteArray("de_AT@euro") << none << none << englishMessages << "AT"
                              << "\u00D6sterreich" << "AT" << true;
    // LC_ALL wins even though it names no territory. LANG is not asked as a second choice, so the
    // home falls back to US and German names are not understood: the code is empty and the address
    // is foreign.
    QTest::newRow("C locale has no region")
        << QByteArray("C.UTF-8") << none << QByteArray("de_DE.UTF-8") << englishMessages << "US"
        << "Vereinigte Staaten" << "" << false;
    // Messages in English, addresses in German: the user lives in Germany.
    QTest::newRow("LANG German, LANGUAGE English")
        << none << none << QByteArray("de_DE.UTF-8") << QByteArray("en_US:en") << "DE"
        << "Deutschland" << "DE" << true;
    // The language of the address locale counts even where it is not the usual one of the
    // territory: "Estados Unidos" is read as the home country US.
    QTest::newRow("LANG Spanish (US), LANGUAGE English: Spanish names")
        << none << none << QByteArray("es_US.UTF-8") << QByteArray("en_US:en") << "US"
        << "Estados Unidos" << "US" << true;
    QTest::newRow("LC_ADDRESS German, LANG English: German names")
        << none << QByteArray("de_DE.UTF-8") << QByteArray("en_US.UTF-8") << englishMessages << "DE"
        << "Vereinigte Staaten" << "US" << false;
    // The counterpart of the rows before: German appears only in LANGUAGE, so the German name is
    // not understood and the country remains unknown.
    QTest::newRow("LANGUAGE German names nothing")
        << none << none << QByteArray("en_US.UTF-8") << QByteArray("de_DE:de") << "US"
        << "Vereinigte Staaten" << "" << false;
}

// The address locale (LC_ALL, else LC_ADDRESS, else LANG) decides where the user lives and
// whose names of countries count; the message language (LANGUAGE) decides neither.
void TestAddressFormat::homeRegionFromEnvironment()
{
    QFETCH(QByteArray, lcAll);
    QFETCH(QByteArray, lcAddress);
    QFETCH(QByteArray, lang);
    QFETCH(QByteArray, language);
    QFETCH(QString, country);

    // Names and values belong together by position, so both lists need the same order.
    const QList<QByteArray> names = {"LC_ALL", "LC_ADDRESS", "LANG", "LANGUAGE"};
    const QList<QByteArray> values = {lcAll, lcAddress, lang, language};
    QList<QByteArray> saved;
    // A variable that is not set is saved as an empty array, which makes the set lambda below
    // remove it again when the old state is restored.
    for (const QByteArray &name : names)
        saved.append(qgetenv(name.constData()));
    const auto set = [](const QByteArray &name, const QByteArray &value) {
        if (value.isEmpty())
            qunsetenv(name.constData());
        else
            qputenv(name.constData(), value);
    };
    for (qsizetype i = 0; i < names.size(); ++i)
        set(names.at(i), values.at(i));
    // Earlier tests and rows have already called these functions in another environment. The
    // results must follow the values set just above and not an answer remembered from then.
    const QString region = AddressFormat::homeRegion();
    const QString code = AddressFormat::regionCode(country);
    const PostalAddress letter = address(QStringLiteral("Street 1"), QStringLiteral("Town"), {},
                                         QStringLiteral("12345"), country);
    const bool domestic = AddressFormat::isDomestic(letter, region);
    const QString formatted = AddressFormat::formattedAddress(letter, region);
    // Restored before the first check, because a failing check returns from the function at once
    // and would leave the changed variables to the rows that follow. The results are therefore
    // gathered first.
    for (qsizetype i = 0; i < names.size(); ++i)
        set(names.at(i), saved.at(i));

    // QTEST compares with the column of the given name in the current row, so region, code and
    // domestic need no QFETCH.
    QTEST(region, "region");
    QTEST(code, "code");
    QTEST(domestic, "domestic");
    // The country has to be the last line exactly when the address is foreign. "Allemagne" with
    // home CA must end the text, "Germany" with home DE must not.
    QCOMPARE(formatted.endsWith(u'\n' + country), !domestic);
}

// Starts the tests with a QCoreApplication only, so they need no display.
QTEST_GUILESS_MAIN(TestAddressFormat)
#include "tst_addressformat.moc"
