// SPDX-License-Identifier: MIT
#pragma once

#include "contacts/PostalAddress.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

// Postal addresses as label lines: the home region, whether an address is domestic, the
// per-country layout (resources/address-formats.tsv, from Google's libaddressinput data)
// and the reading of country names.
namespace AddressFormat {

// The region of the user's address locale (UserLocale::forAddresses(): LC_ALL, else
// LC_ADDRESS, else LANG; never the message language) as an upper-case ISO code; "US" when
// it has none. Read afresh at every call; readers take it once per file.
QString homeRegion();

// True when the address lies in the home region (see AddressFormat.cpp for the rules).
bool isDomestic(const PostalAddress &address, const QString &homeRegion);

// The address as the lines of a mailing label, laid out for its own country, separated
// by line feeds; a country line only when the address is foreign. Possibly "".
QString formattedAddress(const PostalAddress &address, const QString &homeRegion);

// A country name as people type it ("USA", "Deutschland", "england", "de") as an ISO
// region code, or "" when it names no region: its code, an alias, its English name, its
// name in the user's language or its name in one of its own languages. The one reading of
// country names: the importer, the domestic check and the choice of layout all use it.
QString regionCode(const QString &countryName);

// True when the text has the shape of an ISO 3166-1 alpha-2 code: two ASCII letters, in
// either case. Whether such a region exists is not asked.
bool looksLikeRegionCode(const QString &text);

// The same four with the user's address locale passed in rather than read from the
// environment (tests pin it this way). The locale decides the region of homeRegionIn() and
// the language of the region names that the others accept besides the English ones and
// the regions' own. Distinct names, not
// overloads, so that the four above stay usable as plain function pointers.
// All eight functions are safe to call from any thread.
QString homeRegionIn(const QLocale &userLocale);
bool isDomesticIn(const PostalAddress &address, const QString &homeRegion, const QLocale &userLocale);
QString formattedAddressIn(const PostalAddress &address, const QString &homeRegion,
                           const QLocale &userLocale);
QString regionCodeIn(const QString &countryName, const QLocale &userLocale);

// ---- The layout table, open for tests and tools ---------------------------------------

// One row of the table. `format` and `latinFormat` are layouts made of %-codes and
// literal text; either may be "" (the row then has no layout of that kind).
struct RegionLayout
{
    QString region;          // "DE", …; "ZZ" holds the defaults
    QString format;          // layout in the region's own script
    QString latinFormat;     // layout for addresses written in Latin script
    QStringList languages;   // BCP 47 tags of the region's languages

    friend bool operator==(const RegionLayout &, const RegionLayout &) = default;
};

// Rows of a table in the file's format (tab-separated, one heading row naming the columns
// "region", "fmt", "lfmt" and "languages"; other columns are ignored). Blank lines are
// skipped; a missing cell reads as "".
QList<RegionLayout> parseLayoutTable(const QString &tsv);

// The table built into the program, parsed once on first use.
const QList<RegionLayout> &builtInLayouts();

// The %-codes in a layout that the formatter does not know ("%R", a lone "%" at the end),
// in order of appearance; empty for a sound layout.
QStringList unknownCodes(const QString &layout);

// The address's own lines laid out by one layout: no country line, no empty line, each
// line trimmed of spaces. %A is the street lines, %D the sub-locality, %C the city, %S
// the state (or the sub-administrative area when the state is empty), %Z the postal code;
// %N %O %X %T %F %L are always empty. A street, sub-locality, city or postal code that the
// layout has no place for is still printed (see AddressFormat.cpp); the state is not.
QStringList layoutLines(const PostalAddress &address, const QString &layout);

} // namespace AddressFormat
