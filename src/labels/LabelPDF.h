// SPDX-License-Identifier: MIT
#pragma once

#include "labels/LabelStyle.h"
#include "labels/LabelTemplate.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

// Label sheets as PDF documents, in memory or written as they are drawn: pages of the template's page size (US Letter
// 612 × 792 pt, A4 595.28 × 841.89 pt, or the sheet's own), one sheet of the template per
// page, drawn by SheetPainter at 7200 dpi.
namespace LabelPDF {

// The PDF of `labels` (each the resolved lines of one label, in slot order), the first
// label in slot `firstSlot` of the first page (the slots before it stay empty: a partly used
// sheet). At least one page, also for no labels. `outlines` draws the faint label outlines
// of the preview; printed and saved sheets go without. No title, author or creator is
// recorded. Empty when the PDF output cannot be set up, or when `stopped` (asked before
// each page) says the document is no longer wanted.
QByteArray make(const QList<QStringList> &labels, const LabelTemplate &labelTemplate,
                const LabelStyle &style, const std::optional<LabelImage> &image, bool outlines,
                qint64 firstSlot = 0, const std::function<bool()> &stopped = {});

// A few pages of a long document at once: `pageCount` pages from page `firstPage` on of
// the document make() gives for the whole list, as a document of their own. `labels` are the
// labels from the first slot of page `firstPage` on (LabelSheet::labelsInSlots); `firstSlot`
// is the placement's, which only page 0 has. Pages `labels` do not reach are blank. Empty
// as make().
QByteArray makePages(const QList<QStringList> &labels, const LabelTemplate &labelTemplate,
                     const LabelStyle &style, const std::optional<LabelImage> &image,
                     bool outlines, qint64 firstSlot, qint64 firstPage, qint64 pageCount,
                     const std::function<bool()> &stopped = {});

// The same document written to `device` (open for writing) page by page as the pages are
// drawn, so that a long run never holds it in memory. False when the output cannot be set
// up or `device` refuses a write; what was written is then incomplete.
bool write(QIODevice &device, const QList<QStringList> &labels, const LabelTemplate &labelTemplate,
           const LabelStyle &style, const std::optional<LabelImage> &image, bool outlines,
           qint64 firstSlot = 0);

// Gives the next `count` labels in slot order, fewer only when the labels run out.
using LabelFeed = std::function<QList<QStringList>(qsizetype count)>;

// The same document with its labels asked for a page at a time, as each page is drawn: a
// long run never holds the lines of every label either.
bool write(QIODevice &device, const LabelFeed &labels, const LabelTemplate &labelTemplate,
           const LabelStyle &style, const std::optional<LabelImage> &image, bool outlines,
           qint64 firstSlot = 0);

} // namespace LabelPDF
