// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// A postal address as the readers hand it to the formatter. `street` may hold several
// lines separated by line feeds; `isoCountryCode` is two letters in any case, or "".
struct PostalAddress
{
    QString street;
    QString subLocality;
    QString city;
    QString subAdministrativeArea;
    QString state;
    QString postalCode;
    QString country;
    QString isoCountryCode;

    friend bool operator==(const PostalAddress &, const PostalAddress &) = default;
};

namespace VCardConverter {

// The region of the user's locale as an upper-case ISO code; "US" when it has none.
// Read afresh at every call; readers take it once per file.
QString homeRegion();

// True when the address lies in the home region (see AddressFormat.cpp for the rules).
bool isDomestic(const PostalAddress &address, const QString &homeRegion);

// The address as the lines of a mailing label, laid out for its own country, separated
// by line feeds; a country line only when the address is foreign. Possibly "".
QString formattedAddress(const PostalAddress &address, const QString &homeRegion);

// A country name as people type it ("USA", "Deutschland", "england") as an ISO region
// code, or "" when it names no region.
QString regionCode(const QString &countryName);

} // namespace VCardConverter
