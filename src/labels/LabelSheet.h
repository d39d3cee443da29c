// SPDX-License-Identifier: MIT
#pragma once

#include "contacts/ContactChoice.h"
#include "contacts/ContactRecord.h"
#include "labels/LabelStyle.h"
#include "labels/LabelTemplate.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What goes on a label sheet: the one rule the window (preview, printing, saving) and the
// batch command share, so the two can never put different labels on the same sheet.
namespace LabelSheet {

// The labels of a sheet, each a list of lines, in slot order. Only records with an address
// count. Each is resolved through the style's layout, and a label that comes out without
// lines is left off (it would only leave a blank slot). With `repeatOne` one record fills
// one sheet (perSheet copies of its label): the addressed record whose id is
// `repeatContactID`, else the first addressed record. Empty when nothing can be printed.
QList<QStringList> labelContents(const QList<ContactRecord> &records,
                                 const LabelTemplate &labelTemplate, const LabelStyle &style,
                                 bool repeatOne, std::optional<qint64> repeatContactID);

// The same for the records the user chose: with `repeatOne` the repeated record is still
// picked among all addressed records (one chooses a return address, not a guest list),
// otherwise only the chosen records become labels.
QList<QStringList> labelContents(const QList<ContactRecord> &records, const ContactChoice::Mask &chosen,
                                 const LabelTemplate &labelTemplate, const LabelStyle &style,
                                 bool repeatOne, std::optional<qint64> repeatContactID);

// Why labelContents() gave no labels: "No contacts are selected." when the choice left out
// every addressed record (which does not count with `repeatOne`), else noAddressMessage().
QString emptySheetMessage(const QList<ContactRecord> &records, const ContactChoice::Mask &chosen,
                          bool repeatOne);

// "31 labels · 2 sheets"; never fewer than one sheet.
QString previewSummary(qsizetype labelCount, qint64 perSheet);

// "None of these contacts have a mailing address.": why there is no sheet when
// labelContents() gives nothing.
const QString &noAddressMessage();

} // namespace LabelSheet
