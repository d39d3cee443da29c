// SPDX-License-Identifier: MIT
#pragma once

#include "contacts/PostalAddress.h"

#include <QList>
#include <QString>
#include <QStringList>

// One contact, whatever file it came from. It carries the contact twice: as a row of the
// eighteen address columns (what label layouts and the contact spreadsheet use) and as
// plain label lines (the name followed by the address lines). Every reader makes its
// records with build(), so the columns, the label lines and the sort key follow one rule.
struct ContactRecord
{
    qint64 id = 0;           // position in the loaded, sorted list; the loader numbers it
    QString displayName;     // how the window offers the record
    QStringList row;         // exactly columnCount texts, in the order of headings()
    QStringList labelLines;  // name (if any), then the address lines
    bool hasAddress = false; // at least one address line
    qint32 source = 0;       // the file it came from, as an index into LoadedFile::sources
    QString sortKey;         // what the loader orders by

    // The address columns, in their fixed order. They double as layout placeholders and as
    // the headings of the contact spreadsheet.
    static const QStringList &headings();
    static constexpr qsizetype columnCount = 18;
    static constexpr qsizetype fullAddressColumn = 16;

    // The name columns of a record, already trimmed; each "" unless set (the initialisers
    // let callers name only the parts they have: {.first = …, .last = …}).
    struct Names
    {
        QString onLabel = {}; // "Name on Label": the name the label starts with, possibly ""
        QString prefix = {};
        QString first = {};
        QString middle = {};
        QString last = {};
        QString suffix = {};
        QString organization = {};
    };

    // The one record builder every reader uses. The address fills its columns (street lines
    // as PostalAddress describes, the country code in upper case); `addressType` is the
    // address's label as shown ("home", or ""); `fullAddress` is stored unchanged in its
    // column and split into label lines. The record has id 0.
    static ContactRecord build(const Names &names, const PostalAddress &address,
                               const QString &addressType, const QString &fullAddress);
};
