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

} // namespace

QByteArray make(const QList<QStringList> &labels, const LabelTemplate &labelTemplate,
                const LabelStyle &style, const std::optional<LabelImage> &image, bool outlines)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};

    const SheetPainter::Sheet sheet{labels, labelTemplate, style, image, outlines};
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(QString());
        writer.setCreator(QString());
        writer.setResolution(resolution);
        const QPageLayout layout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                 QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        if (!writer.setPageLayout(layout))
            return {};

        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        LabelLayout::Measurer measurer(&writer);
        const qint64 pages = SheetPainter::pageCount(labels.size(), labelTemplate);
        for (qint64 page = 0; page < pages; ++page) {
            if (page > 0 && !writer.newPage())
                return {};
            SheetPainter::paintPage(painter, sheet, page, measurer);
        }
        if (!painter.end())
            return {};
    }
    return bytes;
}

} // namespace LabelPDF
