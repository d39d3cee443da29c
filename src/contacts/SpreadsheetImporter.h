// SPDX-License-Identifier: MIT
#pragma once

#include "contacts/ContactRecord.h"
#include "contacts/HeadingAliases.h"
#include "contacts/Table.h"
#include "core/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

// Contacts from a table whose headings are in the user's own words ("First Name", "ZIP",
// "Mailing Street", "Company", …). The importer finds the heading row among the first
// rows, recognises each heading through aliases and heading prefixes, reads every later
// row through that mapping and fills in what spreadsheets tend to lack: the country code
// of a country name, the leading zeros of short US ZIP codes and a formatted full address.
namespace SpreadsheetImporter {

// The things a column can hold. The declaration order is also the order in which fields
// claim columns, so it decides which field wins a heading two fields could take.
enum class Field {
    nameOnLabel,
    prefix,
    first,
    middle,
    last,
    suffix,
    org,
    street,
    street2,
    neighborhood,
    city,
    county,
    state,
    postal,
    country,
    countryCode,
    fullAddress,
    type,
};

constexpr int fieldCount = 18;

// Every field, in declaration order.
const std::array<Field, fieldCount> &allFields();

// The normalised headings that name a field, in order of preference; the order matters
// when a table has two candidate columns for one field.
const QStringList &aliases(Field field);

// Prefixes a heading may carry before an alias ("Home City", "Mailing ZIP",
// "Address 1 - City"), tried in this order, the empty prefix first.
const QStringList &headingPrefixes();

// Every normalised heading the importer accepts for one meaning (the index of its name in
// HeadingAliases::meanings(): the fields in declaration order, then a third street line and
// a post office box), English and other languages, in the order they are tried.
const QList<HeadingAliases::Candidate> &headingCandidates(qsizetype meaning);

// A heading reduced to what identifies it: lower case (Unicode mapping, whatever the
// user's locale) and only letters, marks and numbers. "ZIP / Postal Code" → "zippostalcode".
QString normalize(const QString &heading);

// Reads a .xlsx (first worksheet) or a .csv/.tsv/.txt file and gives its contacts in row
// order. `homeRegion` is the upper-case region code the addresses are formatted for (the
// application passes AddressFormat::homeRegion()). Errors: the readers' own, an unknown
// extension ("“name” isn’t a file this app can read.") or no heading row.
Result<QList<ContactRecord>> records(const QString &path, const QString &homeRegion);

// The same contacts handed to `sink` one at a time as they are read, so that they need
// not all be held as records at once. Nothing, or the error records() gives.
using RecordSink = std::function<void(ContactRecord &&record)>;
std::optional<ConversionError> forEachRecord(const QString &path, const QString &homeRegion,
                                             const RecordSink &sink);

// Maps a table already read to contacts. `fileName` only names the file in the message
// given when none of the first five rows is a heading row.
Result<QList<ContactRecord>> records(const Table &table, const QString &fileName,
                                     const QString &homeRegion);

// Turns a country name into a region code, or "".
using RegionLookup = std::function<QString(const QString &countryName)>;

// The same with the country-name look-up supplied by the caller (tests count its calls).
// It is asked at most once per distinct country text in the table.
Result<QList<ContactRecord>> records(const Table &table, const QString &fileName,
                                     const QString &homeRegion, const RegionLookup &regionCode);

// The table a spreadsheet-like file reads into, the reader chosen by the extension as for
// records(): the first worksheet of a .xlsx as a rectangular table, a .csv/.tsv/.txt through
// the delimited text reader. Errors: the readers' own, or for any other extension "“name”
// isn’t a file this app can read.".
Result<Table> table(const QString &path);

} // namespace SpreadsheetImporter
