// SPDX-License-Identifier: MIT
#include "contacts/ContactRecord.h"

#include "core/Text.h"

#include <QFileInfo>

#include <algorithm>

namespace VCardConverter {

const QStringList &headers()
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

ContactRecord buildRecord(const QString &name, const QString &prefix, const QString &first,
                          const QString &middle, const QString &last, const QString &suffix,
                          const QString &org, const AddressParts &parts,
                          const QString &fullAddress)
{
    ContactRecord record;
    const QStringList lines = Text::nonEmptyLines(fullAddress);

    if (!name.isEmpty())
        record.labelLines.append(name);
    record.labelLines.append(lines);

    record.row = {name,         prefix,        first,       middle,       last,
                  suffix,       org,           parts.street, parts.street2, parts.neighborhood,
                  parts.city,   parts.county,  parts.state, parts.postal, parts.country,
                  parts.countryCode, fullAddress, parts.type};

    if (!name.isEmpty())
        record.displayName = name;
    else if (!parts.street.isEmpty())
        record.displayName = parts.street;
    else
        record.displayName = QStringLiteral("No Name");

    QStringList keyParts;
    for (const QString *part : {&last, &first, &name}) {
        if (!part->isEmpty())
            keyParts.append(*part);
    }
    record.sortKey = keyParts.isEmpty() ? record.displayName : keyParts.join(QLatin1Char(' '));
    record.hasAddress = !lines.isEmpty();
    record.id = 0;
    return record;
}

} // namespace VCardConverter

QString LoadedFile::baseName() const
{
    Q_ASSERT(!sources.isEmpty());
    if (sources.isEmpty())
        return {};
    // A name that is all extension (".vcf") keeps its name, as a dot file has none.
    const QFileInfo info(sources.first());
    const QString base = info.completeBaseName();
    return base.isEmpty() ? info.fileName() : base;
}

QString LoadedFile::title() const
{
    if (sources.size() == 1)
        return Text::fileName(sources.first());
    return QString::number(sources.size()) + QStringLiteral(" files");
}

qsizetype LoadedFile::addressedCount() const
{
    return std::count_if(records.cbegin(), records.cend(),
                         [](const ContactRecord &r) { return r.hasAddress; });
}

QString LoadedFile::summary() const
{
    const qsizetype count = records.size();
    return QString::number(count) + (count == 1 ? QStringLiteral(" contact") : QStringLiteral(" contacts"))
           + QStringLiteral(" \u00B7 ") + QString::number(addressedCount())
           + QStringLiteral(" with an address");
}
