// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// One postal address as a reader found it: what the record builder spreads over the address
// columns and what the address formatter lays out as label lines. Texts are kept as read
// (the formatter trims them); each is "" when absent.
struct PostalAddress
{
    // The street lines in order. A vCard gives one entry per line; a spreadsheet gives its
    // "Street Address" and "Street Address 2" cells as two entries, either possibly empty
    // and possibly holding line breaks of their own. The first entry is the "Street
    // Address" column, the others joined by ", " the "Street Address 2" column; the
    // formatter prints every non-empty line.
    QStringList streetLines = {};
    QString subLocality = {};           // neighbourhood or district
    QString city = {};
    QString subAdministrativeArea = {}; // county
    QString state = {};
    QString postalCode = {};
    QString country = {};               // the country as written
    QString isoCountryCode = {};        // two letters in any case, or ""

    friend bool operator==(const PostalAddress &, const PostalAddress &) = default;
};
