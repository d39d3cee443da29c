// SPDX-License-Identifier: MIT
// Postal addresses of any texts through the formatter: the layout of the address's own region
// (from its ISO code or its country name in English or the user's language), the fields the
// layout has no place for, the country line. Input: a byte choosing the home region, a byte
// choosing the user's locale, then UTF-8 text with the fields separated by U+001F in the order
// street lines (separated by U+001E), sub-locality, city, county, state, postal code, country,
// ISO code; with a third field group after U+001D, that text is also laid out as a layout.
//
// Checked: no empty line and nothing the user wrote lost but the state and county (which some
// regions leave out on purpose), and a layout of any text keeps its promise of trimmed,
// non-empty lines.
#include "contacts/AddressFormat.h"
#include "contacts/PostalAddress.h"
#include "core/Text.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const std::array<const char *, 8> homeRegions = {"US", "DE", "GB", "JP", "FR", "CA", "SG", "BR"};
const std::array<const char *, 4> locales = {"en_US", "de_DE", "fr_FR", "ja_JP"};

bool hasEmptyLine(const QString &text)
{
    if (text.isEmpty())
        return false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.isEmpty())
            return true;
    }
    return false;
}

// Every non-empty line of `field` appears in the label (in any letter case: a layout may print
// the city as its own fixed text, "SINGAPORE").
bool keeps(const QString &label, const QString &field)
{
    for (const QString &line : Text::nonEmptyLines(field)) {
        if (!label.contains(line, Qt::CaseInsensitive))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const QString home = QString::fromLatin1(homeRegions[data[0] % homeRegions.size()]);
    const QLocale locale(QString::fromLatin1(locales[data[1] % locales.size()]));
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));

    const QStringList parts = text.split(QChar(0x1D));
    QStringList fields = parts.first().split(QChar(0x1F));
    while (fields.size() < 8)
        fields.append(QString());
    PostalAddress address;
    address.streetLines = fields[0].split(QChar(0x1E));
    address.subLocality = fields[1];
    address.city = fields[2];
    address.subAdministrativeArea = fields[3];
    address.state = fields[4];
    address.postalCode = fields[5];
    address.country = fields[6];
    address.isoCountryCode = fields[7];

    (void)AddressFormat::isDomesticIn(address, home, locale);
    (void)AddressFormat::regionCodeIn(address.country, locale);
    const QString label = AddressFormat::formattedAddressIn(address, home, locale);
    if (hasEmptyLine(label) || label != Text::trimmedWhiteSpace(label))
        std::abort(); // an empty line, or white space around the label
    for (const QString &field : {address.streetLines.join(QLatin1Char('\n')), address.subLocality,
                                 address.city, address.postalCode}) {
        if (!keeps(label, field))
            std::abort(); // a field the user wrote is not on the label
    }

    if (parts.size() > 1) {
        const QString &layout = parts.at(1);
        (void)AddressFormat::unknownCodes(layout);
        for (const QString &line : AddressFormat::layoutLines(address, layout)) {
            if (line.isEmpty() || line != Text::trimmedSpaces(line))
                std::abort(); // the promise of layoutLines: non-empty lines trimmed of spaces
        }
    }
    return 0;
}
