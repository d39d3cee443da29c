// SPDX-License-Identifier: MIT
#include "contacts/ContactRecord.h"

#include "core/Text.h"

const QStringList &ContactRecord::headings()
{
    static const QStringList list = {
        QStringLiteral("Name on Label"),
        QStringLiteral("Prefix"),
        QStringLiteral("First Name"),
        QStringLiteral("Middle Name"),
        QStringLiteral("Last Name"),
        QStringLiteral("Suffix"),
        QStringLiteral("Organization"),
        QStringLiteral("Street Address"),
        QStringLiteral("Street Address 2"),
        QStringLiteral("Neighborhood"),
        QStringLiteral("City"),
        QStringLiteral("County / Region"),
        QStringLiteral("State / Province"),
        QStringLiteral("ZIP / Postal Code"),
        QStringLiteral("Country"),
        QStringLiteral("Country Code"),
        QStringLiteral("Full Address"),
        QStringLiteral("Address Type"),
    };
    return list;
}

ContactRecord ContactRecord::build(const Names &names, const PostalAddress &address,
                                   const QString &addressType, const QString &fullAddress)
{
    ContactRecord record;
    const QStringList lines = Text::nonEmptyLines(fullAddress);
    const QString &name = names.onLabel;

    if (!name.isEmpty())
        record.labelLines.append(name);
    record.labelLines.append(lines);

    const QString street = address.streetLines.value(0);
    record.row = {name,
                  names.prefix,
                  names.first,
                  names.middle,
                  names.last,
                  names.suffix,
                  names.organization,
                  street,
                  address.streetLines.mid(1).join(QStringLiteral(", ")),
                  address.subLocality,
                  address.city,
                  address.subAdministrativeArea,
                  address.state,
                  address.postalCode,
                  address.country,
                  address.isoCountryCode.toUpper(),
                  fullAddress,
                  addressType};

    if (!name.isEmpty())
        record.displayName = name;
    else if (!street.isEmpty())
        record.displayName = street;
    else
        record.displayName = QStringLiteral("No Name");

    QStringList keyParts;
    for (const QString *part : {&names.last, &names.first, &name}) {
        if (!part->isEmpty())
            keyParts.append(*part);
    }
    record.sortKey = keyParts.isEmpty() ? record.displayName : keyParts.join(QLatin1Char(' '));
    record.hasAddress = !lines.isEmpty();
    record.id = 0;
    return record;
}
