// SPDX-License-Identifier: MIT
#include "labels/LabelPDF.h"

#include "labels/LabelLayout.h"
#include "labels/SheetPainter.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace LabelPDF {

namespace {

// 100 device units per point: fine enough that Qt's whole-pixel font sizes are exact to a
// hundredth of a point, so half-point sizes are drawn as chosen.
constexpr int resolution = 7200;

// Qt writes every page's MediaBox in whole points (A4 becomes 595 × 842), and flips its
// drawing about that rounded height. The box is written back with the page's true size
// (595.276 × 841.89 for A4), padded with spaces to the same length so that the offsets in
// the file's cross-reference table stay right; paintOffset() moves the drawing by what the
// rounding took, so every label lands where it belongs on the true page.
QByteArray mediaBox(QSizeF points)
{
    return "/MediaBox [0 0 " + QByteArray::number(points.width(), 'f') + ' '
           + QByteArray::number(points.height(), 'f') + ']';
}

void writeExactMediaBox(QByteArray &pdf, QSize written, QSizeF exact)
{
    const QByteArray from = mediaBox(QSizeF(written));
    QByteArray to = mediaBox(exact);
    if (from == to || to.size() > from.size())
        return;
    to.append(QByteArray(from.size() - to.size(), ' '));
    pdf.replace(from, to);
}

// Points to move the drawing down so that, measured from the top of the true page, it lands
// where it was meant to: Qt measures from the top of the rounded page.
double paintOffset(QSize written, QSizeF exact)
{
    return written.height() - exact.height();
}

} // namespace

QByteArray make(const QList<QStringList> &labels, const LabelTemplate &labelTemplate,
                const LabelStyle &style, const std::optional<LabelImage> &image, bool outlines,
                qint64 firstSlot)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};

    const SheetPainter::Sheet sheet{labels, labelTemplate, style, image, outlines, firstSlot};
    const QSizeF exact = labelTemplate.pagePoints();
    QSize written; // the page size Qt writes, in whole points
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(QString());
        writer.setCreator(QString());
        writer.setResolution(resolution);
        const QPageLayout layout(SheetPainter::pageSize(labelTemplate), QPageLayout::Portrait,
                                 QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        if (!writer.setPageLayout(layout))
            return {};

        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        written = writer.pageLayout().fullRectPoints().size();
        const double offset = paintOffset(written, exact) * resolution / 72;
        LabelLayout::Measurer measurer(&writer);
        const qint64 pages = SheetPainter::pageCount(labels.size(), labelTemplate, firstSlot);
        for (qint64 page = 0; page < pages; ++page) {
            if (page > 0 && !writer.newPage())
                return {};
            painter.save();
            painter.translate(0, offset);
            SheetPainter::paintPage(painter, sheet, page, measurer);
            painter.restore();
        }
        if (!painter.end())
            return {};
    }
    buffer.close();
    writeExactMediaBox(bytes, written, exact);
    return bytes;
}

} // namespace LabelPDF
