// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// A table of texts as an Excel workbook with one worksheet: every cell text, a bold frozen
// heading row, an AutoFilter over the table, fixed column widths, chosen columns wrapped.
namespace XLSXWriter {

// `headers` is the heading row; `rows` the data rows (any length); `columnWidths` the
// widths of columns 1, 2, … in Excel's character units; `wrapColumns` 0-based indexes of
// the columns whose data cells wrap. Cannot fail.
QByteArray make(const QStringList &headers, const QList<QStringList> &rows,
                const QList<double> &columnWidths, const QSet<qint64> &wrapColumns = {},
                const QString &sheetName = QStringLiteral("Contacts"),
                const QDateTime &date = QDateTime::currentDateTime());

// Column letters for a 0-based index: 0 → A, 25 → Z, 26 → AA, 702 → AAA; "" below 0.
QString columnName(qint64 index);

} // namespace XLSXWriter
