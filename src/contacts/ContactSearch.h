// SPDX-License-Identifier: MIT
#pragma once

#include "contacts/ContactRecord.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// Finding contacts by what the user types: the Contacts view's search field and quillo-cli's
// --match. A query matches a contact when every one of its words occurs somewhere in the
// contact's texts (any column), ignoring letter case, accents and punctuation: "zoe" finds
// "Zoë", "obrien" and "o'brien" find "O’Brien", "springfield oak" finds a contact on Oak
// Street in Springfield.
namespace ContactSearch {

// A text folded for comparison: compatibility decomposition (NFKD), without combining
// marks, case-folded, without punctuation (general category P), and every run of white
// space one space, trimmed. Symbols and letters of every script stay.
QString fold(QStringView text);

// A query's words, folded, as UTF-8 (what the search texts hold). No words for a query of
// only spaces and punctuation, which then matches every contact.
QList<QByteArray> terms(const QString &query);

// Whether a column holds text of the contact's own: every column, except the full address
// when the address has a city, state or postal code, since the full address was then
// composed of the other columns (by the address formatter, whose layout may change).
bool isOwnText(const ContactRecord &record, qsizetype column);

// The folded texts of a record's own columns, one line each, as UTF-8.
QByteArray searchText(const ContactRecord &record);

// True when every term occurs in the search text (always true without terms).
bool matches(const QByteArray &searchText, const QList<QByteArray> &terms);
bool matches(const ContactRecord &record, const QList<QByteArray> &terms);

// The search texts of a whole list in one buffer, for searching a large list again and
// again as the user types: each search is a scan of the buffer, not of the records. A value
// that copies cheaply (shared); safe to read from several threads.
class Index
{
public:
    Index() = default;
    // Folds every record; the records' positions in the list are their indexes here.
    static Index build(const QList<ContactRecord> &records);

    qsizetype size() const { return m_starts.isEmpty() ? 0 : m_starts.size() - 1; }

    // The positions of the records that match all terms, ascending. Only the positions in
    // `within` (ascending) are looked at when it is given: a query that only grew (one more
    // key typed) need only search what the shorter one found.
    QList<qint32> matching(const QList<QByteArray> &terms) const;
    QList<qint32> matching(const QList<QByteArray> &terms, const QList<qint32> &within) const;

private:
    QByteArray m_text;       // every record's search text, each followed by a NUL
    QList<qsizetype> m_starts; // where each record's text starts, and one past the last
};

} // namespace ContactSearch
