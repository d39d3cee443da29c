// SPDX-License-Identifier: MIT
// The families labels are set in: well-known families that are missing resolve to their
// installed equivalents (Nimbus and Liberation, from fonts-urw-base35 and fonts-liberation2),
// in the PDF and the Word file alike; the font list names each family once, plainly; and
// characters that no installed font has are found.
#include "labels/Fonts.h"

#include "contacts/ZipReader.h"
#include "labels/LabelDocx.h"
#include "labels/LabelLayout.h"
#include "labels/LabelPDF.h"
#include "labels/LabelTemplate.h"

#include <QFile>
#include <QFontInfo>
#include <QFontDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The fonts a PDF embeds, by their PostScript names without the subset tag.
QStringList pdfFonts(const QByteArray &pdf)
{
    // The folder and the PDF in it are deleted when this returns, so the tool's output has to be
    // read before then.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"sheet.pdf"_s);
    QFile file(path);
    // Failures here and below give an empty list. The caller compares with a list of one name, so
    // a failure can't pass for a match.
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    // Closing flushes what QFile still buffers; without it pdffonts could find a file cut short.
    file.close();
    QProcess process;
    process.start(u"pdffonts"_s, {path});
    // Also false when pdffonts isn't installed and couldn't start.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    QStringList names;
    const QStringList rows = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
    // The first two lines are the column headings and the dashes under them.
    for (const QString &row : rows.mid(2)) {
        // Takes the text up to the first space, then what follows the last plus sign:
        // "ABCDEF+NimbusSans-Regular" becomes "NimbusSans-Regular". A name without a tag stays
        // whole, and the empty piece after the final line break is dropped below.
        const QString name = row.section(u' ', 0, 0).section(u'+', -1);
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

// One part of a package, read with the program's own ZIP reader.
QString packagePart(const QByteArray &zip, const QString &name)
{
    // A package that can't be opened and a part that isn't in it both end as an empty string.
    const std::optional<ZipReader> reader = ZipReader::open(zip);
    const std::optional<QByteArray> part = reader ? reader->file(name) : std::nullopt;
    return part ? QString::fromUtf8(*part) : QString();
}

// Makes a document with one short label and returns the first font family named in its styles.
// With no match the result is empty, which equals none of the expected names.
QString docxFamily(const LabelStyle &style)
{
    const QString styles = packagePart(
        LabelDocx::make({{u"Ann Lee"_s}}, LabelTemplate::named(u"5160"_s), style, std::nullopt),
        u"word/styles.xml"_s);
    static const QRegularExpression ascii(u"<w:rFonts w:ascii=\"([^\"]*)\""_s);
    return ascii.match(styles).captured(1);
}

} // namespace

// Results depend on the fonts installed: besides Nimbus and Liberation, the rows count on DejaVu
// Sans and DejaVu Serif.
class TestFonts : public QObject
{
    Q_OBJECT

private slots:
    void resolvesToTheFamilyInUse_data();
    void resolvesToTheFamilyInUse();
    void missingHelveticaNeueIsSetInItsEquivalent_data();
    void missingHelveticaNeueIsSetInItsEquivalent();
    void listNamesEachFamilyOncePlainly();
    void plainFamily_data();
    void plainFamily();
    void undrawableCharacters_data();
    void undrawableCharacters();
};

// Covers an installed family, well-known names to be replaced, a name with a foundry in brackets,
// a full font name that includes the weight, and a name that nothing matches.
void TestFonts::resolvesToTheFamilyInUse_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("inUse");
    QTest::newRow("installed") << u"DejaVu Sans"_s << u"DejaVu Sans"_s;
    QTest::newRow("Helvetica Neue") << u"Helvetica Neue"_s << u"Nimbus Sans"_s;
    QTest::newRow("Helvetica") << u"Helvetica"_s << u"Nimbus Sans"_s;
    QTest::newRow("Arial") << u"Arial"_s << u"Liberation Sans"_s;
    QTest::newRow("letter case of a well-known name") << u"arial"_s << u"Liberation Sans"_s;
    QTest::newRow("Times") << u"Times"_s << u"Nimbus Roman"_s;
    QTest::newRow("Times New Roman") << u"Times New Roman"_s << u"Liberation Serif"_s;
    QTest::newRow("Courier") << u"Courier"_s << u"Nimbus Mono PS"_s;
    QTest::newRow("Courier New") << u"Courier New"_s << u"Liberation Mono"_s;
    QTest::newRow("a foundry's name") << u"Nimbus Sans [URW ]"_s << u"Nimbus Sans"_s;
    QTest::newRow("a full font name") << u"DejaVu Sans Bold"_s << u"DejaVu Sans"_s;
    // The system font differs between desktops, so the expected name is worked out at run time. It
    // may carry a foundry in brackets, which resolvedFamily() doesn't return, hence plainFamily().
    const QString system = QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
    QTest::newRow("unknown: the system font") << u"No Such Family 1234"_s << Fonts::plainFamily(system);
}

// Checks the name twice: as resolvedFamily() returns it, and as the font that Qt picks for a
// label. QFontInfo reports the font really matched rather than the one asked for, so a silent
// fallback would show.
void TestFonts::resolvesToTheFamilyInUse()
{
    QFETCH(QString, family);
    QFETCH(QString, inUse);
    QCOMPARE(Fonts::resolvedFamily(family), inUse);
    LabelStyle style;
    style.fontFamily = family;
    QCOMPARE(Fonts::plainFamily(QFontInfo(LabelLayout::font(style, 11, false)).family()), inUse);
}

// The PDF names a font by its PostScript name and the Word file by its family, so each row needs
// both: NimbusSans-Regular and Nimbus Sans are the same choice.
void TestFonts::missingHelveticaNeueIsSetInItsEquivalent_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("postScriptName");
    QTest::addColumn<QString>("docxName");
    QTest::newRow("the default, Helvetica Neue") << u"Helvetica Neue"_s << u"NimbusSans-Regular"_s
                                                 << u"Nimbus Sans"_s;
    QTest::newRow("Arial") << u"Arial"_s << u"LiberationSans"_s << u"Liberation Sans"_s;
    QTest::newRow("installed as it is") << u"DejaVu Serif"_s << u"DejaVuSerif"_s << u"DejaVu Serif"_s;
}

void TestFonts::missingHelveticaNeueIsSetInItsEquivalent()
{
    QFETCH(QString, family);
    QFETCH(QString, postScriptName);
    QFETCH(QString, docxName);
    // With this family installed it would be used as it is, and the first row's expectation would
    // be wrong.
    QVERIFY(!QFontDatabase::hasFamily(u"Helvetica Neue"_s)); // as on every Linux desktop
    LabelStyle style;
    style.fontFamily = family;
    const QByteArray pdf =
        LabelPDF::make({{u"Ann Lee"_s, u"1 Main St"_s}}, LabelTemplate::named(u"5160"_s), style,
                       std::nullopt, false);
    // Compares the whole list, so a second font embedded beside the right one fails too.
    QCOMPARE(pdfFonts(pdf), QStringList{postScriptName});
    QCOMPARE(docxFamily(style), docxName);
}

void TestFonts::listNamesEachFamilyOncePlainly()
{
    const QStringList &families = Fonts::families();
    QVERIFY(!families.isEmpty());
    // Debian installs Nimbus Sans three times (OpenType, Type 1 twice), which Qt lists as
    // "Nimbus Sans [UKWN]", "Nimbus Sans [URW ]", …
    QVERIFY(QFontDatabase::families().filter(u"Nimbus Sans ["_s).size() > 1);
    // The check above makes sure there are several raw entries to merge; with just one, this count
    // would prove nothing.
    QCOMPARE(families.count(u"Nimbus Sans"_s), 1);
    for (const QString &family : families) {
        QVERIFY2(!family.contains(u'['), qPrintable(family));
        QCOMPARE(families.count(family), 1);
    }
    // The other direction: cleaning up and merging must not lose a family that Qt lists.
    for (const QString &raw : QFontDatabase::families())
        QVERIFY2(families.contains(Fonts::plainFamily(raw)), qPrintable(raw));
}

void TestFonts::plainFamily_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("plain");
    QTest::newRow("plain already") << u"DejaVu Sans"_s << u"DejaVu Sans"_s;
    QTest::newRow("foundry") << u"Nimbus Sans [UKWN]"_s << u"Nimbus Sans"_s;
    QTest::newRow("foundry with a space") << u"Nimbus Sans [URW ]"_s << u"Nimbus Sans"_s;
    // Cutting the brackets here would leave an empty name, so the text stays as it is.
    QTest::newRow("brackets alone") << u"[odd]"_s << u"[odd]"_s;
}

void TestFonts::plainFamily()
{
    QFETCH(QString, family);
    QTEST(Fonts::plainFamily(family), "plain");
}

void TestFonts::undrawableCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("undrawable");
    QTest::newRow("English") << u"Ann Lee, 1 Main St"_s << false;
    QTest::newRow("accents") << u"Jürgen Ångström, Łódź"_s << false;
    QTest::newRow("Greek and Cyrillic") << u"Αθήνα, Москва"_s << false;
    // A no-break space, a zero-width joiner, a right-to-left mark and a tab leave no ink, so a
    // font without glyphs for them must not raise a warning.
    QTest::newRow("spaces and marks that draw nothing") << u"a\u00A0b\u200Dc\u200Fd\te"_s << false;
    QTest::newRow("an unassigned code point") << u"Ann \u0378"_s << true;
    // This character lies beyond U+FFFF and takes two QChars, so the text has to be examined by
    // code point.
    QTest::newRow("a private-use character") << u"Ann \U000F0000"_s << true;
    // Whether these characters can be drawn depends on the machine, so the row exists just where
    // Qt knows no Japanese family.
    const bool cjk = !QFontDatabase::families(QFontDatabase::Japanese).isEmpty();
    if (!cjk) // with fonts-noto-cjk installed, there is a font for them
        QTest::newRow("Japanese without a Japanese font") << u"山田 太郎"_s << true;
}

// The text under test comes second, after one that can be drawn, so a search that stopped at the
// first entry would fail the rows expecting true.
void TestFonts::undrawableCharacters()
{
    QFETCH(QString, text);
    QFETCH(bool, undrawable);
    LabelStyle style;
    const QFont font = LabelLayout::font(style, 11, false);
    QCOMPARE(Fonts::hasUndrawableCharacters({{u"Ann Lee"_s}, {text}}, font), undrawable);
}

// Fonts need a GUI application object, so the guiless main of the other label tests won't do here.
QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
