// SPDX-License-Identifier: MIT
#pragma once

#include "labels/LabelStyle.h"
#include "labels/LabelTemplate.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QStringList>

#include <optional>

// A label sheet as a Word document (.docx, WordprocessingML of ECMA-376, transitional): one
// fixed-layout table whose rows and columns reproduce the template's grid, so the user can
// edit the labels in a word processor and still print them onto the sheet. Page margins put
// the table where the labels are, and exact, unsplittable row heights make every page of
// the document hold exactly one sheet.
namespace LabelDocx {

// Half-points of a font size in points: ⌊2 × size⌋, at least 2 and at most 3276 (Word's
// smallest and largest sizes, 1 pt and 1638 pt).
qint64 halfPoints(double size);

// The nearest integer, halves away from zero: how every length becomes twips, half-points
// or EMU in the document.
qint64 rounded(double value);

// The table's measures for a template, in twips (1/20 point, 1/1440 inch).
struct Metrics
{
    qint64 labelWidth = 0;    // W: one label
    qint64 gutter = 0;        // G: between two label columns
    qint64 rowHeight = 0;     // R: one table row, the vertical pitch
    qint64 padding = 0;       // P: inner margin at each side of a label
    qint64 topMargin = 0;     // T: page top to the first row
    qint64 sideMargin = 0;    // L: left page margin
    qint64 bottomMargin = 0;  // B: the rest of the page below one sheet of rows and 0.1 inch
    qint64 pageWidth = 0;     // PW, the template's page (12240 for Letter, 11906 for A4)
    qint64 pageHeight = 0;    // PH (15840 for Letter, 16838 for A4)
    qint64 tableWidth = 0;    // TW: all label and gutter columns
    qint64 pictureColumn = 0; // PC: the picture part of a label, with a picture
    qint64 textColumn = 0;    // XC: the rest of the label, W − PC
    qint64 textIndent = 0;    // HG: left margin of the text part, half the picture gap
    // The right page margin: the rest of the page width right of the table, L on the six
    // original sheets, whose tables are centred.
    qint64 rightMargin = 0;
    // The last row of a sheet: R, or less where the gap below the last labels would run off
    // the page (labels that end near its bottom edge), so that a sheet still fits on a page.
    qint64 lastRowHeight = 0;

    friend bool operator==(const Metrics &, const Metrics &) = default;
};

Metrics metrics(const LabelTemplate &labelTemplate);

// The bytes of the .docx for `labels` (each a list of lines, in slot order: row by row, left
// to right, sheet after sheet) on `labelTemplate`, set in `style`, with `image` (if any)
// left of the text on every filled label. The first label goes in slot `firstSlot` of the
// first sheet; the cells before it stay empty (a partly used sheet). The font size of each
// label is chosen as on the PDF sheet. `date` stamps the archive entries. Cannot fail; an
// empty list gives one sheet of empty labels.
QByteArray make(const QList<QStringList> &labels, const LabelTemplate &labelTemplate,
                const LabelStyle &style, const std::optional<LabelImage> &image,
                qint64 firstSlot = 0, const QDateTime &date = QDateTime::currentDateTime());

} // namespace LabelDocx
