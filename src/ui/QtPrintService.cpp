// SPDX-License-Identifier: MIT
#include "ui/QtPrintService.h"

#include "labels/LabelLayout.h"
#include "labels/SheetPainter.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace {

// The resolution the saved PDF is drawn at. Qt picks font pixel sizes in whole device
// pixels, so drawing at the same resolution gives every label the same font size and line
// positions as the PDF. Engines that cannot take it (a Windows printer driver) keep their
// own; the measurer follows whatever the printer reports.
constexpr int sheetResolution = 7200;

// The template's page (Letter and A4 by name, so the printer feeds that paper), portrait,
// without margins.
QPageLayout sheetLayout(const PrintJob &job)
{
    return QPageLayout(SheetPainter::pageSize(job.labelTemplate), QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

} // namespace

QtPrintService::QtPrintService(QWidget *parent) : m_parent(parent) {}

void QtPrintService::prepare(QPrinter &printer, const PrintJob &job)
{
    printer.setFullPage(true);
    printer.setPageLayout(sheetLayout(job));
    printer.setDocName(job.title);
}

bool QtPrintService::paint(QPrinter &printer, const PrintJob &job)
{
    const qint64 pages = SheetPainter::pageCount(job.labels.size(), job.labelTemplate, job.firstSlot);
    qint64 first = 0;
    qint64 last = pages - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::min<qint64>(printer.fromPage() - 1, pages - 1);
        if (printer.toPage() > 0)
            last = std::clamp<qint64>(printer.toPage() - 1, first, pages - 1);
    }

    // Set again after the dialog: choosing a printer there makes a new print engine, which
    // starts from the printer's own margins and without full-page mode, and either would
    // move every label.
    printer.setFullPage(true);
    printer.setPageLayout(sheetLayout(job));
    printer.setResolution(sheetResolution);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const SheetPainter::Sheet sheet{job.labels, job.labelTemplate, job.style, job.image, false,
                                    job.firstSlot};
    LabelLayout::Measurer measurer(&printer);
    for (qint64 page = first; page <= last; ++page) {
        if (page > first && !printer.newPage()) {
            painter.end();
            return false;
        }
        SheetPainter::paintPage(painter, sheet, page, measurer);
    }
    return painter.end();
}

PrintOutcome QtPrintService::print(const PrintJob &job)
{
    if (m_printer) {
        prepare(*m_printer, job);
        return paint(*m_printer, job) ? PrintOutcome::Printed : PrintOutcome::Failed;
    }

    QPrinter printer(QPrinter::HighResolution);
    prepare(printer, job);
    const qint64 pages = SheetPainter::pageCount(job.labels.size(), job.labelTemplate, job.firstSlot);
    QPrintDialog dialog(&printer, m_parent);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    dialog.setMinMax(1, int(std::min<qint64>(pages, 9999)));
    if (dialog.exec() != QDialog::Accepted)
        return PrintOutcome::Cancelled;
    return paint(printer, job) ? PrintOutcome::Printed : PrintOutcome::Failed;
}
