// SPDX-License-Identifier: MIT
#include "model/ContactSpreadsheet.h"

#include "export/XLSXWriter.h"

namespace VCardConverter {

// Builds the contact workbook by passing the kept records' ready-made rows to XLSXWriter, in the
// records' order, together with the headers, these widths and the index of the full-address
// column.
const QList<double> &columnWidths()
{
    static const QList<double> widths{26, 8,  14, 12, 16, 8,  22, 28, 18,
                                      14, 16, 14, 14, 14, 16, 8,  34, 12};
    return widths;
}

QByteArray spreadsheet(const QList<ContactRecord> &records, bool includeWithoutAddress,
                       const QDateTime &date)
{
    QList<QStringList> rows;
    rows.reserve(records.size());
    for (const ContactRecord &record : records) {
        // A record without an address is left out unless the caller asked for such records.
        if (record.hasAddress || includeWithoutAddress)
            rows.append(record.row);
    }
    return XLSXWriter::make(headers(), rows, columnWidths(), {fullAddressColumn},
                            QStringLiteral("Contacts"), date);
}

} // namespace VCardConverter
