// SPDX-License-Identifier: MIT
#include "export/ContactSpreadsheet.h"

#include "export/XLSXWriter.h"

namespace ContactSpreadsheet {

const QList<double> &columnWidths()
{
    static const QList<double> widths{26, 8,  14, 12, 16, 8,  22, 28, 18,
                                      14, 16, 14, 14, 14, 16, 8,  34, 12};
    return widths;
}

QByteArray make(const QList<ContactRecord> &records, bool includeWithoutAddress,
                const QDateTime &date)
{
    QList<QStringList> rows;
    rows.reserve(records.size());
    for (const ContactRecord &record : records) {
        if (record.hasAddress() || includeWithoutAddress)
            rows.append(record.row());
    }
    return XLSXWriter::make(ContactRecord::headings(), rows, columnWidths(),
                            {ContactRecord::fullAddressColumn}, QStringLiteral("Contacts"), date);
}

} // namespace ContactSpreadsheet
