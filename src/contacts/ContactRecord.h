// SPDX-License-Identifier: MIT
#pragma once

#include "core/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

// One contact, whatever file it came from. It carries the contact twice: as a row of the
// eighteen address columns (what label layouts and the contact spreadsheet use) and as
// plain label lines (the name followed by the address lines).
struct ContactRecord
{
    qint64 id = 0;           // position in the loaded, sorted list; the loader numbers it
    QString displayName;     // how the window offers the record
    QStringList row;         // exactly VCardConverter::headers().size() texts
    QStringList labelLines;  // name (if any), then the address lines
    bool hasAddress = false; // at least one address line
    QString sortKey;         // what the loader orders by
};

namespace VCardConverter {

// The address columns, in their fixed order. They double as layout placeholders and as
// the headings of the contact spreadsheet.
const QStringList &headers();
constexpr qsizetype columnCount = 18;
constexpr qsizetype fullAddressColumn = 16;

// The pieces of one postal address, each "" unless set.
struct AddressParts
{
    QString street;      // first street line
    QString street2;     // further street lines
    QString neighborhood;
    QString city;
    QString county;
    QString state;
    QString postal;
    QString country;
    QString countryCode; // ISO 3166-1 alpha-2, upper case, or ""
    QString type;        // the address's label as shown, e.g. "home", or ""

    friend bool operator==(const AddressParts &, const AddressParts &) = default;
};

// The one record builder both readers use. Callers pass texts they have already
// trimmed; `fullAddress` is stored unchanged in its column and split into label lines.
ContactRecord buildRecord(const QString &name, const QString &prefix, const QString &first,
                          const QString &middle, const QString &last, const QString &suffix,
                          const QString &org, const AddressParts &parts,
                          const QString &fullAddress);

} // namespace VCardConverter

// The contact files currently loaded and their sorted, numbered records.
struct LoadedFile
{
    QStringList sources;           // file paths in the order they were handed over; never empty
    QList<ContactRecord> records;

    // The first source's file name without its extension.
    QString baseName() const;
    // One source: its file name; several: "3 files".
    QString title() const;
    qsizetype addressedCount() const;
    // "12 contacts · 10 with an address"
    QString summary() const;
};
