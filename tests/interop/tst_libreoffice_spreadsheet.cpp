// SPDX-License-Identifier: MIT
// The contact spreadsheet in LibreOffice Calc: every loaded contact arrives as a row, every
// column as the record holds it, postal codes with their leading zeros.
#include "LibreOffice.h"
#include "TestFiles.h"
#include "contacts/CSVReader.h"
#include "contacts/ContactLoader.h"
#include "export/ContactSpreadsheet.h"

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

constexpr int contactCount = 250;

// New England ZIP codes start with 0; some contacts have a second street line, an
// organisation, accents, or no address at all.
QByteArray contactsCSV()
{
    QByteArray csv = "First Name,Last Name,Organization,Street Address,Street Address 2,City,"
                     "State / Province,ZIP / Postal Code\n";
    for (int i = 0; i < contactCount; ++i) {
        const QString zip = u"0%1"_s.arg(1000 + i * 7 % 9000, 4, 10, QLatin1Char('0'));
        const bool noAddress = i % 25 == 24;
        QStringList fields{
            i % 3 == 0 ? u"Zoë"_s : u"Person%1"_s.arg(i),
            u"Family%1"_s.arg(i, 3, 10, QLatin1Char('0')),
            i % 10 == 0 ? u"\"Smith & Sons, Inc.\""_s : QString(),
            noAddress ? QString() : u"%1 Main St"_s.arg(i + 1),
            noAddress || i % 4 ? QString() : u"Apt %1"_s.arg(i),
            noAddress ? QString() : u"Springfield"_s,
            noAddress ? QString() : u"MA"_s,
            noAddress ? QString() : zip,
        };
        csv += fields.join(u',').toUtf8() + '\n';
    }
    return csv;
}

} // namespace

class TestLibreOfficeSpreadsheet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void calcShowsEveryContact();

private:
    QString m_soffice;
    QTemporaryDir m_dir;
};

void TestLibreOfficeSpreadsheet::initTestCase()
{
    m_soffice = LibreOffice::findSoffice();
    QVERIFY2(!m_soffice.isEmpty(),
             "soffice not found: LibreOffice (libreoffice-calc-nogui) is needed by this test");
    QVERIFY(m_dir.isValid());
}

void TestLibreOfficeSpreadsheet::calcShowsEveryContact()
{
    const QString source = m_dir.filePath(u"Club.csv"_s);
    QVERIFY(writeFile(source, contactsCSV()));
    const Result<LoadedFile> loaded = ContactLoader::load({source}, u"US"_s);
    QVERIFY(loaded.ok());
    QCOMPARE(loaded->records.size(), contactCount);

    const QString workbook = m_dir.filePath(u"Contacts.xlsx"_s);
    QVERIFY(writeFile(workbook, ContactSpreadsheet::make(loaded->records, true)));
    const QString outDir = m_dir.filePath(u"csv"_s);
    const LibreOffice::Outcome soffice = LibreOffice::run(
        m_soffice, {u"--convert-to"_s, u"csv:"_s + csvFilter, u"--outdir"_s, outDir, workbook},
        m_dir.filePath(u"lo-profile"_s), launchTimeoutMs);
    QVERIFY2(soffice.ok, qPrintable(soffice.log));
    const QByteArray csv = readFile(QDir(outDir).filePath(u"Contacts.csv"_s));
    QVERIFY2(!csv.isEmpty(), qPrintable(u"no CSV written:\n"_s + soffice.log));

    const Table table = CSVReader::parse(QString::fromUtf8(csv), u',');
    QCOMPARE(table.size(), contactCount + 1);
    QCOMPARE(table.first(), ContactRecord::headings());
    int leadingZeros = 0;
    for (qsizetype r = 0; r < contactCount; ++r) {
        const QStringList &expected = loaded->records.at(r).row();
        QStringList actual = table.at(r + 1);
        while (actual.size() < expected.size())
            actual.append(QString()); // Calc may leave trailing empty cells out
        QCOMPARE(actual, expected);
        if (expected.at(13).startsWith(u'0'))
            ++leadingZeros;
    }
    QVERIFY(leadingZeros > 200);
}

QTEST_GUILESS_MAIN(TestLibreOfficeSpreadsheet)
#include "tst_libreoffice_spreadsheet.moc"
