// SPDX-License-Identifier: MIT
// The desktop side of the window: which office application a saved file is offered to and the
// button's title, the web addresses, the model's dialogs' name filters and file names. (The
// hand-over of files from a second launch is tst_singleinstance.)
#include "ui/WidgetDialogs.h"
#include "ui/Workspace.h"

#include "ModelTestSupport.h"
#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Mostly table-driven checks of functions in Workspace and WidgetDialogs that are called without
// an object. A slot ending in _data fills a table, and QTest runs the slot of the same name once
// for each row, so a new case is usually a new row and no new code. The slots share no state;
// those that need files on disk make a temporary folder of their own.
class TestDesktop : public QObject
{
    Q_OBJECT

private slots:
    void openTitle_data();
    void openTitle();
    void addresses();
    void nameFilters();
    void savedPathTakesTheChosenExtension_data();
    void savedPathTakesTheChosenExtension();
    void finalNameIsTheOneAskedAbout_data();
    void finalNameIsTheOneAskedAbout();
};

void TestDesktop::openTitle_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    // A row lists the desktop entries that will exist, so the same file can be tried with and
    // without its application.
    const QStringList both{u"libreoffice-writer.desktop"_s, u"libreoffice-calc.desktop"_s};
    QTest::newRow("docx with Writer") << both << u"Family.docx"_s << u"Open in LibreOffice Writer"_s;
    QTest::newRow("DOCX in capitals") << both << u"Family.DOCX"_s << u"Open in LibreOffice Writer"_s;
    QTest::newRow("xlsx with Calc") << both << u"Family.xlsx"_s << u"Open in LibreOffice Calc"_s;
    // Both entries are present and the title is still the plain one, so the file's type counts as
    // well as what is installed.
    QTest::newRow("pdf") << both << u"Family.pdf"_s << u"Open"_s;
    // Calc alone does not do for a document: the entry has to be the one that matches the file's
    // type.
    QTest::newRow("docx without Writer") << QStringList{u"libreoffice-calc.desktop"_s} << u"Family.docx"_s
                                         << u"Open"_s;
    QTest::newRow("xlsx without office") << QStringList() << u"Family.xlsx"_s << u"Open"_s;
}

void TestDesktop::openTitle()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, file);
    QFETCH(QString, title);
    QTemporaryDir data;
    QVERIFY(QDir(data.path()).mkpath(u"applications"_s));
    for (const QString &entry : installed)
        QVERIFY(TestFiles::writeFile(data.filePath(u"applications/"_s + entry),
                                     "[Desktop Entry]\nType=Application\nExec=soffice %U\n"));
    // The temporary folder is the only data directory passed in, so the result does not hang on
    // what is installed on the machine that runs the test.
    const QStringList dirs{data.path()};
    // The test creates no file at this path; the title has to come from the name and the desktop
    // entries.
    QCOMPARE(Workspace::openTitle(u"/tmp/"_s + file, dirs), title);
    // Keeps the two functions in step: an application is found exactly when the title names one.
    QCOMPARE(Workspace::officeApp(u"/tmp/"_s + file, dirs).has_value(), title != u"Open"_s);
}

void TestDesktop::addresses()
{
    QVERIFY(Workspace::videoURL().isValid());
    QCOMPARE(Workspace::videoURL().path(), u"/mailing-label-video"_s);
    QCOMPARE(Workspace::videoURL().scheme(), u"https"_s);
    // The hosts are compared with each other and not with a literal, so the two addresses have to
    // move together.
    QCOMPARE(Workspace::releasesURL().host(), Workspace::videoURL().host());
}

void TestDesktop::nameFilters()
{
    QCOMPARE(WidgetDialogs::nameFilter(FileType::VCard), u"vCard (*.vcf *.vcard)"_s);
    // The patterns say the extension once: "Word Document (*.docx)", not "(.docx) (*.docx)".
    QCOMPARE(WidgetDialogs::nameFilter(FileType::WordDocument), u"Word Document (*.docx)"_s);
    QCOMPARE(WidgetDialogs::nameFilter(FileType::PDF), u"PDF (*.pdf)"_s);
    OpenDialogRequest request;
    request.types = {FileType::VCard, FileType::CommaSeparated};
    // With two types there are three entries: first one that joins the patterns in the order of
    // the types, then one for each type.
    QCOMPARE(WidgetDialogs::openFilters(request),
             (QStringList{u"All readable files (*.vcf *.vcard *.csv)"_s, u"vCard (*.vcf *.vcard)"_s,
                          u"Comma-separated text (*.csv)"_s}));
    // A single type gets its own filter only, as a joined entry would merely repeat it.
    request.types = {FileType::Design};
    QCOMPARE(WidgetDialogs::openFilters(request), QStringList{u"Quillo design (*.quillo)"_s});
}

void TestDesktop::savedPathTakesTheChosenExtension_data()
{
    QTest::addColumn<QString>("path");
    // The type travels as an int and is cast back to FileType in the test.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");
    QTest::newRow("already right") << u"/x/Family.pdf"_s << int(FileType::PDF) << u"/x/Family.pdf"_s;
    // The extension matches whatever its case, and the name stays as it was typed.
    QTest::newRow("capitals kept") << u"/x/Family.PDF"_s << int(FileType::PDF) << u"/x/Family.PDF"_s;
    QTest::newRow("bare name") << u"/x/Family"_s << int(FileType::WordDocument) << u"/x/Family.docx"_s;
    // Here the extension is swapped, while the .txt of the next row is kept and added to:
    // Family.pdf becomes Family.docx, but Family.txt becomes Family.txt.pdf.
    QTest::newRow("other format's extension") << u"/x/Family.pdf"_s << int(FileType::WordDocument)
                                              << u"/x/Family.docx"_s;
    QTest::newRow("foreign extension kept") << u"/x/Family.txt"_s << int(FileType::PDF)
                                            << u"/x/Family.txt.pdf"_s;
}

void TestDesktop::savedPathTakesTheChosenExtension()
{
    QFETCH(QString, path);
    QFETCH(int, type);
    QFETCH(QString, expected);
    QCOMPARE(WidgetDialogs::pathWithExtension(path, FileType(type)), expected);
}

// The file dialog asks about replacing the name that was selected, but fitting the extension can
// turn it into another name, and that one may exist too. The rows fix when a second question is
// due and what follows from its answer.
void TestDesktop::finalNameIsTheOneAskedAbout_data()
{
    QTest::addColumn<QStringList>("existing"); // files in the folder
    QTest::addColumn<QString>("selected");     // the name the dialog asked about
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("replace");         // the answer to a second question
    QTest::addColumn<QString>("asked");        // the name asked about again; "" for none
    QTest::addColumn<QString>("written");      // "" when the dialog opens again

    const int pdf = int(FileType::PDF), word = int(FileType::WordDocument);
    const int workbook = int(FileType::Workbook), design = int(FileType::Design);
    // With PDF chosen, victim.docx becomes victim.pdf, which exists and which the dialog never
    // asked about. The answer is no, so no path comes back.
    QTest::newRow("Word name typed with PDF chosen, over another PDF: declined")
        << QStringList{u"victim.pdf"_s, u"victim.docx"_s} << u"victim.docx"_s << pdf << false
        << u"victim.pdf"_s << QString();
    QTest::newRow("Word name typed with PDF chosen, over another PDF: replaced")
        << QStringList{u"victim.pdf"_s} << u"victim.docx"_s << pdf << true << u"victim.pdf"_s
        << u"victim.pdf"_s;
    // The .csv is kept as part of the name, so the file in danger is report.csv.xlsx and not the
    // report.csv that was selected.
    QTest::newRow("spreadsheet typed as .csv, over a workbook")
        << QStringList{u"report.csv"_s, u"report.csv.xlsx"_s} << u"report.csv"_s << workbook
        << false << u"report.csv.xlsx"_s << QString();
    QTest::newRow("design typed as .json, over a design")
        << QStringList{u"Club.json.quillo"_s} << u"Club.json"_s << design << false
        << u"Club.json.quillo"_s << QString();
    // The answer column says no, yet a path is expected: victim.pdf is free, so the question must
    // not be put at all.
    QTest::newRow("the other name is free") << QStringList{u"victim.docx"_s} << u"victim.docx"_s
                                            << pdf << false << QString() << u"victim.pdf"_s;
    // The file exists, but its name does not change, so the dialog's own question has already
    // covered it.
    QTest::newRow("the name asked about is the one written")
        << QStringList{u"labels.docx"_s} << u"labels.docx"_s << word << false << QString()
        << u"labels.docx"_s;
}

void TestDesktop::finalNameIsTheOneAskedAbout()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, selected);
    QFETCH(int, type);
    QFETCH(bool, replace);
    QFETCH(QString, asked);
    QFETCH(QString, written);
    QTemporaryDir dir;
    for (const QString &name : existing)
        QVERIFY(TestFiles::writeFile(dir.filePath(name), "old"));
    QStringList questions;
    const std::optional<QString> path = WidgetDialogs::settledPath(
        dir.filePath(selected), FileType(type), [&](const QString &p) {
            // Only the file name is noted, because the temporary folder has another path on each
            // run.
            questions.append(QFileInfo(p).fileName());
            return replace;
        });
    // Comparing the whole list also catches a question that is put twice.
    QCOMPARE(questions, asked.isEmpty() ? QStringList() : QStringList{asked});
    QCOMPARE(path.has_value(), !written.isEmpty());
    if (path)
        QCOMPARE(*path, dir.filePath(written));
}

// The moc include below is needed because the Q_OBJECT class is declared in this .cpp and not in a
// header.
QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
