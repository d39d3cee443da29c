// SPDX-License-Identifier: MIT
#pragma once

#include "contacts/Table.h"
#include "core/Result.h"

#include <QByteArray>
#include <QString>

// The first worksheet of an Excel workbook (.xlsx) as a rectangular table of cell texts:
// every row has as many texts as the widest row, and rows or cells missing from the sheet
// are empty texts. Formatting, formulas, further sheets and merged cells are ignored;
// whole numbers come out as plain digits ("17.0" gives "17").
namespace XLSXReader {

// The largest table, in rows × columns, that is built. A sheet's size follows its
// furthest cell, so one cell at XFD1048576 (legal, and a few bytes of XML) would ask for
// 17 billion texts; such a sheet is refused with the reader's one message instead.
constexpr qint64 maxCells = 50'000'000;

// Reads the file; every failure gives "“name” doesn’t look like a valid Excel file.".
Result<Table> firstSheet(const QString &path);

// The same for bytes already in memory; `path` only names the file in the message.
Result<Table> firstSheet(const QByteArray &bytes, const QString &path);

} // namespace XLSXReader
