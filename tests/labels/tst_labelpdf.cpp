// SPDX-License-Identifier: MIT
// The PDF sheet as poppler reads it back: page count and size, where each line lands, which
// font it is set in, what is clipped and what is drawn at all.
#include "labels/LabelPDF.h"

#include "labels/LabelLayout.h"
#include "labels/SheetPainter.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// One piece of text as pdftotext reports it, used for whole lines by lines() and for single words
// by words(). The box is measured from the page's top left corner, like the rectangles the layout
// code hands out, so the tests compare the two directly.
struct Line
{
    QString text;
    QRectF box; // points, y downwards
};

// Holds one PDF on disk and answers questions about it by running poppler's command line tools.
// Nothing is cached: each query starts a new process on the same file, so a test that needs an
// answer twice should keep the result.
class Poppler
{
public:
    // The file object closes at the end of the constructor, which flushes the bytes before a tool
    // opens the sheet. If the file can't be opened there is nothing to read, and the tools report
    // the failure when they run.
    explicit Poppler(const QByteArray &pdf)
    {
        m_path = m_dir.filePath("sheet.pdf");
        QFile file(m_path);
        if (file.open(QIODevice::WriteOnly))
            file.write(pdf);
    }

    // Runs a poppler tool on the sheet; fails the test when the tool is missing or fails.
    QByteArray run(const QString &program, QStringList args, const QStringList &after = {}) const
    {
        // Poppler's tools take options, then the input file, then the output, so `after` carries
        // what must follow the path: "-" for standard output, or the file prefix for pdftoppm.
        args.append(m_path);
        args.append(after);
        QProcess process;
        process.start(program, args);
        // waitForFinished() also returns false when the program could not be started, so this one
        // condition covers a missing tool, a run of over a minute, a crash and a non-zero exit
        // code.
        if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0) {
            // The failure shows up here as a warning and an empty result. The readers then see no
            // output: info() gives "<absent>", and lines(), words() and fonts() give empty lists,
            // which the callers' comparisons have to catch.
            qWarning("%s failed: %s", qPrintable(program),
                     qPrintable(process.errorString() + process.readAllStandardError()));
            return {};
        }
        return process.readAllStandardOutput();
    }

    // Picks one value from pdfinfo's "Key:   value" rows. A key that is there with nothing after
    // it gives an empty string, a key that is not there gives "<absent>"; pages() relies on that
    // difference for the title and the author.
    QString info(const QString &key) const
    {
        const QString out = QString::fromUtf8(run("pdfinfo", {}));
        // The key goes into the pattern unescaped, so it must hold no regex characters. The gap is
        // matched as spaces rather than \s, because \s would run over the line end and an empty
        // value would pick up the next row.
        const QRegularExpression re("^" + key + ":[ ]*(.*)$", QRegularExpression::MultilineOption);
        const auto match = re.match(out);
        return match.hasMatch() ? match.captured(1).trimmed() : QStringLiteral("<absent>");
    }

    // The text lines of one page (1-based), in reading order.
    QList<Line> lines(int page) const
    {
        // The same number for -f and -l limits the output to that page, and the "-" after the path
        // sends it to standard output, where run() collects it.
        const QString out = QString::fromUtf8(run(
            "pdftotext", {"-bbox-layout", "-f", QString::number(page), "-l", QString::number(page)},
            {"-"}));
        // The raw string needs its own delimiter because the pattern itself contains )" after each
        // number. A line element spans several rows of output, hence the dot matching line ends;
        // the lazy group stops at the first closing tag.
        static const QRegularExpression lineRe(
            R"re(<line xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</line>)re",
            QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression wordRe(R"(<word[^>]*>(.*?)</word>)");
        QList<Line> result;
        for (auto it = lineRe.globalMatch(out); it.hasNext();) {
            const auto m = it.next();
            // The line's text is rebuilt from its words with one space between them, so the width
            // of the gaps on the page is not kept, and a test line compared with it must use
            // single spaces.
            QStringList words;
            for (auto w = wordRe.globalMatch(m.captured(5)); w.hasNext();)
                words.append(w.next().captured(1));
            // Poppler gives two corners while QRectF takes a corner and a size, so the minimum is
            // subtracted from the maximum: xMin 20 and xMax 65 become x 20, width 45.
            const double x0 = m.captured(1).toDouble();
            const double y0 = m.captured(2).toDouble();
            result.append({words.join(' '),
                           QRectF(x0, y0, m.captured(3).toDouble() - x0,
                                  m.captured(4).toDouble() - y0)});
        }
        return result;
    }

    // The words of one page (1-based), each with its box.
    QList<Line> words(int page) const
    {
        const QString out = QString::fromUtf8(run(
            "pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page)},
            {"-"}));
        // With -bbox the word elements are not grouped in lines, and each stands on one row, so
        // the dot need not match line ends here. Entities in the text are not decoded, which does
        // no harm when both sides of a comparison come from this method.
        static const QRegularExpression wordRe(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>)re");
        QList<Line> result;
        for (auto it = wordRe.globalMatch(out); it.hasNext();) {
            const auto m = it.next();
            const double x0 = m.captured(1).toDouble();
            const double y0 = m.captured(2).toDouble();
            result.append({m.captured(5), QRectF(x0, y0, m.captured(3).toDouble() - x0,
                                                 m.captured(4).toDouble() - y0)});
        }
        return result;
    }

    // Reads the first column of pdffonts' table. The two rows skipped are the column titles and
    // the rule below them. The list has one entry for each font in the file, not for each use of
    // it.
    QStringList fonts() const
    {
        QStringList names;
        const QStringList rows = QString::fromUtf8(run("pdffonts", {})).split('\n');
        for (const QString &row : rows.mid(2)) {
            const QString name = row.section(' ', 0, 0);
            // An embedded subset carries a tag before its name, as in "ABCDEF+DejaVuSans". Taking
            // the last part after '+' gives "DejaVuSans", and leaves a name without a tag as it
            // is.
            if (!name.isEmpty())
                names.append(name.section('+', -1));
        }
        return names;
    }

    // Page 1 rendered in grey at 4 pixels per point.
    QImage render() const
    {
        const QString prefix = m_dir.filePath("page");
        // PDF has 72 points to the inch, so 288 dots per inch make 4 pixels per point, the factor
        // darkest() multiplies by; the two must change together. With -singlefile the output is
        // named page.pgm, with no page number added.
        run("pdftoppm", {"-gray", "-r", "288", "-f", "1", "-l", "1", "-singlefile"}, {prefix});
        return QImage(prefix + ".pgm");
    }

private:
    // Deletes the sheet and the rendered page when the object goes. An image returned by render()
    // is already loaded into memory, so it may outlive a temporary Poppler.
    QTemporaryDir m_dir;
    QString m_path;
};

// The darkest pixel of the rendered page inside `area` (points).
int darkest(const QImage &page, const QRectF &area)
{
    // toAlignedRect() rounds outwards, so a pixel the area merely touches counts: x 10.1 with
    // width 1 becomes 40.4 to 44.4, which is pixels 40 to 44. That is why callers that look for
    // white paper pull their areas in a little from nearby edges.
    const QRect pixels = QRectF(area.x() * 4, area.y() * 4, area.width() * 4, area.height() * 4)
                             .toAlignedRect()
                             .intersected(page.rect());
    // The search starts at white, so an area that lies wholly off the page gives 255, the same as
    // blank paper.
    int value = 255;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            value = std::min(value, qGray(page.pixel(x, y)));
    return value;
}

// The tests that check metrics or font names need a known family rather than the default one;
// positions() looks for "DejaVuSans" and "DejaVuSans-Bold" in the PDF. The other settings keep
// their defaults.
LabelStyle pinnedStyle()
{
    LabelStyle style;
    style.fontFamily = QStringLiteral("DejaVu Sans");
    return style;
}

// Draws a plain red image, encodes it as PNG in memory and takes it through normalizedPNG() and
// fromPNG(), the way real picture bytes would come in. positions() dereferences the result, so the
// sizes used must give a picture.
std::optional<LabelImage> redPicture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return LabelImage::fromPNG(LabelImage::normalizedPNG(bytes));
}

// Tests count on this label having three lines: pages() expects 3 lines for each label, and
// missingFamilyStillDraws() expects 3 in total.
const QStringList annLee{"Ann Lee", "1 Elm St", "Springvale IL"};

// A US Letter sheet of `labels` drawn line by line with QPainter::drawText, each line where
// the sheet puts it: the reference for how the sheet's own drawing must come out.
QByteArray drawnByQt(const QList<QStringList> &labels, const LabelTemplate &t,
                     const LabelStyle &style)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // 7200 units to the inch are 100 units to the point, hence the factor of 100 where the text is
    // drawn. Positions are thus kept to a hundredth of a point.
    writer.setResolution(7200);
    // With no margins the painter's origin is the corner of the paper, so the sheet's coordinates
    // can be used without an offset.
    writer.setPageLayout(QPageLayout(SheetPainter::pageSize(t), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    QPainter painter(&writer);
    painter.setPen(Qt::black);
    LabelLayout::Measurer measurer(&writer);
    // No new page is started in this loop, so the labels must fit on one sheet.
    for (qsizetype slot = 0; slot < labels.size(); ++slot) {
        const QStringList &lines = labels.at(slot);
        const QRectF box = LabelLayout::geometry(t.rect(slot), t, false).text;
        // The size is worked out for the label as a whole, so its lines share one size and one
        // line height.
        const double size = LabelLayout::fontSize(lines, style, t, box.size(), measurer);
        const double lineHeight = LabelLayout::lineHeight(size);
        // Centres the block of lines in the box. Three lines of 12 points in a box of 60 start (60
        // - 36) / 2 = 12 points down; a block taller than the box would give a negative offset,
        // and the maximum with 0 starts it at the top edge instead.
        const double top =
            box.top() + std::max((box.height() - double(lines.size()) * lineHeight) / 2, 0.0);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const bool bold = i == 0 && style.boldFirstLine;
            const double width = measurer.width(lines.at(i), style, size, bold);
            const double x = style.alignment == LabelStyle::Alignment::Center
                                 ? box.center().x() - width / 2
                                 : box.left();
            const double ascent = measurer.ascent(style, size, bold);
            const double descent = measurer.descent(style, size, bold);
            // The text is centred within its line height: with a line height of 12, an ascent of 9
            // and a descent of 2, the spare point is split and the glyph box starts 0.5 below the
            // line's top.
            const double y = top + double(i) * lineHeight + (lineHeight - (ascent + descent)) / 2;
            painter.setFont(measurer.font(style, size, bold));
            // drawText() takes the baseline, not the top, so the ascent is added before scaling to
            // the writer's units.
            painter.drawText(QPointF(x * 100, (y + ascent) * 100), lines.at(i));
        }
    }
    // Ending the painter completes the PDF in `bytes`. Left to the destructor, that would happen
    // after the return value had been formed.
    painter.end();
    return bytes;
}

} // namespace

// Each test builds a sheet with LabelPDF and compares what poppler finds in it with figures from
// LabelLayout and SheetPainter, or with fixed values. A slot ending in _data supplies the rows for
// the slot of the same name. The run needs pdfinfo, pdftotext, pdffonts and pdftoppm on the path,
// and DejaVu Sans installed.
class TestLabelPDF : public QObject
{
    Q_OBJECT

private slots:
    void pages_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("pageSize");
        // The expected sizes are in pdfinfo's own wording, paper name included.
        const QString letter = "612 x 792 pts (letter)";
        const QString a4 = "595.276 x 841.89 pts (A4)";
        // An empty list still makes one blank page rather than a document without pages.
        QTest::newRow("no labels") << "5160" << 0 << 1 << letter;
        QTest::newRow("one sheet") << "5160" << 30 << 1 << letter;
        QTest::newRow("one over") << "5160" << 31 << 2 << letter;
        QTest::newRow("return labels, full") << "5167" << 80 << 1 << letter;
        QTest::newRow("return labels, one over") << "5167" << 81 << 2 << letter;
        QTest::newRow("8662 three sheets") << "8662" << 29 << 3 << letter;
        QTest::newRow("A4, no labels") << "7160" << 0 << 1 << a4;
        QTest::newRow("A4, one over") << "7160" << 22 << 2 << a4;
        QTest::newRow("A4 Zweckform, two sheets") << "zweckform-3474" << 48 << 2 << a4;
    }
    void pages()
    {
        QFETCH(QString, id);
        QFETCH(int, count);
        QFETCH(int, pages);
        QFETCH(QString, pageSize);
        const LabelTemplate t = LabelTemplate::named(id);
        // The page count is checked twice, first as SheetPainter predicts it and then as the
        // finished file has it, so the two can't drift apart.
        QCOMPARE(SheetPainter::pageCount(count, t), pages);
        const QByteArray pdf =
            LabelPDF::make(QList<QStringList>(count, annLee), t, pinnedStyle(), std::nullopt, false);
        QVERIFY(pdf.startsWith("%PDF-"));
        const Poppler poppler(pdf);
        QCOMPARE(poppler.info("Pages"), QString::number(pages));
        QCOMPARE(poppler.info("Page size"), pageSize);
        QCOMPARE(poppler.info("Title"), "");
        QCOMPARE(poppler.info("Creator"), "");
        QCOMPARE(poppler.info("Author"), "<absent>");
        if (count > 0) {
            const QList<Line> last = poppler.lines(pages);
            // The last page holds what is left after the full ones. For 31 labels on sheets of 30
            // that is 3 * (31 - 30) = 3 lines.
            QCOMPARE(last.size(), 3 * (count - (pages - 1) * int(t.perSheet())));
        }
    }

    // Every line sits where the painter put it: left edge or centre, vertically centred as a
    // block, bold first line where asked, and never wider than its text box.
    void positions_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("center");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QStringList>("lines");
        const QStringList longLine{"Steinhausen Apartments", "12 Elm St"};
        QTest::newRow("left") << "5160" << false << false << false << annLee;
        QTest::newRow("centre") << "5160" << true << false << false << annLee;
        QTest::newRow("bold first line") << "5160" << false << true << false << annLee;
        QTest::newRow("centre beside picture") << "5160" << true << false << true << annLee;
        QTest::newRow("long line sized down") << "5160" << false << true << true << longLine;
        QTest::newRow("return label") << "5167" << true << true << false << annLee;
        QTest::newRow("large label, one line") << "8662" << false << false << true
                                               << QStringList{"Ann"};
    }
    void positions()
    {
        QFETCH(QString, id);
        QFETCH(bool, center);
        QFETCH(bool, bold);
        QFETCH(bool, picture);
        QFETCH(QStringList, lines);
        const LabelTemplate t = LabelTemplate::named(id);
        LabelStyle style = pinnedStyle();
        style.alignment = center ? LabelStyle::Alignment::Center : LabelStyle::Alignment::Left;
        style.boldFirstLine = bold;
        // The picture is wider than it is high, so that it does not fill its square and the strip
        // above it can be checked below.
        const auto image = picture ? redPicture(300, 200) : std::nullopt;
        const int slot = int(t.perSheet()) - 1; // the last slot, away from the origin
        // The slots before the last one get labels without lines. They draw no text, so whatever
        // poppler finds belongs to the label under test.
        QList<QStringList> labels(slot + 1, QStringList{});
        labels[slot] = lines;
        const Poppler poppler(LabelPDF::make(labels, t, style, image, false));
        const QList<Line> found = poppler.lines(1);
        QCOMPARE(found.size(), lines.size());

        // Whether there is a picture decides which text box applies, so the same flag must go in
        // here as was used to make the sheet.
        const QRectF box = LabelLayout::geometry(t.rect(slot), t, picture).text;
        // This measurer is not tied to a PDF writer, unlike the one in drawnByQt(). The expected
        // positions are therefore compared to within half a point, not exactly.
        LabelLayout::Measurer measurer;
        const double size = LabelLayout::fontSize(lines, style, t, box.size(), measurer);
        const double lineHeight = LabelLayout::lineHeight(size);
        const double top =
            box.top() + std::max((box.height() - double(lines.size()) * lineHeight) / 2, 0.0);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const bool isBold = i == 0 && bold;
            const Line &line = found.at(i);
            QCOMPARE(line.text, lines.at(i));
            const double width = measurer.width(lines.at(i), style, size, isBold);
            QVERIFY2(qAbs(line.box.width() - width) < 0.5, qPrintable(line.text));
            // Text has to stay 2 points narrower than its box; the 0.5 is the measuring tolerance
            // used throughout this test.
            QVERIFY(line.box.width() <= box.width() - 2 + 0.5);
            if (center)
                QVERIFY(qAbs(line.box.center().x() - box.center().x()) < 0.5);
            else
                QVERIFY(qAbs(line.box.left() - box.left()) < 0.5);
            const double height = measurer.ascent(style, size, isBold)
                                  + measurer.descent(style, size, isBold);
            const double y = top + double(i) * lineHeight + (lineHeight - height) / 2;
            QVERIFY2(qAbs(line.box.top() - y) < 0.5, qPrintable(QString::number(line.box.top())));
        }
        const QStringList fonts = poppler.fonts();
        QCOMPARE(fonts.contains("DejaVuSans-Bold"), bold);
        // The regular face is missing only when the label's single line is bold. A bold first line
        // followed by others needs both faces.
        QCOMPARE(fonts.contains("DejaVuSans"), !bold || lines.size() > 1);

        if (picture) {
            const QImage page = poppler.render();
            const QRectF square = *LabelLayout::geometry(t.rect(slot), t, true).image;
            const QRectF drawn = image->fitted(square);
            // The area is pulled in by 2 points on each side so that blended edge pixels don't
            // count, and the strip above the picture by 1 point for the same reason.
            QVERIFY(darkest(page, drawn.adjusted(2, 2, -2, -2)) < 200); // red is mid-grey
            QCOMPARE(darkest(page, QRectF(square.left(), square.top(), square.width(),
                                          drawn.top() - square.top()).adjusted(1, 1, -1, -1)),
                     255);
        }
    }

    // Every slot of every A4 sheet, read back by poppler from a page of 595.28 × 841.89
    // points: each label's line starts at its text box's left edge and sits at its height,
    // within half a point.
    void everySlotOfA4Sheets_data()
    {
        QTest::addColumn<QString>("id");
        // The rows come from the list of templates itself, so an A4 sheet added there is tested
        // without a change here.
        for (const LabelTemplate &t : LabelTemplate::all()) {
            if (t.page() == LabelTemplate::Page::A4)
                QTest::newRow(qPrintable(t.id)) << t.id;
        }
    }
    void everySlotOfA4Sheets()
    {
        QFETCH(QString, id);
        const LabelTemplate t = LabelTemplate::named(id);
        const LabelStyle style = pinnedStyle();
        QList<QStringList> labels;
        // Tokens are unique and of equal length, slot 0 being "Q001" and slot 20 "Q021". They are
        // looked up by text further down because poppler's reading order need not be the slot
        // order.
        for (qint64 slot = 0; slot < t.perSheet(); ++slot)
            labels.append({QStringLiteral("Q%1").arg(slot + 1, 3, 10, QLatin1Char('0'))});
        const Poppler poppler(LabelPDF::make(labels, t, style, std::nullopt, true));
        QCOMPARE(poppler.info("Pages"), "1");
        QCOMPARE(poppler.info("Page size"), "595.276 x 841.89 pts (A4)");
        const QString box = QString::fromUtf8(poppler.run("pdfinfo", {"-box"}));
        // The media box is checked to a hundredth of a point: a page rounded to whole points, 595
        // x 842, would fail here.
        QVERIFY2(box.contains(QRegularExpression("MediaBox:\\s+0\\.00\\s+0\\.00\\s+595\\.28\\s+841\\.89")),
                 qPrintable(box));

        const QList<Line> found = poppler.lines(1);
        QCOMPARE(found.size(), labels.size());
        LabelLayout::Measurer measurer;
        for (qint64 slot = 0; slot < t.perSheet(); ++slot) {
            const QString token = labels.at(slot).constFirst();
            const auto line = std::find_if(found.begin(), found.end(),
                                           [&](const Line &l) { return l.text == token; });
            QVERIFY2(line != found.end(), qPrintable(token));
            const QRectF text = LabelLayout::geometry(t.rect(slot), t, false).text;
            const double size = LabelLayout::fontSize(labels.at(slot), style, t, text.size(), measurer);
            const double lineHeight = LabelLayout::lineHeight(size);
            const double height = measurer.ascent(style, size, false)
                                  + measurer.descent(style, size, false);
            // With a single line the line height cancels out. In a box 60 high, a line height of
            // 12 and glyphs 10 high give 24 + 1 = 25, the same as (60 - 10) / 2.
            const double top = text.top() + (text.height() - lineHeight) / 2
                               + (lineHeight - height) / 2;
            QVERIFY2(qAbs(line->box.left() - text.left()) < 0.5,
                     qPrintable(token + QStringLiteral(" at x %1, not %2").arg(line->box.left()).arg(text.left())));
            QVERIFY2(qAbs(line->box.top() - top) < 0.5,
                     qPrintable(token + QStringLiteral(" at y %1, not %2").arg(line->box.top()).arg(top)));
        }
    }

    // A start on a partly used sheet and copies of each label: the pages, the first filled
    // slot, and the slots before it left empty.
    void startAndCopies_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("count");    // labels before copies
        QTest::addColumn<int>("start");    // from 1
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("onFirstPage"); // labels
        QTest::newRow("start 5") << "5160" << 3 << 5 << 1 << 1 << 3;
        // Starting at slot 5 leaves 30 - 4 = 26 slots, so 26 labels end the sheet exactly and the
        // 27 of the next row need a second one.
        QTest::newRow("the rest of a sheet, exactly") << "5160" << 26 << 5 << 1 << 1 << 26;
        QTest::newRow("one more than the rest") << "5160" << 27 << 5 << 1 << 2 << 26;
        QTest::newRow("last slot") << "5160" << 2 << 30 << 1 << 2 << 1;
        QTest::newRow("copies") << "5160" << 16 << 1 << 2 << 2 << 30;
        // Five labels in three copies are 15. Starting at slot 20, two fit on the first sheet and
        // 13 go on to the second, so the copies of one label are split between pages.
        QTest::newRow("start and copies, A4") << "7160" << 5 << 20 << 3 << 1 + 1 << 2;
        QTest::newRow("return labels") << "5167" << 1 << 41 << 40 << 1 << 40;
    }
    void startAndCopies()
    {
        QFETCH(QString, id);
        QFETCH(int, count);
        QFETCH(int, start);
        QFETCH(int, copies);
        QFETCH(int, pages);
        QFETCH(int, onFirstPage);
        const LabelTemplate t = LabelTemplate::named(id);
        QList<QStringList> labels;
        // LabelPDF::make() is given no number of copies: the caller repeats the label in the list,
        // and the copies must stand next to each other to land in neighbouring slots.
        for (int i = 0; i < count; ++i) {
            for (int c = 0; c < copies; ++c)
                labels.append({QStringLiteral("L%1").arg(i + 1, 3, 10, QLatin1Char('0'))});
        }
        // Users count slots from 1, the sheet code from 0.
        const int firstSlot = start - 1;
        QCOMPARE(SheetPainter::pageCount(labels.size(), t, firstSlot), pages);
        const Poppler poppler(
            LabelPDF::make(labels, t, pinnedStyle(), std::nullopt, false, firstSlot));
        QCOMPARE(poppler.info("Pages"), QString::number(pages));
        const QList<Line> first = poppler.lines(1);
        QCOMPARE(first.size(), onFirstPage);
        // The first label is in the first slot after the used ones, its copies right after.
        QRectF top = first.first().box;
        // Finds the line that is highest on the page and, in that row, furthest left, without
        // relying on poppler's order. Tops less than a point apart count as the same row, so tiny
        // differences in height don't decide.
        for (const Line &line : first) {
            if (line.box.top() < top.top() - 1
                || (qAbs(line.box.top() - top.top()) < 1 && line.box.left() < top.left()))
                top = line.box;
        }
        QVERIFY2(t.rect(firstSlot).contains(top), qPrintable(first.first().text));
        for (qint64 slot = 0; slot < firstSlot; ++slot) {
            for (const Line &line : first)
                QVERIFY(!t.rect(slot).intersects(line.box));
        }
        qsizetype firstLabelCopies = 0;
        for (const Line &line : first)
            firstLabelCopies += line.text == u"L001";
        // The first sheet may have room for fewer labels than there are copies: with 3 copies and
        // 2 slots left, two are found here and the third is on the next page.
        QCOMPARE(firstLabelCopies, qsizetype(std::min(copies, onFirstPage)));
        if (pages > 1) {
            // The second sheet starts in its first slot.
            const QList<Line> second = poppler.lines(2);
            QVERIFY(!second.isEmpty());
            QVERIFY(std::any_of(second.begin(), second.end(),
                                [&](const Line &line) { return t.rect(0).contains(line.box); }));
        }
    }

    void tooTallIsCutAtTheBox()
    {
        const LabelTemplate t = LabelTemplate::named("5167");
        QStringList lines;
        for (int i = 1; i <= 8; ++i)
            lines.append(QStringLiteral("Line %1 WWWW").arg(i));
        const LabelStyle style = pinnedStyle();
        const QRectF box = LabelLayout::geometry(t.rect(0), t, false).text;
        // Eight lines are more than this label can hold, so sizing stops at 6 points and the block
        // stays taller than its box. The rest of the test depends on that overflow.
        QCOMPARE(LabelLayout::fontSize(lines, style, t, box.size()), 6.0);

        const Poppler poppler(LabelPDF::make({lines}, t, style, std::nullopt, false));
        const QList<Line> found = poppler.lines(1);
        QVERIFY(!found.isEmpty());
        QCOMPARE(found.first().text, lines.first());
        // A block too tall for its box starts at the box's top instead of being centred, so the
        // first line is whole and the cut falls at the bottom.
        QVERIFY(qAbs(found.first().box.top() - (box.top() + 0.6 - 0.2)) < 1.0);

        const QImage page = poppler.render();
        QVERIFY(darkest(page, box) < 128);
        // Below the box, down to the next label, nothing is drawn.
        const QRectF below(box.left(), box.bottom() + 0.25, box.width(),
                           t.rect(t.columns).top() - box.bottom() - 0.5);
        QCOMPARE(darkest(page, below), 255);
    }

    void outlinesOnlyWhenAsked()
    {
        const LabelTemplate t = LabelTemplate::named("5160");
        // Despite the name, this is a strip 2 points wide across the middle of slot 5's left edge,
        // where the outline runs straight down.
        const QRectF corner(t.rect(5).left() - 1, t.rect(5).center().y() - 5, 2, 10);
        const QImage without = Poppler(LabelPDF::make({}, t, pinnedStyle(), std::nullopt, false)).render();
        // With no labels and no outlines the whole page has to be white.
        QCOMPARE(darkest(without, QRectF(0, 0, 612, 792)), 255);
        const QImage with = Poppler(LabelPDF::make({}, t, pinnedStyle(), std::nullopt, true)).render();
        const int grey = darkest(with, corner);
        // The outline must be visible but light: neither white paper nor a black line passes.
        QVERIFY2(grey < 250 && grey > 150, qPrintable(QString::number(grey)));
        QCOMPARE(SheetPainter::outlineRadius(t), 6.0);
        QCOMPARE(SheetPainter::outlineRadius(LabelTemplate::named("8662")), 6.0);
        // This sheet expects a radius of 0.12 * 36 = 4.32 points, smaller than the 6 points of the
        // two sheets above.
        QCOMPARE(SheetPainter::outlineRadius(LabelTemplate::named("5167")), 0.12 * 36);
    }

    void missingFamilyStillDraws()
    {
        LabelStyle style;
        // No installed font has this name, so Qt picks a substitute. Which one depends on the
        // machine, so the test checks just that the three lines are there and set in a single
        // font.
        style.fontFamily = "No Such Family 1234";
        const Poppler poppler(LabelPDF::make({annLee}, LabelTemplate::named("5160"), style,
                                             std::nullopt, false));
        QCOMPARE(poppler.lines(1).size(), 3);
        QCOMPARE(poppler.fonts().size(), 1);
    }

    // Written to a device as the pages are drawn: the same bytes as the document made in
    // memory (the A4 page's true size mended on the way), and false when the device stops
    // taking writes.
    void writtenAsDrawn_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<qint64>("acceptedBytes"); // -1: every write is taken

        QTest::newRow("US Letter, all taken") << "5160" << qint64(-1);
        QTest::newRow("A4, all taken") << "7160" << qint64(-1);
        QTest::newRow("refused from the start") << "5160" << qint64(0);
        // The limit has to stay below the size of the finished document, or the device would take
        // everything and the write would succeed.
        QTest::newRow("refused part way") << "7160" << qint64(2000);
    }
    void writtenAsDrawn()
    {
        QFETCH(QString, id);
        QFETCH(qint64, acceptedBytes);

        // Takes writes up to a limit, then refuses them.
        class Limited : public QIODevice
        {
        public:
            // QIODevice refuses writes while closed, so the device opens itself.
            explicit Limited(qint64 limit) : m_limit(limit) { open(QIODevice::WriteOnly); }
            QByteArray bytes;

        protected:
            qint64 readData(char *, qint64) override { return -1; }
            qint64 writeData(const char *data, qint64 size) override
            {
                // A write that would pass the limit is refused whole, not cut short: with a limit
                // of 2000 and 1990 bytes held, 20 more are turned down and the 1990 stay. A
                // negative limit switches the check off.
                if (m_limit >= 0 && bytes.size() + size > m_limit)
                    return -1;
                bytes.append(data, size);
                return size;
            }

        private:
            qint64 m_limit;
        };

        const LabelTemplate t = LabelTemplate::named(id);
        // Three full sheets and one label more, so that drawing runs over several page changes and
        // ends on a fourth page.
        const QList<QStringList> labels(3 * t.perSheet() + 1, annLee);
        Limited device(acceptedBytes);
        const bool written = LabelPDF::write(device, labels, t, pinnedStyle(), std::nullopt, false);
        if (acceptedBytes >= 0) {
            QVERIFY(!written);
            return;
        }
        QVERIFY(written);
        const QByteArray made = LabelPDF::make(labels, t, pinnedStyle(), std::nullopt, false);
        // The two documents are made one after the other and may carry different creation times,
        // so the date is taken out of both before comparing. Latin-1 maps each byte to one
        // character, which keeps the comparison exact for binary content too.
        const QRegularExpression date("/CreationDate \\(D:[0-9Z+'-]*\\)");
        QCOMPARE(QString::fromLatin1(device.bytes).remove(date), QString::fromLatin1(made).remove(date));
        const Poppler poppler(device.bytes);
        QCOMPARE(poppler.info("Pages"), "4");
    }

    // Plain lines (a font without layout tables, characters it sets one glyph each) are drawn
    // as glyph runs, every other line by Qt's text drawing: either way each word must land
    // where Qt's own drawing of the line puts it, set in the same glyphs (poppler reads the
    // same text back).
    void linesLandAsQtDrawsThem_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("center");
        QTest::addColumn<bool>("bold");
        QTest::newRow("Nimbus Sans, left") << "Nimbus Sans" << false << false;
        QTest::newRow("Nimbus Sans, centred, bold first line") << "Nimbus Sans" << true << true;
        QTest::newRow("Nimbus Roman, centred") << "Nimbus Roman" << true << false;
        QTest::newRow("Nimbus Mono PS, bold first line") << "Nimbus Mono PS" << false << true;
        QTest::newRow("DejaVu Sans, centred, bold first line") << "DejaVu Sans" << true << true;
        QTest::newRow("Liberation Serif, left") << "Liberation Serif" << false << false;
    }
    void linesLandAsQtDrawsThem()
    {
        QFETCH(QString, family);
        QFETCH(bool, center);
        QFETCH(bool, bold);
        LabelStyle style;
        style.fontFamily = family;
        style.alignment = center ? LabelStyle::Alignment::Center : LabelStyle::Alignment::Left;
        style.boldFirstLine = bold;
        // The lines mix plain text with cases where simple glyph placement could go wrong:
        // accented and Greek letters, a combining accent, a tab, a very long word, kerning pairs
        // such as "AV", letters that may form ligatures, and Arabic digits that bring in
        // right-to-left handling.
        const QList<QStringList> labels{
            annLee,
            {"Zoë Ångström-Müller", "4821 N.W. Old Settlers' Blvd., #12", "Springfield, IL 62704"},
            {"Wolfeschlegelsteinhausenbergerdorff Apartments", "AVAVAV Wa To", "1 Elm St"},
            {"Ann Αθήνα Lee", "Jose\u0301 Ann\tLee", "$1,234.50 “Quoted” — ½"},
            {"Dvořák Łódź", "office affluent", "Box ١٢٣ Lee"},
        };
        const LabelTemplate t = LabelTemplate::named("5160");
        // Both documents are read with words(), so matching indexes should mean the same word. The
        // text comparison in the loop confirms that before the boxes are compared.
        const QList<Line> drawn = Poppler(LabelPDF::make(labels, t, style, std::nullopt, false)).words(1);
        const QList<Line> reference = Poppler(drawnByQt(labels, t, style)).words(1);
        QCOMPARE(drawn.size(), reference.size());
        // Guards against two empty results agreeing with each other. The labels hold 43 words
        // split at spaces and tabs, so 30 leaves room for poppler dividing them differently.
        QVERIFY(drawn.size() > 30);
        for (qsizetype i = 0; i < drawn.size(); ++i) {
            const Line &word = drawn.at(i);
            const Line &expected = reference.at(i);
            QCOMPARE(word.text, expected.text);
            const QRectF &a = word.box;
            const QRectF &b = expected.box;
            const double off = std::max({qAbs(a.left() - b.left()), qAbs(a.top() - b.top()),
                                         qAbs(a.right() - b.right()), qAbs(a.bottom() - b.bottom())});
            // A hundredth of a point is one unit of the reference writer's resolution, much
            // tighter than the half point allowed elsewhere, because both sides here are real PDF
            // output.
            QVERIFY2(off < 0.01, qPrintable(word.text + ": " + QString::number(off)));
        }
    }

    // Labels asked for a page at a time: never more than a page holds, the same pages as
    // pageCount() counts, each label on its own page in its own slot, also when the empty
    // slots before the first label reach past the first page.
    void fedPageByPage_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("firstSlot");

        // 5160: 30 labels a page.
        QTest::newRow("no labels") << 0 << 0;
        QTest::newRow("one label") << 1 << 0;
        QTest::newRow("a full page") << 30 << 0;
        QTest::newRow("one over a page") << 31 << 0;
        QTest::newRow("three full pages") << 90 << 0;
        QTest::newRow("started part way, filling the page") << 26 << 4;
        QTest::newRow("started part way, onto a second page") << 27 << 4;
        QTest::newRow("started on the last slot") << 2 << 29;
        QTest::newRow("no labels after empty slots") << 0 << 12;
        // 35 empty slots are a whole page and five more, so the first page stays blank and the
        // first label belongs in slot 5 of the second.
        QTest::newRow("empty slots past the first page") << 5 << 35;
        QTest::newRow("empty slots filling two pages") << 1 << 60;
    }
    void fedPageByPage()
    {
        QFETCH(int, count);
        QFETCH(int, firstSlot);
        const LabelTemplate t = LabelTemplate::named("5160");
        const qint64 perSheet = t.perSheet();
        QList<QStringList> labels;
        for (int i = 0; i < count; ++i)
            labels.append({QStringLiteral("Label %1").arg(i)});

        qsizetype next = 0;
        qsizetype largestAsk = 0;
        // Hands out the next labels in order, at most as many as asked for, and an empty list once
        // they run out. It changes `next` and `largestAsk` by reference, so these can be checked
        // after write() returns.
        const LabelPDF::LabelFeed feed = [&](qsizetype asked) {
            largestAsk = std::max(largestAsk, asked);
            const qsizetype given = std::min(asked, labels.size() - next);
            const QList<QStringList> page = labels.sliced(next, given);
            next += given;
            return page;
        };
        QByteArray bytes;
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(LabelPDF::write(buffer, feed, t, pinnedStyle(), std::nullopt, false, firstSlot));
        QVERIFY(largestAsk <= perSheet);
        // The feed must have been emptied: a label left over here would be missing from the
        // sheets.
        QCOMPARE(next, labels.size());

        const qint64 pages = SheetPainter::pageCount(count, t, firstSlot);
        const Poppler poppler(bytes);
        QCOMPARE(poppler.info("Pages"), QString::number(pages));
        for (qint64 page = 0; page < pages; ++page) {
            QStringList expected;
            for (qint64 slot = 0; slot < perSheet; ++slot) {
                // An index below 0 is an empty slot before the first label, one from `count` up is
                // an unused slot after the last.
                const qint64 index = SheetPainter::labelIndex(page, slot, t, firstSlot);
                if (index >= 0 && index < count)
                    expected.append(labels.at(index).constFirst());
            }
            QStringList found;
            for (const Line &line : poppler.lines(int(page) + 1))
                found.append(line.text);
            // Poppler's reading order may differ from the slot order, so both lists are sorted and
            // this check covers just which labels are on the page.
            found.sort();
            expected.sort();
            QCOMPARE(found, expected);
            // The first label of the page sits in its slot.
            const qint64 firstIndex = SheetPainter::labelIndex(page, 0, t, firstSlot);
            const qint64 firstHere = std::max<qint64>(firstIndex, 0);
            // Skips a page without labels. With 35 empty slots the first page starts at index -35
            // and ends before -5, so label 0 isn't on it; the second starts at -5, which puts
            // label 0 in slot 0 - (-5) = 5.
            if (firstHere < count && firstHere < firstIndex + perSheet) {
                const QString text = labels.at(firstHere).constFirst();
                const qint64 slot = firstHere - firstIndex;
                const QList<Line> placed = poppler.lines(int(page) + 1);
                const auto it = std::find_if(placed.cbegin(), placed.cend(),
                                             [&](const Line &l) { return l.text == text; });
                QVERIFY(it != placed.cend());
                QVERIFY2(t.rect(slot).contains(it->box.center()), qPrintable(text));
            }
        }
    }

    void hugeLabelsStayBounded()
    {
        // One line of 400,000 characters, and beside it a label of 2,000 lines. Both must be dealt
        // with in their own slots; text that does not fit must not spill onto further pages.
        const QString wide = QString("Ann ").repeated(100'000);
        const QStringList tall(2'000, QStringLiteral("Lee"));
        const QByteArray pdf = LabelPDF::make({{wide}, tall}, LabelTemplate::named("5160"),
                                              pinnedStyle(), std::nullopt, false);
        const Poppler poppler(pdf);
        QCOMPARE(poppler.info("Pages"), "1");
    }
};

// Sets up the application object that fonts and painting need, then runs the slots. The moc output
// is included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestLabelPDF)
#include "tst_labelpdf.moc"
