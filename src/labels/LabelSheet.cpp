// SPDX-License-Identifier: MIT
#include "labels/LabelSheet.h"

#include "labels/LabelLayout.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace LabelSheet {

namespace {

// Each label `copies` times in a row. The copies share their lines, so even 99 copies of a
// long list cost little more than the list.
QList<QStringList> withCopies(QList<QStringList> labels, qint64 copies)
{
    // A single copy hands the list straight back, so the usual case builds no second list.
    if (copies <= 1)
        return labels;
    QList<QStringList> copied;
    copied.reserve(labels.size() * copies);
    // std::as_const keeps the range-for from calling the non-const begin(), which could detach the
    // list and copy it.
    for (const QStringList &label : std::as_const(labels)) {
        for (qint64 i = 0; i < copies; ++i)
            copied.append(label);
    }
    return copied;
}

// The record a repeated sheet shows: the addressed record with that id, else the first
// addressed record; null without one.
const ContactRecord *repeatedRecord(const QList<ContactRecord> &records,
                                    std::optional<qint64> repeatContactID)
{
    // Holds the fallback while the search goes on. The result points into `records` itself: it is
    // valid only while that list is unchanged, and callers subtract records.constData() from it to
    // get the record's index.
    const ContactRecord *repeated = nullptr;
    for (const ContactRecord &record : records) {
        // Tested before the id, so a requested record without an address is passed over and the
        // first addressed record takes its place.
        if (!record.hasAddress())
            continue;
        if (!repeated)
            repeated = &record;
        if (repeatContactID && record.id == *repeatContactID)
            return &record;
    }
    return repeated;
}

// The labels before copies are applied: one for each addressed record whose layout gives lines, or
// one record's label filling the rest of a sheet. `firstSlot` matters only in the second case,
// where it shortens the fill.
QList<QStringList> uncopiedContents(const QList<ContactRecord> &records,
                                    const LabelTemplate &labelTemplate, const LabelStyle &style,
                                    bool repeatOne, std::optional<qint64> repeatContactID,
                                    qint64 firstSlot)
{
    QList<QStringList> labels;
    if (!repeatOne) {
        for (const ContactRecord &record : records) {
            if (!record.hasAddress())
                continue;
            QStringList lines = LabelLayout::resolveContact(style.layout, record);
            if (!lines.isEmpty())
                labels.append(std::move(lines));
        }
        return labels;
    }

    const ContactRecord *repeated = repeatedRecord(records, repeatContactID);
    if (!repeated)
        return labels;
    const QStringList lines = LabelLayout::resolveContact(style.layout, *repeated);
    if (lines.isEmpty())
        return labels;
    // With 30 labels per sheet and firstSlot 4 this makes 26 labels. The lower bound of 1 still
    // gives one label if the template reports no slots.
    labels.fill(lines, std::max<qint64>(labelTemplate.perSheet() - firstSlot, 1));
    return labels;
}

} // namespace

// Turns the 1-based `start` into a count of empty slots and keeps it on the sheet. With 30 per
// sheet, start 5 gives 4, start 0 gives 0 and start 40 gives 29. The inner max keeps the upper
// bound from falling below 0, because std::clamp is undefined when its bounds are reversed.
qint64 Placement::firstSlot(const LabelTemplate &labelTemplate) const
{
    return std::clamp<qint64>(start - 1, 0, std::max<qint64>(labelTemplate.perSheet() - 1, 0));
}

// Copies multiply the finished list, after a repeated sheet has been filled. With 30 per sheet,
// start 5 and 2 copies, a repeated record gives 26 × 2 = 52 labels and so runs on to a second
// sheet.
QList<QStringList> labelContents(const QList<ContactRecord> &records,
                                 const LabelTemplate &labelTemplate, const LabelStyle &style,
                                 bool repeatOne, std::optional<qint64> repeatContactID,
                                 const Placement &placement)
{
    return withCopies(uncopiedContents(records, labelTemplate, style, repeatOne, repeatContactID,
                                       placement.firstSlot(labelTemplate)),
                      std::clamp<qint64>(placement.copies, 1, Placement::maxCopies));
}

QList<QStringList> labelContents(const QList<ContactRecord> &records, const ContactChoice::Mask &chosen,
                                 const LabelTemplate &labelTemplate, const LabelStyle &style,
                                 bool repeatOne, std::optional<qint64> repeatContactID,
                                 const Placement &placement)
{
    // An empty mask means no choice was made, so every record counts. A repeated sheet gets the
    // unfiltered list, since its record may lie outside the choice.
    if (repeatOne || chosen.isEmpty())
        return labelContents(records, labelTemplate, style, repeatOne, repeatContactID, placement);
    return labelContents(ContactChoice::chosen(records, chosen), labelTemplate, style, false,
                         std::nullopt, placement);
}

// Keeps only a pointer to `records`, but its own copy of the layout. For a repeated sheet the mask
// is dropped, and atEnd() and take() work from m_fixed alone.
LabelFeed::LabelFeed(const QList<ContactRecord> &records, const ContactChoice::Mask &chosen,
                     const LabelTemplate &labelTemplate, const LabelStyle &style, bool repeatOne,
                     std::optional<qint64> repeatContactID, const Placement &placement)
    : m_records(&records),
      m_chosen(repeatOne ? ContactChoice::Mask() : chosen),
      m_layout(style.layout),
      m_copies(std::clamp<qint64>(placement.copies, 1, Placement::maxCopies)),
      m_repeating(repeatOne)
{
    // One record repeated fills at most one sheet (times the copies): made at once.
    if (repeatOne)
        m_fixed = labelContents(records, chosen, labelTemplate, style, true, repeatContactID,
                                placement);
}

// Leaves m_records null and the mask empty, so atEnd() reads from m_packed and skips no record for
// want of being chosen.
LabelFeed::LabelFeed(const PackedRecords &records, const LabelStyle &style,
                     const Placement &placement)
    : m_packed(&records),
      m_layout(style.layout),
      m_copies(std::clamp<qint64>(placement.copies, 1, Placement::maxCopies))
{
}

// Not a mere query: when the current label is used up, this moves on through the records until one
// gives lines, and loads it into m_label with a full set of copies. Calling it again before take()
// changes nothing, because m_copiesLeft is then above 0.
bool LabelFeed::atEnd()
{
    if (m_repeating)
        return m_fixed.isEmpty();
    const qsizetype count = m_packed ? m_packed->size() : m_records->size();
    while (m_copiesLeft == 0 && m_next < count) {
        // Advanced before the checks below, so a record that is skipped is not looked at again.
        const qsizetype index = m_next++;
        // An index past the end of the mask counts as not chosen.
        if (!m_chosen.isEmpty() && !m_chosen.value(index, false))
            continue;
        const ContactRecord record = m_packed ? m_packed->at(index) : m_records->at(index);
        if (!record.hasAddress())
            continue;
        m_label = LabelLayout::resolveContact(m_layout, record);
        if (!m_label.isEmpty())
            m_copiesLeft = m_copies;
    }
    return m_copiesLeft == 0;
}

// A call may stop in the middle of a label's copies, and the next one carries on there. With 3
// copies of A then B, two calls of take(2) give A, A and then A, B.
QList<QStringList> LabelFeed::take(qsizetype count)
{
    QList<QStringList> labels;
    if (m_repeating) {
        const qsizetype taken = std::clamp<qsizetype>(count, 0, m_fixed.size());
        labels = m_fixed.first(taken);
        m_fixed.remove(0, taken);
        return labels;
    }
    // Only a hint, capped so that a very large `count` does not reserve memory for labels that may
    // not exist; the list still grows past 1024 when needed.
    labels.reserve(std::clamp<qsizetype>(count, 0, 1024));
    // The size is tested first, so a full batch does not resolve the next record early. atEnd()
    // must run before each append, as it is what fills m_label.
    while (labels.size() < count && !atEnd()) {
        labels.append(m_label);
        --m_copiesLeft;
    }
    return labels;
}

QString emptySheetMessage(const QList<ContactRecord> &records, const ContactChoice::Mask &chosen,
                          bool repeatOne)
{
    return !repeatOne && ContactChoice::leavesNothing(records, chosen)
               ? ContactChoice::noneChosenMessage()
               : noAddressMessage();
}

// Follows the same rules as labelContents(), asking the probe whether a record has lines instead
// of building them. A change to which records count, or to how a repeated sheet is filled, has to
// be made in both.
qsizetype labelCount(const QList<ContactRecord> &records, const LabelTemplate &labelTemplate,
                     const LabelStyle &style, bool repeatOne,
                     std::optional<qint64> repeatContactID, const Placement &placement)
{
    const qint64 copies = std::clamp<qint64>(placement.copies, 1, Placement::maxCopies);
    const LabelLayout::LinesProbe probe(style.layout);
    if (repeatOne) {
        const ContactRecord *repeated = repeatedRecord(records, repeatContactID);
        if (!repeated || !probe.hasLines(*repeated))
            return 0;
        const qint64 room = labelTemplate.perSheet() - placement.firstSlot(labelTemplate);
        // The same lower bound of one label as in uncopiedContents(), so count and contents agree.
        return std::max(room, qint64(1)) * copies;
    }
    const qsizetype count =
        std::count_if(records.cbegin(), records.cend(), [&probe](const ContactRecord &record) {
            return record.hasAddress() && probe.hasLines(record);
        });
    return count * copies;
}

qsizetype labelCount(const QList<ContactRecord> &records, const ContactChoice::Mask &chosen,
                     const LabelTemplate &labelTemplate, const LabelStyle &style, bool repeatOne,
                     std::optional<qint64> repeatContactID, const Placement &placement)
{
    if (repeatOne || chosen.isEmpty())
        return labelCount(records, labelTemplate, style, repeatOne, repeatContactID, placement);
    return labelCount(ContactChoice::chosen(records, chosen), labelTemplate, style, false,
                      std::nullopt, placement);
}

// Records that give no label get a false flag instead of being left out, so flag i always belongs
// to record i.
QList<bool> labelled(const QList<ContactRecord> &records, const LabelStyle &style)
{
    const LabelLayout::LinesProbe probe(style.layout);
    QList<bool> flags;
    flags.reserve(records.size());
    for (const ContactRecord &record : records)
        flags.append(record.hasAddress() && probe.hasLines(record));
    return flags;
}

qsizetype labelCount(const QList<ContactRecord> &records, const QList<bool> &labelled,
                     const ContactChoice::Mask &chosen, const LabelTemplate &labelTemplate,
                     bool repeatOne, std::optional<qint64> repeatContactID,
                     const Placement &placement)
{
    const qint64 copies = std::clamp<qint64>(placement.copies, 1, Placement::maxCopies);
    if (repeatOne) {
        const ContactRecord *repeated = repeatedRecord(records, repeatContactID);
        // The pointer difference is the record's index in `records`, and so its place among the
        // flags. A missing flag counts as no label.
        if (!repeated || !labelled.value(repeated - records.constData(), false))
            return 0;
        const qint64 room = labelTemplate.perSheet() - placement.firstSlot(labelTemplate);
        return std::max(room, qint64(1)) * copies;
    }
    qsizetype count = 0;
    // Guards the loops below when the two lists differ in length: only records that have a flag
    // are counted.
    const qsizetype size = std::min(records.size(), labelled.size());
    if (chosen.isEmpty()) {
        count = std::count(labelled.cbegin(), labelled.cbegin() + size, true);
    } else {
        for (qsizetype i = 0; i < size; ++i)
            count += labelled.at(i) && chosen.value(i, false); // as ContactChoice::chosen
    }
    return count * copies;
}

// Converts the slot range to a range of label indexes, then finds the records behind those labels
// by counting flags.
QList<QStringList> labelsInSlots(const QList<ContactRecord> &records, const QList<bool> &labelled,
                                 const ContactChoice::Mask &chosen,
                                 const LabelTemplate &labelTemplate, const LabelStyle &style,
                                 bool repeatOne, std::optional<qint64> repeatContactID,
                                 const Placement &placement, qint64 fromSlot, qint64 count)
{
    const qint64 copies = std::clamp<qint64>(placement.copies, 1, Placement::maxCopies);
    const qint64 firstSlot = placement.firstSlot(labelTemplate);
    // The labels wanted, by their index in labelContents().
    const qint64 first = std::max<qint64>(fromSlot - firstSlot, 0);
    // With firstSlot 4, slots 0 to 29 become labels 0 to 25, and slots 30 to 59 become labels 26
    // to 55. A range that lies wholly in the empty slots gives first = end = 0 and so no labels.
    const qint64 end = std::max<qint64>(fromSlot + count - firstSlot, 0);
    QList<QStringList> labels;
    if (first >= end)
        return labels;
    if (repeatOne) {
        const ContactRecord *repeated = repeatedRecord(records, repeatContactID);
        if (!repeated || !labelled.value(repeated - records.constData(), false))
            return labels;
        // All labels of the repeated run, copies included. With 30 per sheet, firstSlot 4 and 2
        // copies that is 52, so asking for labels 26 to 55 gives the 26 that exist.
        const qint64 total = std::max<qint64>(labelTemplate.perSheet() - firstSlot, 1) * copies;
        if (first < total)
            labels.fill(LabelLayout::resolveContact(style.layout, *repeated),
                        std::min(end, total) - first);
        return labels;
    }
    // The record of label k is the (k / copies)th record that gives a label.
    qint64 ordinal = 0;
    const qsizetype size = std::min(records.size(), labelled.size());
    // `ordinal` counts the label-giving records passed so far, so ordinal * copies is the index of
    // the next record's first label. Once that reaches `end`, no later record can matter.
    for (qsizetype i = 0; i < size && ordinal * copies < end; ++i) {
        if (!labelled.at(i) || !(chosen.isEmpty() || chosen.value(i, false)))
            continue;
        // The part of this record's copies that falls in the range. With 3 copies and labels 4 to
        // 7 wanted, record 1 (labels 3 to 5) gives two and record 2 (labels 6 to 8) gives two.
        const qint64 from = std::max(ordinal * copies, first);
        const qint64 to = std::min((ordinal + 1) * copies, end);
        if (from < to) {
            const QStringList lines = LabelLayout::resolveContact(style.layout, records.at(i));
            for (qint64 k = from; k < to; ++k)
                labels.append(lines);
        }
        // Counted also when the record lies before the range and added nothing; otherwise later
        // records would be given the wrong label indexes.
        ++ordinal;
    }
    return labels;
}

QString previewSummary(qsizetype labelCount, qint64 perSheet, qint64 firstSlot)
{
    const qint64 slotCount = labelCount + std::max(firstSlot, qint64(0));
    // Division rounded up: 27 labels after 4 empty slots take 31 slots, and (31 + 29) / 30 gives 2
    // sheets. A perSheet of 0 skips the division, and the next line then shows one sheet.
    const qint64 sheets = perSheet > 0 ? (slotCount + perSheet - 1) / perSheet : 0;
    const int shownSheets = int(std::max(sheets, qint64(1)));
    //: The preview's summary: "31 labels · 2 sheets"
    return QCoreApplication::translate("LabelSheet", "%1 · %2")
        .arg(QCoreApplication::translate("LabelSheet", "%n labels", nullptr, int(labelCount)),
             QCoreApplication::translate("LabelSheet", "%n sheets", nullptr, shownSheets));
}

QString noAddressMessage()
{
    // Not kept in a static: the language may change while the program runs (tests do).
    return QCoreApplication::translate("LabelSheet",
                                       "None of these contacts have a mailing address.");
}

} // namespace LabelSheet
