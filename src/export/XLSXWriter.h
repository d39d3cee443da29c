// SPDX-License-Identifier: MIT
#pragma once

#include "export/StoredZip.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

// A table of texts as an Excel workbook with one worksheet: every cell text, a bold frozen
// heading row, an AutoFilter over the table, fixed column widths, chosen columns wrapped.
namespace XLSXWriter {

// The data rows, asked for one cell at a time, so that no table of texts has to be built
// for the writer. The views need to last only until the next call, unless viewsLast().
class Rows
{
public:
    virtual ~Rows() = default;
    // True when every view handed out stays valid until make() returns: the writer then
    // keeps the views of the distinct texts instead of copies.
    virtual bool viewsLast() const { return false; }
    virtual qsizetype count() const = 0;
    // The number of cells of row `row` (0 ≤ row < count()).
    virtual qsizetype cellCount(qsizetype row) const = 0;
    virtual QStringView cell(qsizetype row, qsizetype column) const = 0;
    // A hint that row `row` comes soon (0 ≤ row < count()): it may start fetching its texts.
    virtual void prefetch(qsizetype row) const { Q_UNUSED(row); }
};

// How a workbook is laid out besides its cells.
struct Sheet
{
    QList<double> columnWidths;  // of columns 1, 2, … in Excel's character units
    QSet<qint64> wrapColumns;    // 0-based indexes of the columns whose data cells wrap
    QString name = QStringLiteral("Contacts");
    QDateTime date = QDateTime::currentDateTime(); // the stamp of the archive's entries
    StoredZip::Method method = StoredZip::Method::stored; // of the larger parts
};

// `headers` is the heading row, `rows` the data rows (any length). Cannot fail.
QByteArray make(const QStringList &headers, const Rows &rows, const Sheet &sheet);

// The same for rows held as lists, every part stored.
QByteArray make(const QStringList &headers, const QList<QStringList> &rows,
                const QList<double> &columnWidths, const QSet<qint64> &wrapColumns = {},
                const QString &sheetName = QStringLiteral("Contacts"),
                const QDateTime &date = QDateTime::currentDateTime());

// Column letters for a 0-based index: 0 → A, 25 → Z, 26 → AA, 702 → AAA; "" below 0.
QString columnName(qint64 index);

} // namespace XLSXWriter
