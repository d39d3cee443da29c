// SPDX-License-Identifier: MIT
#pragma once

#include "contacts/ContactRecord.h"
#include "contacts/PostalAddress.h"
#include "contacts/VCardReader.h"
#include "core/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// vCard cards into contact records: what a card says (Contact), which address and name a
// record takes from it, and the records of a whole vCard file.
namespace VCardConverter {

// Address labels as address books store them. Custom labels are plain texts.
inline const QString homeLabel = QStringLiteral("_$!<Home>!$_");
inline const QString workLabel = QStringLiteral("_$!<Work>!$_");
inline const QString otherLabel = QStringLiteral("_$!<Other>!$_");

struct LabeledAddress
{
    QString label; // homeLabel, workLabel, otherLabel, a custom text, or "" for none
    PostalAddress address;

    friend bool operator==(const LabeledAddress &, const LabeledAddress &) = default;
};

// What a card says about a person or company, before any record rule is applied. Texts
// are unescaped but not trimmed.
struct Contact
{
    QString namePrefix;
    QString givenName;
    QString middleName;
    QString familyName;
    QString nameSuffix;
    QString organizationName; // the first component of ORG
    QString formattedName;    // FN
    bool isOrganization = false; // KIND:org (4.0) or X-ABShowAs:COMPANY
    QList<LabeledAddress> postalAddresses; // every ADR, in card order

    friend bool operator==(const Contact &, const Contact &) = default;
};

// The contact of one card:
//  - N is family; given; additional; prefixes; suffixes, each a comma list joined by spaces;
//  - an ADR's street lines are followed by its extended address and post office box as
//    further lines; its ISO country code comes from the CC parameter or from an X-ABADR
//    of the same group holding a two-letter code; its label from a same-group X-ABLabel,
//    else from TYPE home, work or other (in that order of preference).
Contact contact(const VCardReader::Card &card);

// The name as a person would write it: prefix, given, middle, family and suffix separated
// by spaces; family, given and middle name run together when the name is written in
// Chinese, Japanese or Korean script. With no name parts at all, the FN text. Possibly "".
QString fullName(const Contact &contact);

// The label as the user sees it: "home", "work", "other"; a custom text unchanged.
QString localizedLabel(const QString &label);

// The record of one contact: the home address (else the first) and its formatted lines
// for `homeRegion`, a company's name for a company card, otherwise the full name.
ContactRecord record(const Contact &contact, const QString &homeRegion);

// The records of a vCard file's bytes, in card order, all with id 0. `path` only names
// the file in the message "“name” doesn’t look like a valid vCard file.", given when the
// data has no card structure at all. An empty file gives an empty list.
Result<QList<ContactRecord>> vCardRecords(const QByteArray &data, const QString &path,
                                          const QString &homeRegion);
// The same for a file; an unreadable file gives "Couldn’t read “name”.".
Result<QList<ContactRecord>> vCardRecords(const QString &path, const QString &homeRegion);

} // namespace VCardConverter
