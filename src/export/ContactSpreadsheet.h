// SPDX-License-Identifier: MIT
#pragma once

#include "contacts/ContactRecord.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

// The loaded contacts handed back as an Excel workbook: one sheet "Contacts", the eighteen
// address columns as headings, one row per contact, whatever file the contacts came from.
namespace ContactSpreadsheet {

// The widths of the eighteen address columns, in Excel's character units.
const QList<double> &columnWidths();

// The workbook bytes for `records`, in their order. Records without an address are left out
// unless `includeWithoutAddress`; with none left the sheet holds only the heading row. The
// "Full Address" column wraps, since it holds line breaks. Every cell is text, so ZIP codes
// such as "02134" keep their leading zeros. Cannot fail.
QByteArray make(const QList<ContactRecord> &records, bool includeWithoutAddress,
                const QDateTime &date = QDateTime::currentDateTime());

} // namespace ContactSpreadsheet
