// SPDX-License-Identifier: MIT
#pragma once

#include "contacts/AddressFormat.h"
#include "contacts/ContactRecord.h"
#include "core/Result.h"
#include "contacts/VCardReader.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// vCard cards into contact records, and the loader that turns a set of contact files of
// any kind into the program's sorted list of records.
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

// Reads every file in order (.vcf/.vcard as vCard, anything else through the spreadsheet
// importer), joins the records, sorts them stably by sort key in the localized standard
// order and numbers them from 0. The first file that fails ends the load with its error;
// no records at all give "No contacts were found in that file.".
Result<LoadedFile> load(const QStringList &paths, const QString &homeRegion);

} // namespace VCardConverter
