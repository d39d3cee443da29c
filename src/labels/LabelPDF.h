// SPDX-License-Identifier: MIT
#pragma once

#include "labels/LabelStyle.h"
#include "labels/LabelTemplate.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QStringList>

#include <optional>

// Label sheets as PDF documents, in memory or written as they are drawn: pages of the template's page size (US Letter
// 612 × 792 pt, A4 595.28 × 841.89 pt, or the sheet's own), one sheet of the template per
// page, drawn by SheetPainter at 7200 dpi.
namespace LabelPDF {

// The PDF of `labels` (each the resolved lines of one label, in slot order), the first
// label in slot `firstSlot` of the first page (the slots before it stay empty: a partly used
// sheet). At least one page, also for no labels. `outlines` draws the faint label outlines
// of the preview; printed and saved sheets go without. No title, author or creator is
// recorded. Empty when the PDF output cannot be set up.
QByteArray make(const QList<QStringList> &labels, const LabelTemplate &labelTemplate,
                const LabelStyle &style, const std::optional<LabelImage> &image, bool outlines,
                qint64 firstSlot = 0);

// The same document written to `device` (open for writing) page by page as the pages are
// drawn, so that a long run never holds it in memory. False when the output cannot be set
// up or `device` refuses a write; what was written is then incomplete.
bool write(QIODevice &device, const QList<QStringList> &labels, const LabelTemplate &labelTemplate,
           const LabelStyle &style, const std::optional<LabelImage> &image, bool outlines,
           qint64 firstSlot = 0);

} // namespace LabelPDF
