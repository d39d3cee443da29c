// SPDX-License-Identifier: MIT
#pragma once

#include "contacts/ContactRecord.h"

#include <QList>
#include <QString>

// Contacts that are the same person twice: two exported address books that share people,
// or one book with a contact entered twice. Two records are duplicates when they have the
// same name and the same address, compared without letter case, accents, punctuation and
// spacing, without the country line and with a ZIP+4 code counting as its first five
// digits. The window and quillo-cli both ask here, so they always agree.
namespace ContactDuplicates {

// For each record, in the list's order, the id of the first record before it (in that
// order, which for a loaded list is the sorted order) that it duplicates, or -1. A record
// without an address is never a duplicate: it gets no label, and no address is not the same
// address. Safe to call from any thread.
QList<qint64> find(const QList<ContactRecord> &records);

// How many records find() marked as duplicates.
qsizetype count(const QList<qint64> &duplicateOf);

// What find() compares: equal for two records exactly when they are duplicates; "" for a
// record without an address. Open for tests.
QString key(const ContactRecord &record);

} // namespace ContactDuplicates
