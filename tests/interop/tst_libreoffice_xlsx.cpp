// SPDX-License-Identifier: MIT
// Workbooks between the program and LibreOffice Calc, both ways: what XLSXWriter writes
// opens in Calc with every cell as text, and what Calc saves reads back through XLSXReader.
#include "contacts/CSVReader.h"
#include "contacts/XLSXReader.h"
#include "export/XLSXWriter.h"
#include "LibreOffice.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using TestFiles::writeFile;
using TestFiles::readFile;

using namespace Qt::StringLiterals;

namespace {

// Calc's CSV filter with comma, double quote and UTF-8 (76).
const QString csvFilter = u"Text - txt - csv (StarCalc):44,34,76"_s;

// A hung soffice must not hang the test run.
constexpr int launchTimeoutMs = 120'000;

QString quoted(const QString &field)
{
    return u"\""_s + QString(field).replace(u"\""_s, u"\"\""_s) + u"\""_s;
}

} // namespace

class TestLibreOfficeXLSX : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void calcOpensOurWorkbook();
    void calcWorkbookReadsBack();

private:
    QString m_soffice;
    QTemporaryDir m_dir;
};

void TestLibreOfficeXLSX::initTestCase()
{
    m_soffice = LibreOffice::findSoffice();
    QVERIFY2(!m_soffice.isEmpty(),
             "soffice not found: LibreOffice (libreoffice-calc-nogui) is needed by this test");
    QVERIFY(m_dir.isValid());
}

// Calc reads every cell of our workbook back as the text we wrote: leading zeros, texts
// that look like numbers, dates or formulas, line breaks and every script.
void TestLibreOfficeXLSX::calcOpensOurWorkbook()
{
    const Table table{
        {u"Name"_s, u"ZIP"_s, u"Phone"_s, u"Address"_s, u"Notes"_s},
        {u"Ann O'Neil"_s, u"04001"_s, u"007"_s, u"1 Main St\nApt 2"_s,
         u"Smith & Sons <Ltd> \"quoted\""_s},
        {u"مرحبا بالعالم"_s, u"00501"_s, u"0049 30 123456"_s, u"東京都千代田区丸の内1-1"_s,
         u"👩‍👩‍👧 family 🇩🇪"_s},
        {u"A\u030Astro\u0308m"_s, u"02134-1234"_s, u"1e5"_s, u"Пётр Ильич\n\nул. Ленина 5"_s,
         u"  padded  "_s},
        {u"हिन्दी 한국어"_s, u"0"_s, u"=1+1"_s, u"3/4/2024"_s, u"TRUE"_s},
    };
    const QString workbook = m_dir.filePath(u"ours.xlsx"_s);
    const QString outDir = m_dir.filePath(u"from-ours"_s);
    QVERIFY(writeFile(workbook, XLSXWriter::make(table.first(), table.mid(1),
                                                 {20, 10, 15, 30, 20}, {3})));

    const LibreOffice::Outcome soffice = LibreOffice::run(
        m_soffice, {u"--convert-to"_s, u"csv:"_s + csvFilter, u"--outdir"_s, outDir, workbook},
        m_dir.filePath(u"lo-profile"_s), launchTimeoutMs);
    QVERIFY2(soffice.ok, qPrintable(soffice.log));
    const QByteArray csv = readFile(QDir(outDir).filePath(u"ours.csv"_s));
    QVERIFY2(!csv.isEmpty(), qPrintable(u"no CSV written:\n"_s + soffice.log));
    QCOMPARE(CSVReader::parse(QString::fromUtf8(csv), u','), table);
}

// A workbook that Calc saved from a CSV (postal codes imported as text, accents, a
// quoted field over several lines) reads back through XLSXReader with the same cells.
void TestLibreOfficeXLSX::calcWorkbookReadsBack()
{
    const Table table{
        {u"Name"_s, u"ZIP"_s, u"Street"_s, u"City"_s},
        {u"José Müller"_s, u"04001"_s, u"Rue de l’Église 5\nBâtiment B"_s, u"Genève"_s},
        {u"Zoë Łukasiewicz"_s, u"00501"_s, u"ul. Świętokrzyska 12"_s, u"Kraków"_s},
        {u"Ñuño Peña"_s, u"08001"_s, u"Carrer d'Aragó 7"_s, u"Barcelona"_s},
        {u"Đặng Thị Ánh"_s, u"007"_s, u"\"Green House\", 2 Elm Rd"_s, u"Hà Nội"_s},
    };
    QString text;
    for (const QStringList &row : table) {
        QStringList fields;
        for (const QString &field : row)
            fields.append(quoted(field));
        text += fields.join(u',') + u"\n"_s;
    }
    const QString source = m_dir.filePath(u"calc.csv"_s);
    const QString outDir = m_dir.filePath(u"from-calc"_s);
    QVERIFY(writeFile(source, text.toUtf8()));

    // Columns 1 to 4 imported as text (format 2), so the zeros stay.
    const LibreOffice::Outcome soffice = LibreOffice::run(
        m_soffice,
        {u"--infilter="_s + csvFilter + u",1,1/2/2/2/3/2/4/2"_s, u"--convert-to"_s, u"xlsx"_s,
         u"--outdir"_s, outDir, source},
        m_dir.filePath(u"lo-profile"_s), launchTimeoutMs);
    QVERIFY2(soffice.ok, qPrintable(soffice.log));
    const QString workbook = QDir(outDir).filePath(u"calc.xlsx"_s);
    QVERIFY2(QFile::exists(workbook), qPrintable(u"no workbook written:\n"_s + soffice.log));

    const Result<Table> read = XLSXReader::firstSheet(workbook);
    QVERIFY2(read, qPrintable(read ? QString() : read.error().message));
    QCOMPARE(*read, table);
}

QTEST_GUILESS_MAIN(TestLibreOfficeXLSX)
#include "tst_libreoffice_xlsx.moc"
