// SPDX-License-Identifier: MIT
// Printing for real through the Qt print service, its printer set to write a PDF file instead
// of showing the dialog: every page is US Letter, printed at 100 % with no margins, and the
// labels land exactly where the saved PDF has them, without outlines.
#include "ui/QtPrintService.h"

#include "PrintedPDF.h"
#include "labels/LabelPDF.h"
#include "labels/LabelTemplate.h"
#include "TestFiles.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using TestFiles::writeFile;

using namespace Qt::StringLiterals;

namespace {

// Draws a solid black block, x 10 to 109 and y 10 to 49, inside a 10 pixel white border, so a
// shifted or missing picture changes many pixels in the rendered comparison. The PNG is encoded in
// memory; no file is needed.
QByteArray picturePNG()
{
    QImage image(120, 60, QImage::Format_ARGB32);
    image.fill(Qt::white);
    for (int y = 10; y < 50; ++y) {
        for (int x = 10; x < 110; ++x)
            image.setPixelColor(x, y, Qt::black);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// `count` labels of three or four lines each, numbered so every label is told apart.
PrintJob job(const QString &templateID, int count, bool picture, bool centred)
{
    PrintJob j;
    j.labelTemplate = LabelTemplate::named(templateID);
    j.style.fontFamily = u"DejaVu Sans"_s;
    j.style.boldFirstLine = true;
    j.style.alignment = centred ? LabelStyle::Alignment::Center : LabelStyle::Alignment::Left;
    if (picture) {
        // The picture goes into the job twice, encoded in the style and decoded in `image`,
        // because LabelPDF::make() is given both. They must come from the same bytes.
        j.style.imagePNG = picturePNG();
        j.image = LabelImage::fromPNG(*j.style.imagePNG);
    }
    for (int i = 0; i < count; ++i) {
        QStringList lines{u"Person%1 Example"_s.arg(i), u"%1 Long Meadow Road"_s.arg(100 + i),
                          u"Springfield, IL 62704"_s};
        // Labels 0, 3, 6 and so on get a fourth line between name and street: label 3 reads
        // Person3 Example, Apartment 3, 103 Long Meadow Road, Springfield. One sheet thus mixes
        // both label heights.
        if (i % 3 == 0)
            lines.insert(1, u"Apartment %1"_s.arg(i));
        j.labels.append(lines);
    }
    j.title = u"Friends \u2013 "_s + j.labelTemplate.title();
    return j;
}

} // namespace

// All cases write into the one temporary folder, so each output needs its own file name; it is
// deleted with the test object.
class TestPrintService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void printsLikeTheSavedPDF_data();
    void printsLikeTheSavedPDF();
    void printsTheChosenPages();
    void unwritablePrinterFails();
    void dismissedDialogPrintsNothing();

private:
    QTemporaryDir m_dir;
};

// Qt Test runs this before the other slots and runs none of them if a check here fails, so a
// missing tool is reported once.
void TestPrintService::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString missing = PrintedPDF::missingTool();
    QVERIFY2(missing.isEmpty(),
             qPrintable(missing + u" not found: poppler-utils is needed by this test"_s));
}

// With 30 labels a sheet, 35 labels on 5160 spill five onto a second page; the other rows fill one
// page exactly. The template ID becomes part of the file names, so a second row with the same ID
// would overwrite the first one's PDFs.
void TestPrintService::printsLikeTheSavedPDF_data()
{
    QTest::addColumn<QString>("templateID");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<bool>("centred");

    QTest::newRow("5160, two sheets") << u"5160"_s << 35 << false << false;
    QTest::newRow("8662, picture, centred") << u"8662"_s << 14 << true << true;
    QTest::newRow("5167, one full sheet") << u"5167"_s << 80 << true << false;
}

void TestPrintService::printsLikeTheSavedPDF()
{
    QFETCH(QString, templateID);
    QFETCH(int, count);
    QFETCH(bool, picture);
    QFETCH(bool, centred);
    const PrintJob printJob = job(templateID, count, picture, centred);

    const QString printedPath = m_dir.filePath(u"printed-%1.pdf"_s.arg(templateID));
    const QString savedPath = m_dir.filePath(u"saved-%1.pdf"_s.arg(templateID));
    const QString outlinedPath = m_dir.filePath(u"outlined-%1.pdf"_s.arg(templateID));
    {
        // The inner scope destroys the service and then the printer before the PDF is read back.
        // The service is declared last so that it goes first and never holds a pointer to a dead
        // printer.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printedPath);
        QtPrintService service;
        service.setPrinter(&printer);
        QCOMPARE(service.print(printJob), PrintOutcome::Printed);
    }
    QVERIFY(writeFile(savedPath, LabelPDF::make(printJob.labels, printJob.labelTemplate,
                                                printJob.style, printJob.image, false)));
    // Same labels, style and picture as the saved PDF; only the last argument differs, so outlines
    // are the only thing that sets the two apart.
    QVERIFY(writeFile(outlinedPath, LabelPDF::make(printJob.labels, printJob.labelTemplate,
                                                   printJob.style, printJob.image, true)));

    const PrintedPDF::Info printed = PrintedPDF::info(printedPath);
    const PrintedPDF::Info saved = PrintedPDF::info(savedPath);
    // Without this check two unreadable files with zero pages each could agree, and the page loop
    // below would check nothing.
    QVERIFY(saved.pages > 0);
    QCOMPARE(printed.pages, saved.pages);
    // US Letter is 8.5 x 11 inches, which at 72 points an inch is 612 x 792. The list repeats that
    // text once for each page.
    QCOMPARE(printed.pageSizes, QStringList(saved.pages, u"612 x 792 pts (letter)"_s));
    QCOMPARE(printed.title, printJob.title);

    for (int page = 1; page <= saved.pages; ++page) {
        const QString difference =
            PrintedPDF::compareWords(PrintedPDF::words(printedPath, page),
                                     PrintedPDF::words(savedPath, page), 0.01);
        QVERIFY2(difference.isEmpty(), qPrintable(u"page %1: "_s.arg(page) + difference));

        // The whole drawing, pictures included, and no outlines.
        const QImage printedImage = PrintedPDF::render(printedPath, page, 100);
        const QImage savedImage = PrintedPDF::render(savedPath, page, 100);
        const QImage outlinedImage = PrintedPDF::render(outlinedPath, page, 100);
        QVERIFY(!printedImage.isNull());
        // 8.5 x 11 inches at 100 dots an inch gives 850 x 1100 pixels; a scaled page or added
        // margin would already show in the word positions above.
        QCOMPARE(printedImage.size(), QSize(850, 1100));
        // Grey levels apart by more than 16 of 255: anti-aliasing may differ a little between
        // two renderings of one drawing; a misplaced label, picture or an outline does not.
        QCOMPARE_LT(PrintedPDF::differingShare(printedImage, savedImage, 16), 0.0001);
        // The counter-check: the same comparison must notice outlines, or the near-zero share
        // above would prove nothing. Of 935,000 pixels, the limits are under 94 differing for the
        // saved PDF and over 9,350 for the outlined one.
        QCOMPARE_GT(PrintedPDF::differingShare(printedImage, outlinedImage, 16), 0.01);
    }
}

// 75 labels fill sheets of 30, 30 and 15. Only sheet 2 is printed, so page 1 of the printed file
// is compared with page 2 of the complete PDF.
void TestPrintService::printsTheChosenPages()
{
    const PrintJob printJob = job(u"5160"_s, 75, false, false); // three sheets
    const QString printedPath = m_dir.filePath(u"page-two.pdf"_s);
    const QString savedPath = m_dir.filePath(u"all-pages.pdf"_s);
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printedPath);
        // The range type and the numbers are set together: setFromTo() counts pages from 1 and
        // includes both ends, so 2 to 2 is a single page.
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 2);
        QtPrintService service;
        service.setPrinter(&printer);
        QCOMPARE(service.print(printJob), PrintOutcome::Printed);
    }
    QVERIFY(writeFile(savedPath, LabelPDF::make(printJob.labels, printJob.labelTemplate,
                                                printJob.style, printJob.image, false)));
    QCOMPARE(PrintedPDF::info(printedPath).pages, 1);
    const QString difference = PrintedPDF::compareWords(PrintedPDF::words(printedPath, 1),
                                                        PrintedPDF::words(savedPath, 2), 0.01);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// The parent folder is never created, so the PDF cannot be opened for writing, and print() has to
// report that rather than claim success.
void TestPrintService::unwritablePrinterFails()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_dir.filePath(u"no such folder/out.pdf"_s));
    QtPrintService service;
    service.setPrinter(&printer);
    QCOMPARE(service.print(job(u"5160"_s, 3, false, false)), PrintOutcome::Failed);
}

void TestPrintService::dismissedDialogPrintsNothing()
{
    const PrintJob printJob = job(u"5160"_s, 35, false, false);
    // What the dialog starts from, noted before it is dismissed (a failed check inside the
    // dialog's event loop would leave it open).
    bool seen = false;
    QString docName;
    QPageLayout layout;
    int minPage = 0;
    int maxPage = 0;
    // No printer is set here, so print() opens the dialog and blocks. The timer is queued first
    // and fires inside the dialog's own event loop, the one place where this test can still run
    // code.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen = true;
        docName = dialog->printer()->docName();
        layout = dialog->printer()->pageLayout();
        minPage = dialog->minPage();
        maxPage = dialog->maxPage();
        dialog->reject();
    });
    QtPrintService service;
    QCOMPARE(service.print(printJob), PrintOutcome::Cancelled);
    // If the timer found no dialog, the values below are still their defaults; this check says so
    // before they are compared.
    QVERIFY(seen);
    QCOMPARE(docName, printJob.title);
    QCOMPARE(layout.pageSize().id(), QPageSize::Letter);
    QCOMPARE(layout.orientation(), QPageLayout::Portrait);
    QCOMPARE(minPage, 1);
    // 35 labels at 30 a sheet need two pages, so the dialog must offer 1 to 2.
    QCOMPARE(maxPage, 2);
}

QTEST_MAIN(TestPrintService)
#include "tst_printservice.moc"
