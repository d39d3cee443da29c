// SPDX-License-Identifier: MIT
#pragma once

#include "contacts/ConversionError.h"

#include <QByteArray>
#include <QString>

// The first worksheet of an Excel workbook (.xlsx) as a rectangular table of cell texts.
namespace XLSXReader {

// Reads the file; every failure gives "“name” doesn’t look like a valid Excel file.".
Result<Table> firstSheet(const QString &path);

// The same for bytes already in memory; `path` only names the file in the message.
Result<Table> firstSheet(const QByteArray &bytes, const QString &path);

} // namespace XLSXReader
