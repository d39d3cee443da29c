// SPDX-License-Identifier: MIT
// Printing through a real print queue: CUPS with the cups-pdf printer, which turns every job
// back into a PDF file. The sheet that comes out must have the page size and label positions
// of the saved PDF: no scaling by the print filters, no margins.
//
// Set-up, all done here: cupsd is started (in the foreground, as a child of this test) when
// no scheduler answers; a queue "QuilloTest" is added with the device cups-pdf:/QuilloTest,
// whose own configuration file (/etc/cups/cups-pdf-QuilloTest.conf) sends the output to
// this test's private home folder instead of the user's real ~/PDF. The queue and the file
// are removed again at the end. Adding queues and configuring cups-pdf need root.
#include "ui/QtPrintService.h"

#include "PrintedPDF.h"
#include "labels/LabelPDF.h"
#include "labels/LabelTemplate.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString queue = u"QuilloTest"_s;
const QString cupsPdfPPD = u"/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"_s;
const QString cupsPdfBackend = u"/usr/lib/cups/backend/cups-pdf"_s;
const QString queueConfig = u"/etc/cups/cups-pdf-QuilloTest.conf"_s;
constexpr int schedulerTimeout = 30'000; // ms for cupsd to answer
constexpr int jobTimeout = 120'000;      // ms for the printed PDF to arrive

QString findTool(const QString &name)
{
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(name, {u"/usr/sbin"_s, u"/sbin"_s, u"/usr/bin"_s});
    return path;
}

struct Run
{
    bool ok = false;
    QString output; // standard output and error together
};

Run run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(60'000);
    return Run{finished && process.exitStatus() == QProcess::NormalExit
                   && process.exitCode() == 0,
               QString::fromLocal8Bit(process.readAll()).trimmed()};
}

// 34 labels on `templateID`: a full sheet and a few on a second one.
PrintJob job(const QString &templateID = u"5160"_s, int count = 34)
{
    PrintJob j;
    j.labelTemplate = LabelTemplate::named(templateID);
    j.style.fontFamily = u"DejaVu Sans"_s;
    j.style.boldFirstLine = true;
    for (int i = 0; i < count; ++i) {
        j.labels.append({u"Person%1 Example"_s.arg(i), u"%1 Long Meadow Road"_s.arg(100 + i),
                         u"Springfield, IL 62704"_s});
    }
    j.title = u"Friends \u2013 "_s + j.labelTemplate.title();
    return j;
}

} // namespace

class TestPrintCups : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void printsLikeTheSavedPDF();
    void printsOnA4();

private:
    // Prints the job through the queue and compares the printed sheet with the saved PDF:
    // page count, page size (as pdfinfo words it) and where each label's ink lies.
    void printAndCompare(const PrintJob &printJob, int pages, const QString &pageSize);

    bool schedulerRunning() const;
    // The PDF that cups-pdf wrote, once it is complete; empty after the timeout.
    QString waitForOutput() const;

    QString m_lpstat;
    QString m_lpadmin;
    QString m_outDir;
    std::unique_ptr<QProcess> m_cupsd; // set when this test started the scheduler
    bool m_queueAdded = false;
    QTemporaryDir m_dir;
};

bool TestPrintCups::schedulerRunning() const
{
    return run(m_lpstat, {u"-r"_s}).output.contains(u"scheduler is running"_s);
}

void TestPrintCups::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString missingPoppler = PrintedPDF::missingTool();
    QVERIFY2(missingPoppler.isEmpty(),
             qPrintable(missingPoppler + u" not found: poppler-utils is needed by this test"_s));

    const QString cupsd = findTool(u"cupsd"_s);
    m_lpstat = findTool(u"lpstat"_s);
    m_lpadmin = findTool(u"lpadmin"_s);
    QVERIFY2(!cupsd.isEmpty() && !m_lpstat.isEmpty() && !m_lpadmin.isEmpty()
                 && QFileInfo::exists(cupsPdfPPD) && QFileInfo::exists(cupsPdfBackend),
             "CUPS with the cups-pdf printer is needed by this test: install the packages "
             "cups and printer-driver-cups-pdf (scripts/install-deps.sh does)");

    if (!schedulerRunning()) {
        m_cupsd = std::make_unique<QProcess>();
        m_cupsd->setProcessChannelMode(QProcess::MergedChannels);
        m_cupsd->start(cupsd, {u"-f"_s});
        QVERIFY2(m_cupsd->waitForStarted(10'000),
                 qPrintable(u"Couldn't start "_s + cupsd + u": "_s + m_cupsd->errorString()));
        QElapsedTimer waited;
        waited.start();
        while (!schedulerRunning() && waited.elapsed() < schedulerTimeout) {
            if (m_cupsd->state() == QProcess::NotRunning)
                break;
            QTest::qWait(200);
        }
        QVERIFY2(schedulerRunning(),
                 qPrintable(u"cupsd did not come up within %1 s (it needs root): "_s.arg(
                                schedulerTimeout / 1000)
                            + QString::fromLocal8Bit(m_cupsd->readAll())));
    }

    // cups-pdf reads the configuration named after the device URI; only "Out" is changed.
    m_outDir = QDir::home().filePath(u"PDF"_s);
    QVERIFY(QDir(m_outDir).removeRecursively());
    QVERIFY(QDir().mkpath(m_outDir));
    {
        QFile config(queueConfig);
        QVERIFY2(config.open(QIODevice::WriteOnly | QIODevice::Truncate),
                 qPrintable(u"Couldn't write "_s + queueConfig + u" (root is needed): "_s
                            + config.errorString()));
        config.write("# Written by Quillo's print queue test; removed when it ends.\nOut ");
        config.write(QFile::encodeName(m_outDir) + "\n");
    }
    const Run added = run(m_lpadmin, {u"-p"_s, queue, u"-E"_s, u"-v"_s, u"cups-pdf:/"_s + queue,
                                      u"-P"_s, cupsPdfPPD});
    QVERIFY2(added.ok, qPrintable(u"lpadmin couldn't add the queue: "_s + added.output));
    m_queueAdded = true;
}

void TestPrintCups::cleanupTestCase()
{
    if (m_queueAdded)
        run(m_lpadmin, {u"-x"_s, queue});
    QFile::remove(queueConfig);
    if (m_cupsd) {
        m_cupsd->terminate();
        if (!m_cupsd->waitForFinished(10'000))
            m_cupsd->kill();
    }
}

QString TestPrintCups::waitForOutput() const
{
    QElapsedTimer waited;
    waited.start();
    qint64 lastSize = -1;
    while (waited.elapsed() < jobTimeout) {
        const QFileInfoList files =
            QDir(m_outDir).entryInfoList({u"*.pdf"_s}, QDir::Files, QDir::Time);
        if (!files.isEmpty()) {
            // Complete when its size has settled and poppler can read it.
            const QFileInfo &file = files.constFirst();
            if (file.size() > 0 && file.size() == lastSize
                && PrintedPDF::runTool(u"pdfinfo"_s, {file.filePath()}))
                return file.filePath();
            lastSize = file.size();
        }
        QTest::qWait(250);
    }
    return {};
}

void TestPrintCups::printsLikeTheSavedPDF()
{
    printAndCompare(job(), 2, u"612 x 792 pts (letter)"_s);
}

// An A4 sheet: the printer is given A4 paper, and every label lands where it does on the
// saved A4 PDF.
void TestPrintCups::printsOnA4()
{
    printAndCompare(job(u"7160"_s, 25), 2, u"595 x 842 pts (A4)"_s);
}

void TestPrintCups::printAndCompare(const PrintJob &printJob, int pages, const QString &pageSize)
{
    // Each job's output is told apart from the last one's by arriving in an empty folder.
    QVERIFY(QDir(m_outDir).removeRecursively());
    QVERIFY(QDir().mkpath(m_outDir));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(queue);
        QVERIFY2(printer.isValid() && printer.printerName() == queue,
                 "Qt doesn't see the CUPS queue (is Qt's CUPS print support plugin installed?)");
        QtPrintService service;
        service.setPrinter(&printer);
        QCOMPARE(service.print(printJob), PrintOutcome::Printed);
    }
    const QString printedPath = waitForOutput();
    QVERIFY2(!printedPath.isEmpty(),
             qPrintable(u"No printed PDF arrived in %1 within %2 s; queue: %3; see "
                        "/var/log/cups/error_log"_s.arg(m_outDir)
                            .arg(jobTimeout / 1000)
                            .arg(run(m_lpstat, {u"-o"_s, queue}).output)));

    const QString savedPath = m_dir.filePath(u"saved.pdf"_s);
    {
        QFile saved(savedPath);
        QVERIFY(saved.open(QIODevice::WriteOnly));
        saved.write(LabelPDF::make(printJob.labels, printJob.labelTemplate, printJob.style,
                                   printJob.image, false));
    }

    const PrintedPDF::Info printed = PrintedPDF::info(printedPath);
    QCOMPARE(printed.pages, pages);
    QCOMPARE(printed.pageSizes, QStringList(pages, pageSize));

    // The print filters turn the fonts into Type 3 glyphs without text, so the labels are
    // found as ink: each label's inked box must sit where it does on the saved sheet. Any
    // scaling or margin moves the outer labels by several points.
    const int dpi = 100;
    const double pixelsPerPoint = dpi / 72.0;
    const int tolerance = 2; // pixels, 1.44 points
    for (int page = 1; page <= pages; ++page) {
        const QImage printedImage = PrintedPDF::render(printedPath, page, dpi);
        const QImage savedImage = PrintedPDF::render(savedPath, page, dpi);
        QVERIFY(!printedImage.isNull() && !savedImage.isNull());
        QCOMPARE(printedImage.size(), savedImage.size());
        for (qint64 slot = 0; slot < printJob.labelTemplate.perSheet(); ++slot) {
            const QRectF frame = printJob.labelTemplate.rect(slot);
            const QRect area(QPoint(int(frame.left() * pixelsPerPoint),
                                    int(frame.top() * pixelsPerPoint)),
                             QPoint(int(frame.right() * pixelsPerPoint),
                                    int(frame.bottom() * pixelsPerPoint)));
            const QRect expected = PrintedPDF::inkBox(savedImage, area);
            const QRect actual = PrintedPDF::inkBox(printedImage, area);
            const int off = std::max({std::abs(actual.left() - expected.left()),
                                      std::abs(actual.top() - expected.top()),
                                      std::abs(actual.right() - expected.right()),
                                      std::abs(actual.bottom() - expected.bottom())});
            QVERIFY2(actual.isEmpty() == expected.isEmpty() && off <= tolerance,
                     qPrintable(u"page %1, label %2: ink at (%3, %4)-(%5, %6) px, expected "
                                "(%7, %8)-(%9, %10) px at %11 dpi"_s.arg(page)
                                    .arg(slot)
                                    .arg(actual.left())
                                    .arg(actual.top())
                                    .arg(actual.right())
                                    .arg(actual.bottom())
                                    .arg(expected.left())
                                    .arg(expected.top())
                                    .arg(expected.right())
                                    .arg(expected.bottom())
                                    .arg(dpi)));
        }
    }
}

QTEST_MAIN(TestPrintCups)
#include "tst_printcups.moc"
