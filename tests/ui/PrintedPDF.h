// SPDX-License-Identifier: MIT
#pragma once

// Reading printed and saved label sheets back with poppler (pdfinfo, pdftotext -bbox,
// pdftoppm), so the print tests can tell whether a printed sheet matches the saved PDF.

#include <QImage>
#include <QRect>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <optional>

namespace PrintedPDF {

// The tools the checks need; empty when one is missing (the caller fails with its own words).
inline QString missingTool()
{
    for (const char *tool : {"pdfinfo", "pdftotext", "pdftoppm"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return QString::fromLatin1(tool);
    }
    return {};
}

// Standard output of a successful run; nothing when the program failed.
inline std::optional<QString> runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString run(const QString &program, const QStringList &arguments)
{
    return runTool(program, arguments).value_or(QString());
}

struct Info
{
    int pages = 0;
    QStringList pageSizes; // "612 x 792 pts (letter)" for each page
    QString title;
};

inline Info info(const QString &pdf)
{
    Info result;
    const QString general = run(QStringLiteral("pdfinfo"), {pdf});
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                          QRegularExpression::MultilineOption);
    static const QRegularExpression title(QStringLiteral("^Title:\\s+(.*)$"),
                                          QRegularExpression::MultilineOption);
    result.pages = pages.match(general).captured(1).toInt();
    result.title = title.match(general).captured(1);
    const QString perPage = run(QStringLiteral("pdfinfo"),
                                {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                 QString::number(result.pages), pdf});
    static const QRegularExpression size(QStringLiteral("^Page\\s+\\d+ size:\\s+(.*)$"),
                                         QRegularExpression::MultilineOption);
    for (auto it = size.globalMatch(perPage); it.hasNext();)
        result.pageSizes.append(it.next().captured(1).trimmed());
    return result;
}

// One word on a page and its box, in points from the top-left corner.
struct Word
{
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

inline QList<Word> words(const QString &pdf, int page)
{
    const QString html = run(QStringLiteral("pdftotext"),
                             {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                              QStringLiteral("-l"), QString::number(page), pdf,
                              QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">(.*?)</word>)re"));
    QList<Word> result;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        result.append(Word{m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                           m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return result;
}

// An empty text when the two pages carry the same words at the same places (within
// `tolerance` points); otherwise what differs first.
inline QString compareWords(const QList<Word> &actual, const QList<Word> &expected,
                            double tolerance)
{
    if (actual.size() != expected.size())
        return QStringLiteral("%1 words instead of %2").arg(actual.size()).arg(expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        const Word &a = actual.at(i);
        const Word &e = expected.at(i);
        const double off = std::max({std::abs(a.xMin - e.xMin), std::abs(a.yMin - e.yMin),
                                     std::abs(a.xMax - e.xMax), std::abs(a.yMax - e.yMax)});
        if (a.text != e.text || off > tolerance) {
            return QStringLiteral("word %1: \"%2\" at (%3, %4)-(%5, %6), expected \"%7\" at "
                                  "(%8, %9)-(%10, %11)")
                .arg(i)
                .arg(a.text)
                .arg(a.xMin)
                .arg(a.yMin)
                .arg(a.xMax)
                .arg(a.yMax)
                .arg(e.text)
                .arg(e.xMin)
                .arg(e.yMin)
                .arg(e.xMax)
                .arg(e.yMax);
        }
    }
    return {};
}

// A page rendered in grey at `dpi`; a null image when poppler could not render it.
inline QImage render(const QString &pdf, int page, int dpi)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    if (!runTool(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dpi),
                  QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                  QString::number(page), QStringLiteral("-singlefile"), pdf, prefix}))
        return {};
    return QImage(prefix + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
}

// The share of pixels (0 to 1) whose grey levels differ by more than `threshold` of 255.
inline double differingShare(const QImage &a, const QImage &b, int threshold)
{
    if (a.size() != b.size() || a.isNull())
        return 1;
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar *rowA = a.constScanLine(y);
        const uchar *rowB = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x) {
            if (std::abs(int(rowA[x]) - int(rowB[x])) > threshold)
                ++differing;
        }
    }
    return double(differing) / (double(a.width()) * a.height());
}

// The smallest rectangle holding every dark pixel (grey level below 128) inside `area` of a
// grey image; an empty rectangle when there is none.
inline QRect inkBox(const QImage &image, const QRect &area)
{
    const QRect bounds = area.intersected(image.rect());
    int left = bounds.right() + 1, top = bounds.bottom() + 1, right = -1, bottom = -1;
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
        const uchar *row = image.constScanLine(y);
        for (int x = bounds.left(); x <= bounds.right(); ++x) {
            if (row[x] < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace PrintedPDF
