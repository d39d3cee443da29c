// SPDX-License-Identifier: MIT
#pragma once

#include "labels/LabelLayout.h"
#include "labels/LabelStyle.h"
#include "labels/LabelTemplate.h"

#include <QList>
#include <QPageSize>
#include <QRectF>
#include <QStringList>

class QPainter;

// The one drawing of a label sheet. The PDF writer, the printer and the preview all paint
// pages through paintPage, so what is saved, printed and shown cannot drift apart. The
// geometry (pages, slots, outlines) is pure and shared with the Word writer and the tests.
// All rectangles are in points, origin at the top-left corner of the page, y downwards.
namespace SheetPainter {

// Pages needed for `labelCount` labels that start after `firstSlot` empty slots of the first
// page: at least one, so an empty sheet still shows.
qint64 pageCount(qint64 labelCount, const LabelTemplate &labelTemplate, qint64 firstSlot = 0);
// The index into the label list of slot `slot` on page `page`, when the labels start after
// `firstSlot` empty slots; negative for those empty slots.
inline qint64 labelIndex(qint64 page, qint64 slot, const LabelTemplate &labelTemplate,
                         qint64 firstSlot = 0)
{
    return page * labelTemplate.perSheet() + slot - firstSlot;
}
// The faint outline of a label: its frame inset by a quarter point, and the corner radius,
// the label's own (at most half its shorter side).
QRectF outlineRect(const QRectF &frame);
double outlineRadius(const LabelTemplate &labelTemplate);
// The page a template is printed on, for the PDF writer and the printer: Letter and A4 by
// name (so a printer feeds its Letter or A4 paper), any other size exactly, in points.
QPageSize pageSize(const LabelTemplate &labelTemplate);
constexpr double outlineWidth = 0.5; // points
constexpr double outlineGrey = 0.8;  // white level

// Everything a sheet is drawn from. `labels` are the resolved lines of each label, in slot
// order, continuing from page to page.
struct Sheet
{
    QList<QStringList> labels;
    LabelTemplate labelTemplate;
    LabelStyle style;
    std::optional<LabelImage> image; // drawn on every filled label
    bool outlines = false;           // the preview shows them; printed and saved sheets do not
    // Slots of the first page left empty, a partly used sheet (LabelSheet::Placement).
    qint64 firstSlot = 0;
};

// Draws page `page` of the sheet with `painter`, whose origin must be the top-left corner of
// the page, in the device's own units (the page is drawn at the device's resolution, given
// by its logical dpi). `measurer` must measure on the painter's device so that the font
// sizes chosen are the sizes that fit when drawn.
void paintPage(QPainter &painter, const Sheet &sheet, qint64 page,
               LabelLayout::Measurer &measurer);

} // namespace SheetPainter
