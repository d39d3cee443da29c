// SPDX-License-Identifier: MIT
#include "labels/SheetPainter.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace SheetPainter {

namespace {

// Points to the device's units.
struct Scale
{
    // Device units per point; paintPage takes it from the measurer.
    double k;
    QRectF operator()(const QRectF &r) const
    {
        return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
    }
};

// Works in points throughout and multiplies by the scale only where a value goes to the painter or
// into a placed line. The clip and pen it sets are undone before it returns, so the next slot
// starts from paintPage's state.
void paintLabel(QPainter &painter, const Sheet &sheet, const QStringList &lines,
                const QRectF &frame, LabelLayout::Measurer &measurer, const Scale &scale)
{
    const LabelStyle &style = sheet.style;
    const LabelLayout::Geometry geometry =
        LabelLayout::geometry(frame, sheet.labelTemplate, sheet.image.has_value());
    const QRectF &box = geometry.text;

    // Comes before the return for empty lines, so a label without text still shows its picture,
    // and before the clip, which covers only the text box.
    if (sheet.image && geometry.image)
        painter.drawImage(scale(sheet.image->fitted(*geometry.image)), sheet.image->image);
    if (lines.isEmpty())
        return;

    const double size =
        LabelLayout::fontSize(lines, style, sheet.labelTemplate, box.size(), measurer);
    const double lineHeight = LabelLayout::lineHeight(size);
    const double block = double(lines.size()) * lineHeight;
    // Centres the block, but never starts above the box: three 12 pt lines in a 60 pt box start 12
    // pt down, while a 72 pt block starts at the top edge and the clip cuts its end rather than
    // its first line.
    const double top = box.top() + std::max((box.height() - block) / 2, 0.0);

    painter.save();
    painter.setClipRect(scale(box), Qt::IntersectClip);
    painter.setPen(Qt::black);
    QList<LabelLayout::Measurer::Line> placed;
    placed.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const bool bold = i == 0 && style.boldFirstLine;
        const QString &line = lines.at(i);
        // Measured in the weight it is drawn in, or a bold first line would sit off centre.
        const double width = measurer.width(line, style, size, bold);
        const double x = style.alignment == LabelStyle::Alignment::Center
                             ? box.center().x() - width / 2
                             : box.left();
        const double ascent = measurer.ascent(style, size, bold);
        const double descent = measurer.descent(style, size, bold);
        // The font's full height is centred in the line's slot.
        const double y = top + double(i) * lineHeight + (lineHeight - (ascent + descent)) / 2;
        // The point is the baseline, hence the ascent added to the line's top.
        placed.append({line, QPointF(x * scale.k, (y + ascent) * scale.k), bold});
    }
    measurer.draw(painter, placed, style, size);
    painter.restore();
}

} // namespace

qint64 pageCount(qint64 labelCount, const LabelTemplate &labelTemplate, qint64 firstSlot)
{
    // At least 1, so a template without a grid does not divide by zero.
    const qint64 perSheet = std::max<qint64>(labelTemplate.perSheet(), 1);
    const qint64 slotCount = labelCount + std::max<qint64>(firstSlot, 0);
    // Rounds up: 25 labels after 10 empty slots at 30 per sheet give (35 + 29) / 30 = 2 pages.
    return std::max<qint64>(1, (slotCount + perSheet - 1) / perSheet);
}

QRectF outlineRect(const QRectF &frame)
{
    // Half of outlineWidth, so the outer edge of the stroke lies on the frame.
    return frame.adjusted(0.25, 0.25, -0.25, -0.25);
}

double outlineRadius(const LabelTemplate &labelTemplate)
{
    const double shorter = std::min(labelTemplate.width, labelTemplate.height) * 72;
    return std::clamp(labelTemplate.cornerRadius, 0.0, shorter / 2);
}

QPageSize pageSize(const LabelTemplate &labelTemplate)
{
    switch (labelTemplate.page()) {
    case LabelTemplate::Page::Letter:
        return QPageSize(QPageSize::Letter);
    case LabelTemplate::Page::A4:
        return QPageSize(QPageSize::A4);
    case LabelTemplate::Page::Custom:
        break;
    }
    // ExactMatch keeps Qt from replacing the size with a standard one close to it.
    return QPageSize(labelTemplate.pagePoints(), QPageSize::Point, QString(),
                     QPageSize::ExactMatch);
}

void paintPage(QPainter &painter, const Sheet &sheet, qint64 page,
               LabelLayout::Measurer &measurer)
{
    const Scale scale{measurer.unitsPerPoint()};
    const LabelTemplate &labelTemplate = sheet.labelTemplate;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Keeps the picture from being JPEG-compressed in PDF output.
    painter.setRenderHint(QPainter::LosslessImageRendering);

    for (qint64 slot = 0; slot < labelTemplate.perSheet(); ++slot) {
        const QRectF frame = labelTemplate.rect(slot);
        if (sheet.outlines) {
            const double radius = outlineRadius(labelTemplate) * scale.k;
            QPen pen(QColor::fromRgbF(outlineGrey, outlineGrey, outlineGrey));
            pen.setWidthF(outlineWidth * scale.k);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(scale(outlineRect(frame)), radius, radius);
        }
        // Tested after the outline is drawn, so empty slots still show theirs. With 30 per sheet
        // and firstSlot 3, slot 2 of page 0 gives -1 and slot 0 of page 1 gives 27; past the last
        // label the slot stays blank.
        const qint64 index = labelIndex(page, slot, labelTemplate, sheet.firstSlot);
        if (index >= 0 && index < sheet.labels.size())
            paintLabel(painter, sheet, sheet.labels.at(index), frame, measurer, scale);
    }
    painter.restore();
}

} // namespace SheetPainter
