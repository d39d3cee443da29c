// SPDX-License-Identifier: MIT
#include "contacts/XLSXReader.h"

#include "contacts/Text.h"

namespace XLSXReader {

Result<Table> firstSheet(const QString &path)
{
    return firstSheet(QByteArray(), path);
}

Result<Table> firstSheet(const QByteArray &, const QString &path)
{
    return ConversionError{QStringLiteral("\u201C") + Text::fileName(path)
                           + QStringLiteral("\u201D doesn\u2019t look like a valid Excel file.")};
}

} // namespace XLSXReader
