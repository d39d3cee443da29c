// SPDX-License-Identifier: MIT
// Tables of any texts through the heading importer: finding the heading row, recognising
// headings through aliases and prefixes, reading rows, country names to codes, ZIP codes and
// the formatted address. Input: a byte choosing the home region and the user's locale (for
// country names), then UTF-8 text with rows separated by U+001E and cells by U+001F.
#include "contacts/AddressFormat.h"
#include "contacts/SpreadsheetImporter.h"

#include <QLocale>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const std::array<const char *, 4> homeRegions = {"US", "DE", "JP", "GB"};
const std::array<const char *, 4> locales = {"en_US", "de_DE", "fr_FR", "ja_JP"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QString home = QString::fromLatin1(homeRegions[data[0] % homeRegions.size()]);
    const QLocale locale(QString::fromLatin1(locales[(data[0] / 4) % locales.size()]));
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    Table table;
    for (const QString &row : text.split(QChar(0x1E)))
        table.append(row.split(QChar(0x1F)));
    const auto regionCode = [&locale](const QString &name) {
        return AddressFormat::regionCodeIn(name, locale);
    };
    const Result<QList<ContactRecord>> records
        = SpreadsheetImporter::records(table, QStringLiteral("fuzz.csv"), home, regionCode);
    if (records && records->size() >= table.size())
        std::abort(); // a contact from every row: the heading row was read as a contact
    return 0;
}
