// SPDX-License-Identifier: MIT
#pragma once

#include "contacts/ContactChoice.h"
#include "contacts/ContactRecord.h"
#include "contacts/PackedRecords.h"
#include "labels/LabelStyle.h"
#include "labels/LabelTemplate.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What goes on a label sheet: the one rule the window (preview, printing, saving) and the
// batch command share, so the two can never put different labels on the same sheet.
namespace LabelSheet {

// Printing on real sheets: where on a partly used first sheet the labels start, and how many
// copies of each label are printed.
struct Placement
{
    static constexpr qint64 maxCopies = 99;

    qint64 start = 1;  // the slot of the first sheet the first label goes in, from 1
    qint64 copies = 1; // copies of each label, one after another, 1 to maxCopies

    // The number of slots of the first sheet left empty: start − 1, within the sheet.
    qint64 firstSlot(const LabelTemplate &labelTemplate) const;
    friend bool operator==(const Placement &, const Placement &) = default;
};

// The labels of a sheet, each a list of lines, in slot order from the placement's first
// slot on. Only records with an address count. Each is resolved through the style's layout,
// and a label that comes out without lines is left off (it would only leave a blank slot).
// With `repeatOne` one record fills the rest of one sheet (its slots from the start on): the
// addressed record whose id is `repeatContactID`, else the first addressed record. Each
// label is then repeated `copies` times in a row. Empty when nothing can be printed.
QList<QStringList> labelContents(const QList<ContactRecord> &records,
                                 const LabelTemplate &labelTemplate, const LabelStyle &style,
                                 bool repeatOne, std::optional<qint64> repeatContactID,
                                 const Placement &placement = {});

// The same for the records the user chose: with `repeatOne` the repeated record is still
// picked among all addressed records (one chooses a return address, not a guest list),
// otherwise only the chosen records become labels.
QList<QStringList> labelContents(const QList<ContactRecord> &records, const ContactChoice::Mask &chosen,
                                 const LabelTemplate &labelTemplate, const LabelStyle &style,
                                 bool repeatOne, std::optional<qint64> repeatContactID,
                                 const Placement &placement = {});

// The labels of labelContents() (the form that takes the user's choice), made a few at a time
// in the same order: a long run draws its sheet page by page and never holds the lines of all
// its labels at once. The records are read, not copied, and must outlive the feed.
class LabelFeed
{
public:
    LabelFeed(const QList<ContactRecord> &records, const ContactChoice::Mask &chosen,
              const LabelTemplate &labelTemplate, const LabelStyle &style, bool repeatOne,
              std::optional<qint64> repeatContactID, const Placement &placement = {});
    // The labels of every record (no choice, no repeated sheet) of records held compactly.
    LabelFeed(const PackedRecords &records, const LabelStyle &style,
              const Placement &placement = {});

    // True when no label is left (for a new feed: labelContents() is empty).
    bool atEnd();
    // The next `count` labels, fewer only when the labels run out.
    QList<QStringList> take(qsizetype count);

private:
    const QList<ContactRecord> *m_records = nullptr; // or
    const PackedRecords *m_packed = nullptr;
    ContactChoice::Mask m_chosen; // empty: every record
    QString m_layout;
    qint64 m_copies = 1;
    qsizetype m_next = 0;       // the next record to look at
    QStringList m_label;        // the label being handed out
    qint64 m_copiesLeft = 0;    // how many more times m_label is handed out
    QList<QStringList> m_fixed; // a repeated sheet: its labels, made at once (one sheet's worth)
    bool m_repeating = false;
};

// Why labelContents() gave no labels: "No contacts are selected." when the choice left out
// every addressed record (which does not count with `repeatOne`), else noAddressMessage().
QString emptySheetMessage(const QList<ContactRecord> &records, const ContactChoice::Mask &chosen,
                          bool repeatOne);

// How many labels labelContents() gives for the same arguments, without resolving them: cheap
// enough to run on every change of the design, also for tens of thousands of records.
qsizetype labelCount(const QList<ContactRecord> &records, const LabelTemplate &labelTemplate,
                     const LabelStyle &style, bool repeatOne,
                     std::optional<qint64> repeatContactID, const Placement &placement = {});
qsizetype labelCount(const QList<ContactRecord> &records, const ContactChoice::Mask &chosen,
                     const LabelTemplate &labelTemplate, const LabelStyle &style, bool repeatOne,
                     std::optional<qint64> repeatContactID, const Placement &placement = {});

// Which records give a label of their own with this style, one flag per record in order: it
// has an address and its label has lines. A choice of contacts only picks among these, so a
// list's flags, worked out once per list and layout, count any choice at once.
QList<bool> labelled(const QList<ContactRecord> &records, const LabelStyle &style);
// labelCount() for `records` whose labelled() flags are `labelled` (made with the same
// style): a pass over the flags, cheap enough for every click in a list of 100,000.
qsizetype labelCount(const QList<ContactRecord> &records, const QList<bool> &labelled,
                     const ContactChoice::Mask &chosen, const LabelTemplate &labelTemplate,
                     bool repeatOne, std::optional<qint64> repeatContactID,
                     const Placement &placement = {});

// The labels labelContents() puts in `count` slots from slot `fromSlot` on (slot 0 is the
// first slot of the first sheet; the placement's empty slots are counted too), found through
// the records' labelled() flags without resolving any other record's lines: a few pages of a
// long list at once. Shorter where the labels end before the last of those slots.
QList<QStringList> labelsInSlots(const QList<ContactRecord> &records, const QList<bool> &labelled,
                                 const ContactChoice::Mask &chosen,
                                 const LabelTemplate &labelTemplate, const LabelStyle &style,
                                 bool repeatOne, std::optional<qint64> repeatContactID,
                                 const Placement &placement, qint64 fromSlot, qint64 count);

// "31 labels · 2 sheets"; never fewer than one sheet. `firstSlot` slots of the first sheet
// are left empty (a partly used sheet) and count towards the sheets.
QString previewSummary(qsizetype labelCount, qint64 perSheet, qint64 firstSlot = 0);

// "None of these contacts have a mailing address.": why there is no sheet when
// labelContents() gives nothing.
QString noAddressMessage();

} // namespace LabelSheet
