// SPDX-License-Identifier: MIT
#pragma once

#include "contacts/ContactRecord.h"

#include <QList>
#include <QString>

// Which of the loaded contacts the user wants: the window's check boxes and quillo-cli's
// --only, --exclude, --match and --skip-duplicates both come down to a choice, one flag per
// record in the list's order, that the label sheet and the contact spreadsheet honour.
namespace ContactChoice {

// One flag per record, in the order of the records: true when the record is used. An empty
// choice uses every record (so callers that choose nothing need not make one).
using Mask = QList<bool>;

// The choice a list starts with: every record, but without the duplicates
// (ContactDuplicates::find) when `skipDuplicates`.
Mask initial(const QList<qint64> &duplicateOf, bool skipDuplicates);

// The records the choice keeps, in order.
QList<ContactRecord> chosen(const QList<ContactRecord> &records, const Mask &mask);

// True when the choice, and not the lack of addresses, leaves nothing to write: some record
// has an address (or `withoutAddressToo`, any record counts), but the choice keeps none of
// those records.
bool leavesNothing(const QList<ContactRecord> &records, const Mask &mask,
                   bool withoutAddressToo = false);

// "No contacts are selected.": why a sheet or spreadsheet has nothing in it when
// leavesNothing().
QString noneChosenMessage();

// A number for each record that stays the same when the same contact is read again, from a
// re-exported file with people added and removed, or from the same file with its rows in
// another order: a hash of the contact's own texts (ContactSearch::isOwnText). A second
// record with the same texts gets another number, and the nth such record always the same
// one, so two identical entries can be told apart. Safe to call from any thread.
QList<quint64> fingerprints(const QList<ContactRecord> &records);

} // namespace ContactChoice
