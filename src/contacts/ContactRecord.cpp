// SPDX-License-Identifier: MIT
#include "contacts/ContactRecord.h"

#include "core/Text.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace {

constexpr int slotCount = int(ContactRecord::columnCount);

// Where each column's text lies in the record's storage. The full address comes first:
// it is usually the longest text and is made just before the record, so the record can
// take it over and append the rest instead of copying it.
constexpr int slotOf(qsizetype column)
{
    if (column == ContactRecord::fullAddressColumn)
        return 0;
    return column < ContactRecord::fullAddressColumn ? int(column) + 1 : int(column);
}

constexpr std::array<qsizetype, slotCount> columnsBySlot()
{
    std::array<qsizetype, slotCount> columns{};
    for (qsizetype c = 0; c < ContactRecord::columnCount; ++c)
        columns[size_t(slotOf(c))] = c;
    return columns;
}

// True when the text holds anything but spaces and line breaks, that is when splitting it
// into trimmed lines leaves at least one.
bool hasLine(QStringView text)
{
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return !Text::isWhiteSpace(c.unicode()); });
}

} // namespace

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
                                   const QString &addressType, QString fullAddress)
{
    static constexpr std::array<qsizetype, slotCount> slotColumns = columnsBySlot();
    const QString countryCode = address.isoCountryCode.toUpper();
    const qsizetype streetLines = address.streetLines.size();

    // The texts of every column but the second street line, which is written in pieces:
    // the further street lines joined by ", ".
    std::array<QStringView, columnCount> columns = {
        names.onLabel,  names.prefix,       names.first,
        names.middle,   names.last,         names.suffix,
        names.organization,
        streetLines > 0 ? QStringView(address.streetLines.first()) : QStringView(),
        QStringView(),  address.subLocality, address.city,
        address.subAdministrativeArea,      address.state,
        address.postalCode,                 address.country,
        countryCode,    fullAddress,        addressType};
    constexpr qsizetype street2Column = 8;
    qsizetype street2Length = 0;
    for (qsizetype i = 1; i < streetLines; ++i)
        street2Length += address.streetLines.at(i).size() + (i > 1 ? 2 : 0);

    qsizetype total = street2Length;
    for (const QStringView text : columns)
        total += text.size();
    const bool wide = total > 0xFFFF;
    const qsizetype tableUnits = wide ? 2 * slotCount : slotCount;

    ContactRecord record;
    record.m_flags = (hasLine(fullAddress) ? hasAddressFlag : 0) | (wide ? wideFlag : 0);
    // The full address is slot 0: the text becomes the storage, and grows in place when
    // nothing else holds it.
    record.m_text = std::move(fullAddress);
    columns[fullAddressColumn] = QStringView();
    const qsizetype addressLength = record.m_text.size();
    record.m_text.reserve(total + tableUnits);
    record.m_text.resize(total + tableUnits);

    // The rest is copied straight into the room made for it.
    QChar *const out = record.m_text.data();
    qsizetype at = addressLength;
    const auto put = [&](QStringView text) {
        std::copy(text.cbegin(), text.cend(), out + at);
        at += text.size();
    };
    std::array<qsizetype, slotCount> ends{};
    ends[0] = at;
    for (int slot = 1; slot < slotCount; ++slot) {
        const qsizetype column = slotColumns[size_t(slot)];
        if (column == street2Column) {
            for (qsizetype i = 1; i < streetLines; ++i) {
                if (i > 1)
                    put(u", ");
                put(address.streetLines.at(i));
            }
        } else {
            put(columns[size_t(column)]);
        }
        ends[size_t(slot)] = at;
    }
    for (const qsizetype end : ends) {
        out[at++] = QChar(char16_t(end & 0xFFFF));
        if (wide)
            out[at++] = QChar(char16_t(end >> 16));
    }
    Q_ASSERT(at == record.m_text.size());
    if (record.m_text.capacity() > record.m_text.size())
        record.m_text.squeeze();
    return record;
}

qsizetype ContactRecord::end(int slot) const
{
    const bool wide = m_flags & wideFlag;
    const qsizetype tableUnits = wide ? 2 * slotCount : slotCount;
    const char16_t *table =
        reinterpret_cast<const char16_t *>(m_text.constData()) + m_text.size() - tableUnits;
    if (!wide)
        return table[slot];
    return qsizetype(table[2 * slot]) | (qsizetype(table[2 * slot + 1]) << 16);
}

QStringView ContactRecord::column(qsizetype index) const
{
    if (index < 0 || index >= columnCount || m_text.isEmpty())
        return {};
    const int slot = slotOf(index);
    const qsizetype begin = slot == 0 ? 0 : end(slot - 1);
    return QStringView(m_text).sliced(begin, end(slot) - begin);
}

QStringList ContactRecord::row() const
{
    QStringList texts;
    texts.reserve(columnCount);
    for (qsizetype i = 0; i < columnCount; ++i)
        texts.append(value(i));
    return texts;
}

QStringList ContactRecord::labelLines() const
{
    QStringList lines;
    const QStringView name = column(0);
    if (!name.isEmpty())
        lines.append(name.toString());
    lines.append(Text::nonEmptyLines(column(fullAddressColumn)));
    return lines;
}

QString ContactRecord::displayName() const
{
    if (const QStringView name = column(0); !name.isEmpty())
        return name.toString();
    if (const QStringView street = column(7); !street.isEmpty())
        return street.toString();
    //: The name a contact without a name or a street is listed under
    return QCoreApplication::translate("ContactRecord", "No Name");
}

QString ContactRecord::sortKey() const
{
    QString key;
    for (const qsizetype index : {4, 2, 0}) { // last name, first name, name on label
        const QStringView part = column(index);
        if (part.isEmpty())
            continue;
        if (!key.isEmpty())
            key.append(QLatin1Char(' '));
        key.append(part);
    }
    return key.isEmpty() ? displayName() : key;
}
