// SPDX-License-Identifier: MIT
// A table of any texts through the workbook writer and back through the workbook reader: the
// reader must give back the table, with the characters that XML 1.0 cannot carry dropped as
// OfficeXml::escape drops them. Input: UTF-8 text, rows separated by U+001E, cells by
// U+001F (two characters the writer drops anyway); the first row is the heading row.
#include "contacts/XLSXReader.h"
#include "export/OfficeXml.h"
#include "export/XLSXWriter.h"

#include <QDateTime>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The text the writer puts in a cell, as a reader sees it: escape() is the writer's one rule
// for what a cell keeps, and the only markup it adds is these four entities.
QString kept(const QString &text)
{
    QString xml = OfficeXml::escape(text);
    xml.replace(QLatin1String("&lt;"), QLatin1String("<"));
    xml.replace(QLatin1String("&gt;"), QLatin1String(">"));
    xml.replace(QLatin1String("&quot;"), QLatin1String("\""));
    xml.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return xml;
}

// The table as a workbook can tell it: rectangular, without trailing empty rows and columns
// (a sheet does not record cells that hold nothing).
Table trimmed(Table table)
{
    qsizetype width = 0;
    for (const QStringList &row : table)
        width = std::max(width, row.size());
    for (QStringList &row : table) {
        while (row.size() < width)
            row.append(QString());
    }
    const auto empty = [](const QString &cell) { return cell.isEmpty(); };
    while (!table.isEmpty() && std::all_of(table.last().cbegin(), table.last().cend(), empty))
        table.removeLast();
    while (width > 0 && std::all_of(table.cbegin(), table.cend(), [&](const QStringList &row) {
               return row.at(width - 1).isEmpty();
           })) {
        --width;
        for (QStringList &row : table)
            row.removeLast();
    }
    return table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    Table table;
    for (const QString &row : text.split(QChar(0x1E)))
        table.append(row.split(QChar(0x1F)));

    const QStringList headers = table.first();
    const Table rows = table.mid(1);
    const QByteArray bytes = XLSXWriter::make(headers, rows, QList<double>(headers.size(), 12.5),
                                              {0}, QStringLiteral("Sheet"),
                                              QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    const Result<Table> read = XLSXReader::firstSheet(bytes, QStringLiteral("fuzz.xlsx"));
    if (!read)
        std::abort(); // a workbook we wrote that our own reader refuses

    Table expected;
    for (const QStringList &row : table) {
        QStringList cells;
        for (const QString &cell : row)
            cells.append(kept(cell));
        expected.append(cells);
    }
    if (trimmed(*read) != trimmed(expected))
        std::abort(); // the table did not come back
    return 0;
}
