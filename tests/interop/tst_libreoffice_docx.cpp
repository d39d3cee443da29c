// SPDX-License-Identifier: MIT
// Word label sheets in LibreOffice Writer: every built-in sheet (US Letter and A4), and the
// six original sheets and two A4 sheets also with a picture, are converted to PDF in one
// soffice run, and poppler says where each label's text landed: on the right page (one page
// per sheet, of the sheet's page size), inside its label's text box, with one picture per
// filled label.
#include "labels/LabelDocx.h"
#include "labels/LabelLayout.h"
#include "labels/LabelStyle.h"
#include "labels/LabelTemplate.h"
#include "LibreOffice.h"
#include "TestFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using TestFiles::writeFile;
using TestFiles::png;

using namespace Qt::StringLiterals;

namespace {

// A hung soffice must not hang the test run; converting a dozen small documents takes
// well under a minute.
constexpr int sofficeTimeoutMs = 240'000;
// Applies to one poppler call at a time; checkSheet makes six of them for each PDF.
constexpr int popplerTimeoutMs = 60'000;
// How far a word's box may stick out of its text box: Writer's glyph boxes include side
// bearings and the line's leading.
constexpr double slack = 2.0;

// The box is in points from the top left corner of the page, as pdftotext reports it, and so can
// be compared directly with label geometry scaled by 72.
struct Word
{
    QRectF box;
    QString text;
};

// Keeps what went into one document, so that checkSheet can work out afterwards where each label
// should be. Each entry of `labels` is the list of lines on one label.
struct Sheet
{
    QString fileName;
    LabelTemplate labelTemplate;
    bool withPicture = false;
    QList<QStringList> labels;
};

// One word that is unique within a sheet: index 0 gives Q0001. Having no space it stays a single
// word for pdftotext, and the letter keeps it apart from the numbers in the address lines.
QString token(qsizetype index)
{
    return u"Q%1"_s.arg(index + 1, 4, 10, QLatin1Char('0'));
}

// Runs a program to its end; gives its standard output, or a null string with `log` set.
QString run(const QString &program, const QStringList &arguments, QString &log)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted() || !process.waitForFinished(popplerTimeoutMs)) {
        // Reached when the program did not start as well as when it ran too long. The second wait
        // lets a killed process end before its QProcess is destroyed.
        process.kill();
        process.waitForFinished();
        log = program + u": "_s + process.errorString();
        return {};
    }
    // A normal end is not enough: a non-zero exit code also counts as failure, and then the
    // program's own error output is the more useful message.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        log = program + u": "_s + QString::fromLocal8Bit(process.readAllStandardError());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Picks the words out of the output of pdftotext -bbox. The texts stay escaped as they are in that
// markup, which does not affect the tokens; the text with special characters is checked through
// plain output instead.
QList<Word> words(const QString &bboxHtml)
{
    static const QRegularExpression word(
        uR"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"_s);
    QList<Word> result;
    for (auto it = word.globalMatch(bboxHtml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const double x0 = m.captured(1).toDouble();
        const double y0 = m.captured(2).toDouble();
        // Poppler gives two corners, QRectF wants a corner and a size: xMin 10 and xMax 35 become
        // x 10, width 25.
        result.append({QRectF(x0, y0, m.captured(3).toDouble() - x0, m.captured(4).toDouble() - y0),
                       m.captured(5)});
    }
    return result;
}

} // namespace

class TestLibreOfficeDocx : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void writerPrintsEverySheet();

private:
    // Not a slot, since Qt Test would otherwise run it as a test of its own.
    void checkSheet(const Sheet &sheet);

    QString m_soffice;
    QString m_pdftotext;
    QString m_pdfinfo;
    QString m_pdfimages;
    // Holds the documents, the PDFs and the LibreOffice profile, and is removed together with the
    // test object.
    QTemporaryDir m_dir;
};

void TestLibreOfficeDocx::initTestCase()
{
    // Qt Test runs this first and skips the other tests when it fails, so they can take the four
    // programs as present.
    m_soffice = LibreOffice::findSoffice();
    QVERIFY2(!m_soffice.isEmpty(),
             "soffice not found: LibreOffice (libreoffice-writer-nogui) is needed by this test");
    m_pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    m_pdfinfo = QStandardPaths::findExecutable(u"pdfinfo"_s);
    m_pdfimages = QStandardPaths::findExecutable(u"pdfimages"_s);
    QVERIFY2(!m_pdftotext.isEmpty() && !m_pdfinfo.isEmpty() && !m_pdfimages.isEmpty(),
             "pdftotext, pdfinfo or pdfimages not found: poppler-utils is needed by this test");
    QVERIFY(m_dir.isValid());
}

// Every template, one sheet and three labels more: two pages.
void TestLibreOfficeDocx::writerPrintsEverySheet()
{
    LabelStyle style;
    style.fontFamily = u"DejaVu Sans"_s;
    const std::optional<LabelImage> picture = LabelImage::fromPNG(png(64, 32));
    QVERIFY(picture);

    QList<Sheet> sheets;
    QStringList files;
    // Matched against the template ids; an id that no template has would be passed over silently.
    const QStringList withPictures{u"5160"_s, u"8160"_s, u"18660"_s, u"8660"_s, u"8662"_s,
                                   u"5167"_s, u"7160"_s, u"herma-4102"_s};
    for (const LabelTemplate &t : LabelTemplate::all()) {
        for (const bool withPicture : {false, true}) {
            if (withPicture && !withPictures.contains(t.id))
                continue;
            Sheet sheet{u"%1-%2.docx"_s.arg(t.id, withPicture ? u"picture"_s : u"text"_s), t,
                        withPicture, {}};
            // Three more than one sheet holds: with 30 labels per sheet that makes 33, a full
            // first page and three on the second. checkSheet counts on two pages, which needs
            // sheets of at least three labels.
            for (qsizetype i = 0; i < t.perSheet() + 3; ++i)
                sheet.labels.append({token(i), u"Elm %1"_s.arg(i + 1)});
            // Text that has to be escaped in the XML, on the first label.
            sheet.labels[0].append(u"Smith & Sons <Ltd>"_s);
            // The PDFs all land in one folder under the same base names, so the text and picture
            // versions of a sheet need different file names.
            const QString path = m_dir.filePath(sheet.fileName);
            QVERIFY(writeFile(path, LabelDocx::make(sheet.labels, t, style,
                                                    withPicture ? picture : std::nullopt)));
            files.append(path);
            sheets.append(sheet);
        }
    }

    // Starting soffice once for the whole list saves a start per document, and the timeout
    // therefore covers the complete batch.
    const LibreOffice::Outcome soffice = LibreOffice::run(
        m_soffice,
        QStringList{u"--convert-to"_s, u"pdf"_s, u"--outdir"_s, m_dir.filePath(u"pdf"_s)} + files,
        m_dir.filePath(u"lo-profile"_s), sofficeTimeoutMs);
    QVERIFY2(soffice.ok, qPrintable(soffice.log));
    for (const Sheet &sheet : sheets) {
        checkSheet(sheet);
        // A failed check inside checkSheet only leaves that function, so the loop has to ask for
        // it; otherwise it would go on to the next sheet.
        if (QTest::currentTestFailed()) {
            qWarning("in %s; soffice said:\n%s", qPrintable(sheet.fileName),
                     qPrintable(soffice.log));
            return;
        }
    }
}

void TestLibreOfficeDocx::checkSheet(const Sheet &sheet)
{
    const LabelTemplate &t = sheet.labelTemplate;
    const QString pdf = QDir(m_dir.filePath(u"pdf"_s))
                            .filePath(QString(sheet.fileName).replace(u".docx"_s, u".pdf"_s));
    // An exit status of 0 speaks for the run as a whole, so each PDF is looked for separately.
    QVERIFY2(QFile::exists(pdf), qPrintable(pdf));
    QString log;

    const QString info = run(m_pdfinfo, {pdf}, log);
    QVERIFY2(!info.isNull(), qPrintable(log));
    QVERIFY2(info.contains(QRegularExpression(u"Pages:\\s+2\\n"_s)), qPrintable(info));
    // Writer keeps the page in whole twips: A4 is 11906 × 16838, 595.3 × 841.9 points.
    const QRegularExpressionMatch pageSize =
        QRegularExpression(u"Page size:\\s+([\\d.]+) x ([\\d.]+) pts"_s).match(info);
    QVERIFY2(pageSize.hasMatch(), qPrintable(info));
    // Template sizes are in inches, hence the factor 72. Rounding to twips stays well within the
    // tolerance: A4 is 210 / 25.4 × 72 = 595.28 points wide against 595.3 on the page.
    QVERIFY2(std::abs(pageSize.captured(1).toDouble() - t.pageWidth * 72) < 0.1
                 && std::abs(pageSize.captured(2).toDouble() - t.pageHeight * 72) < 0.1,
             qPrintable(info));

    const QString images = run(m_pdfimages, {u"-list"_s, pdf}, log);
    QVERIFY2(!images.isNull(), qPrintable(log));
    // Matches rows of type "image" and captures their page number. Rows of other types, such as
    // the soft mask of a picture, are not counted.
    const QRegularExpression imageRow(u"^\\s*(\\d+)\\s+\\d+\\s+image\\s"_s,
                                      QRegularExpression::MultilineOption);

    // Computed once for a label at the origin and moved to each label further down. A picture
    // changes the layout, so the flag has to match how the document was made.
    const QRectF textBox = LabelLayout::geometry(QRectF(0, 0, t.width * 72, t.height * 72), t,
                                                 sheet.withPicture)
                               .text;
    for (qsizetype page = 1; page <= 2; ++page) {
        // `first` is included, `last` is not: with 30 per sheet and 33 labels, page 1 covers 0 to
        // 29 and page 2 covers 30 to 32.
        const qsizetype first = (page - 1) * t.perSheet();
        const qsizetype last = std::min<qsizetype>(page * t.perSheet(), sheet.labels.size());
        const QString pageArgument = QString::number(page);

        const QString html = run(m_pdftotext, {u"-bbox"_s, u"-f"_s, pageArgument, u"-l"_s,
                                               pageArgument, pdf, u"-"_s},
                                 log);
        QVERIFY2(!html.isNull(), qPrintable(log));
        // Boxes are collected in a list per word, so that a label printed twice is noticed instead
        // of overwriting the first.
        QHash<QString, QList<QRectF>> found;
        for (const Word &word : words(html))
            found[word.text].append(word.box);
        // Goes through all labels on both pages, so a label that slipped onto the wrong page fails
        // there as well.
        for (qsizetype i = 0; i < sheet.labels.size(); ++i) {
            const QList<QRectF> boxes = found.value(token(i));
            const QString where = u"label %1 on page %2"_s.arg(i + 1).arg(page);
            if (i < first || i >= last) {
                QVERIFY2(boxes.isEmpty(), qPrintable(where + u" should not be there"_s));
                continue;
            }
            QVERIFY2(boxes.size() == 1, qPrintable(where + u" not found once"_s));
            // The index runs on across the pages, so on page 2 it starts at perSheet(). The result
            // is compared with page coordinates and so has to be the label's place on its own
            // page, in points.
            const QRectF frame = t.rect(i);
            const QRectF allowed = textBox.translated(frame.topLeft())
                                       .adjusted(-slack, -slack, slack, slack);
            // The lines are left-aligned: the first word starts at the text box's left edge.
            QVERIFY2(std::abs(boxes[0].left() - (frame.left() + textBox.left())) <= slack,
                     qPrintable(where + u": starts at x = %1, not %2"_s.arg(boxes[0].left())
                                           .arg(frame.left() + textBox.left())));
            QVERIFY2(allowed.contains(boxes[0]),
                     qPrintable(where + u": (%1, %2, %3, %4) outside (%5, %6, %7, %8)"_s
                                           .arg(boxes[0].x()).arg(boxes[0].y())
                                           .arg(boxes[0].width()).arg(boxes[0].height())
                                           .arg(allowed.x()).arg(allowed.y())
                                           .arg(allowed.width()).arg(allowed.height())));
        }

        // A second run without -bbox gives running text with the special characters unescaped, so
        // the phrase can be searched for whole. Only the first label carries it, hence page 1
        // alone.
        const QString text = run(m_pdftotext, {u"-f"_s, pageArgument, u"-l"_s, pageArgument,
                                               pdf, u"-"_s},
                                 log);
        QVERIFY2(!text.isNull(), qPrintable(log));
        QCOMPARE(text.contains(u"Smith & Sons <Ltd>"_s), page == 1);

        qsizetype pictures = 0;
        for (auto it = imageRow.globalMatch(images); it.hasNext();) {
            if (it.next().captured(1) == pageArgument)
                ++pictures;
        }
        // One picture for each label on the page, so the second page is expected to have three;
        // sheets without pictures must have none.
        QCOMPARE(pictures, sheet.withPicture ? last - first : 0);
    }
}

QTEST_MAIN(TestLibreOfficeDocx)
#include "tst_libreoffice_docx.moc"
