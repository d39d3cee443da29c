// SPDX-License-Identifier: MIT
#pragma once

#include "contacts/PostalAddress.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// One contact, whatever file it came from. It carries the contact twice: as a row of the
// eighteen address columns (what label layouts and the contact spreadsheet use) and as
// plain label lines (the name followed by the address lines). Every reader makes its
// records with build(), so the columns, the label lines and the sort key follow one rule.
//
// A record is a value that copies cheaply (its text is shared until changed). It keeps
// the eighteen column texts back to back in one string, so that a list of a million small
// contacts costs little more than the text they hold; the label lines, the display name
// and the sort key are derived from the columns when asked for.
class ContactRecord
{
public:
    qint64 id = 0;     // position in the loaded, sorted list; the loader numbers it
    qint32 source = 0; // the file it came from, as an index into LoadedFile::sources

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
    // column and split into label lines. The record has id 0. A full address handed over
    // as the only reference to its text becomes the record's storage without a copy.
    static ContactRecord build(const Names &names, const PostalAddress &address,
                               const QString &addressType, QString fullAddress);

    // The text of one column (0 ≤ index < columnCount; "" otherwise). The view lasts as
    // long as this record is neither changed nor destroyed.
    QStringView column(qsizetype index) const;
    // The same as a text of its own.
    QString value(qsizetype index) const { return column(index).toString(); }
    // All columnCount texts, in the order of headings().
    QStringList row() const;

    // The name (when there is one), then the address lines: the full address split at every
    // line break, each piece trimmed of spaces, the empty ones dropped.
    QStringList labelLines() const;
    // How the window offers the record: the name, else the street, else "No Name".
    QString displayName() const;
    // What the loader orders by: the last name, the first name and the name, those that are
    // non-empty, joined by spaces; the display name when all three are empty.
    QString sortKey() const;
    // True when the full address has at least one address line.
    bool hasAddress() const { return m_flags & hasAddressFlag; }

    // Asks the processor to start fetching the record's text: for loops over many records,
    // whose texts lie scattered in memory once the list is sorted, a few records ahead.
    void prefetch() const
    {
        if (m_text.isEmpty())
            return;
        __builtin_prefetch(m_text.constData());
        __builtin_prefetch(m_text.constData() + m_text.size() - 1); // the ends of the columns
    }

private:
    friend class PackedRecords; // keeps the text and the flags as they are

    enum : quint8 { hasAddressFlag = 1, wideFlag = 2 };

    qsizetype end(int slot) const;

    // The column texts in slot order (the full address first, so that it can be taken over
    // without copying), followed by the end of each slot: one UTF-16 unit per slot, or two
    // (low, high) when the texts together are longer than 65,535 units (wideFlag).
    QString m_text;
    quint8 m_flags = 0;
};

Q_DECLARE_TYPEINFO(ContactRecord, Q_RELOCATABLE_TYPE);
