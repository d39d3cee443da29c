// SPDX-License-Identifier: MIT
#pragma once

#include "model/DialogService.h"

class QPrinter;
class QWidget;

// Printing for the window's dialog service: Qt's print dialog over a QPrinter, with the sheet
// painter drawing every page at actual size. The page is the template's (US Letter, A4 or the
// sheet's own size) in portrait, printed full page with zero margins and no scaling, so each
// label lands where it does in the saved PDF; printed sheets have no label outlines.
class QtPrintService
{
public:
    // `parent` is the print dialog's parent window; it may be nullptr.
    explicit QtPrintService(QWidget *parent = nullptr);

    // Prints to `printer` instead of showing the dialog: a printer set up beforehand (tests
    // set one up for PDF output, QPrinter::PdfFormat with an output file, or for a named
    // queue). Not owned; nullptr brings the dialog back.
    void setPrinter(QPrinter *printer) { m_printer = printer; }

    // Shows the print dialog (unless a printer was set) and prints the job. Cancelled when the
    // dialog is dismissed; Failed when the printer cannot be opened or stops accepting pages.
    PrintOutcome print(const PrintJob &job);

    // The page set-up of every job: the template's page size in portrait (so the printer
    // takes that paper), full page, zero margins, the job title
    // as the document name.
    static void prepare(QPrinter &printer, const PrintJob &job);
    // Draws the job's pages (the printer's page range, when one was chosen) on a prepared
    // printer. False when painting could not start or a page could not be added.
    static bool paint(QPrinter &printer, const PrintJob &job);

private:
    QWidget *m_parent = nullptr;
    QPrinter *m_printer = nullptr;
};
