// SPDX-License-Identifier: MIT
#include "export/ContactSpreadsheet.h"

#include "export/XLSXWriter.h"

namespace ContactSpreadsheet {

// Hands the contact records to the workbook writer through a small row adapter, so no second table
// of cells is built here. make() wraps the records in the adapter, which maps sheet rows to record
// indexes, and passes it on with the headings, the column widths and the sheet settings.
const QList<double> &columnWidths()
{
    static const QList<double> widths{26, 8,  14, 12, 16, 8,  22, 28, 18,
                                      14, 16, 14, 14, 14, 16, 8,  34, 12};
    return widths;
}

QByteArray make(const QList<ContactRecord> &records, bool includeWithoutAddress,
                const QDateTime &date)
{
    // The records handed to the writer as they are, the ones left out skipped by index.
    class Records : public XLSXWriter::Rows
    {
    public:
        Records(const QList<ContactRecord> &records, bool includeWithoutAddress)
            : m_records(records)
        {
            // With no filter the index list stays empty and a row number is the record's index.
            if (includeWithoutAddress)
                return;
            m_kept.reserve(records.size());
            for (qsizetype i = 0; i < records.size(); ++i) {
                if (records.at(i).hasAddress())
                    m_kept.append(i);
            }
            // The flag is needed because an empty m_kept is ambiguous: after filtering it means
            // that no record had an address, and count() must then give 0, not the full number.
            m_filtered = true;
        }
        bool viewsLast() const override { return true; } // the records outlive the writer
        qsizetype count() const override { return m_filtered ? m_kept.size() : m_records.size(); }
        qsizetype cellCount(qsizetype) const override { return ContactRecord::columnCount; }
        QStringView cell(qsizetype row, qsizetype column) const override
        {
            return record(row).column(column);
        }
        void prefetch(qsizetype row) const override { record(row).prefetch(); }

    private:
        const ContactRecord &record(qsizetype row) const
        {
            // If only the record at index 2 has an address, m_kept is {2} and row 0 reads record
            // 2.
            return m_records.at(m_filtered ? m_kept.at(row) : row);
        }

        const QList<ContactRecord> &m_records;
        QList<qsizetype> m_kept;
        bool m_filtered = false;
    };

    // Deflated: the sheet of a large list is repetitive markup that shrinks to a tenth.
    return XLSXWriter::make(ContactRecord::headings(), Records(records, includeWithoutAddress),
                            XLSXWriter::Sheet{columnWidths(), {ContactRecord::fullAddressColumn},
                                              QStringLiteral("Contacts"), date,
                                              StoredZip::Method::deflated});
}

} // namespace ContactSpreadsheet
