// SPDX-License-Identifier: MIT
// Choosing contacts: which loaded records become labels and spreadsheet rows, the duplicates,
// and the choice remembered for a set of files.
#include "model/AppModel.h"

#include "contacts/ContactDuplicates.h"
#include "labels/LabelSheet.h"
#include "model/Settings.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The files a choice belongs to: the same files opened again, in any order and by any
// path, are the same set.
QStringList fileSet(const QStringList &sources)
{
    QStringList files;
    files.reserve(sources.size());
    for (const QString &source : sources) {
        const QFileInfo info(source);
        const QString canonical = info.canonicalFilePath();
        // The canonical path is empty when the file can't be resolved, for example after it was
        // deleted, so the absolute path stands in and the file still counts in the set.
        files.append(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
    }
    // Sorting makes the result independent of the order the files were opened in; removeDuplicates
    // then merges two paths that led to the same file.
    files.sort();
    files.removeDuplicates();
    return files;
}

} // namespace

AppModel::ContactFacts AppModel::ContactFacts::of(const QList<ContactRecord> &records)
{
    return {ContactDuplicates::find(records), ContactChoice::fingerprints(records)};
}

// Returns -1 when no file is loaded or no record has the id. A caller that gets an index of 0 or
// more may therefore use m_file without checking it again.
qsizetype AppModel::indexOf(qint64 id) const
{
    if (!m_file)
        return -1;
    const QList<ContactRecord> &records = m_file->records;
    // A loaded list is numbered by position; a list set by hand may not be.
    if (id >= 0 && id < records.size() && records.at(id).id == id)
        return qsizetype(id);
    const auto found = std::find_if(records.cbegin(), records.cend(),
                                    [id](const ContactRecord &record) { return record.id == id; });
    return found == records.cend() ? -1 : found - records.cbegin();
}

// A negative or absent entry in m_duplicateOf means the record is not a duplicate. With skipping
// on, an entry of 2 at index 5 makes record 5 unchosen by default; with skipping off, each record
// defaults to chosen.
bool AppModel::chosenByDefault(qsizetype index) const
{
    return !(m_skipDuplicates && m_duplicateOf.value(index, -1) >= 0);
}

qsizetype AppModel::duplicateCount() const
{
    return ContactDuplicates::count(m_duplicateOf);
}

// A record without an address is never chosen, whatever its flag says. An index past the end of
// m_chosen counts as chosen, the same fallback chosenCount() uses, so the two agree.
bool AppModel::isChosen(qint64 id) const
{
    const qsizetype index = indexOf(id);
    return index >= 0 && m_file->records.at(index).hasAddress() && m_chosen.value(index, true);
}

qsizetype AppModel::chosenCount() const
{
    if (!m_file)
        return 0;
    qsizetype count = 0;
    const QList<ContactRecord> &records = m_file->records;
    for (qsizetype i = 0; i < records.size(); ++i)
        count += records.at(i).hasAddress() && m_chosen.value(i, true);
    return count;
}

qsizetype AppModel::addressedCount() const
{
    return m_file ? m_file->addressedCount() : 0;
}

void AppModel::setChosen(qint64 id, bool chosen)
{
    setChosen(QList<qint64>{id}, chosen);
}

// Does not consult chosenByDefault(), so this is the way a skipped duplicate can be chosen by
// hand. Unknown ids, records without an address and flags already at the wanted value are passed
// over, and choiceEdited() runs at most once for the whole list.
void AppModel::setChosen(const QList<qint64> &ids, bool chosen)
{
    bool changed = false;
    for (const qint64 id : ids) {
        const qsizetype index = indexOf(id);
        if (index < 0 || !m_file->records.at(index).hasAddress() || m_chosen.at(index) == chosen)
            continue;
        m_chosen[index] = chosen;
        changed = true;
    }
    if (changed)
        choiceEdited();
}

// Skipped duplicates are left as they are: one not chosen stays out, and one chosen by hand stays
// in.
void AppModel::chooseAll(const QList<qint64> &ids)
{
    bool changed = false;
    for (const qint64 id : ids) {
        const qsizetype index = indexOf(id);
        if (index < 0 || !m_file->records.at(index).hasAddress() || !chosenByDefault(index)
            || m_chosen.at(index))
            continue;
        m_chosen[index] = true;
        changed = true;
    }
    if (changed)
        choiceEdited();
}

// Unlike chooseAll(), this also reaches duplicates, so those chosen by hand are cleared too.
void AppModel::chooseNone(const QList<qint64> &ids)
{
    bool changed = false;
    for (const qint64 id : ids) {
        const qsizetype index = indexOf(id);
        if (index < 0 || !m_file->records.at(index).hasAddress() || !m_chosen.at(index))
            continue;
        m_chosen[index] = false;
        changed = true;
    }
    if (changed)
        choiceEdited();
}

// Skipped duplicates keep their flag, otherwise inverting would bring them all in. Each occurrence
// of an id flips the flag, so an id listed twice ends where it began.
void AppModel::invertChoice(const QList<qint64> &ids)
{
    bool changed = false;
    for (const qint64 id : ids) {
        const qsizetype index = indexOf(id);
        if (index < 0 || !m_file->records.at(index).hasAddress() || !chosenByDefault(index))
            continue;
        m_chosen[index] = !m_chosen.at(index);
        changed = true;
    }
    if (changed)
        choiceEdited();
}

void AppModel::setSkipDuplicates(bool skip)
{
    if (skip == m_skipDuplicates)
        return;
    m_skipDuplicates = skip;
    // Goes out before the flags below are adjusted, so a slot connected directly still sees the
    // old choice; choiceChanged follows if any flag moves.
    emit skipDuplicatesChanged();
    if (!m_file)
        return;
    const QList<ContactRecord> &records = m_file->records;
    bool changed = false;
    for (qsizetype i = 0; i < records.size(); ++i) {
        // Turning skipping on (skip true) finds duplicates that are chosen and clears them;
        // turning it off finds those left out and chooses them. Other records keep their flags.
        if (records.at(i).hasAddress() && m_duplicateOf.value(i, -1) >= 0 && m_chosen.at(i) == skip) {
            m_chosen[i] = !skip;
            changed = true;
        }
    }
    if (changed)
        choiceEdited();
    else
        rememberChoice();
}

QString AppModel::choiceStatus() const
{
    if (!m_file)
        return {};
    const qsizetype addressed = addressedCount();
    if (addressed == 0)
        return tr("No contacts with an address");
    const qsizetype chosen = chosenCount();
    // With 10 addressed contacts, 2 of them skipped duplicates, this gives "8 of 10 contacts" and
    // the part below adds "2 duplicates skipped". tr() fills in %n, leaving %1 for arg().
    QString status = chosen == addressed
                         ? tr("All %n contacts", nullptr, int(addressed))
                         : tr("%1 of %n contacts", nullptr, int(addressed)).arg(chosen);
    if (m_skipDuplicates) {
        // Counts only duplicates actually left out, so one chosen by hand is not reported as
        // skipped.
        qsizetype skipped = 0;
        const QList<ContactRecord> &records = m_file->records;
        for (qsizetype i = 0; i < records.size(); ++i)
            skipped += records.at(i).hasAddress() && m_duplicateOf.value(i, -1) >= 0 && !m_chosen.at(i);
        if (skipped > 0)
            status += u" \u00B7 "_s + tr("%n duplicates skipped", nullptr, int(skipped));
    }
    return status;
}

QString AppModel::emptySheetMessage() const
{
    if (!m_file)
        return LabelSheet::noAddressMessage();
    return LabelSheet::emptySheetMessage(m_file->records, m_chosen, m_repeatOne);
}

// ---- Remembering the choice ------------------------------------------------------------------

void AppModel::restoreChoice()
{
    if (!m_file) {
        m_chosen.clear();
        return;
    }
    const std::optional<Settings::ContactChoiceMemory> memory =
        settings().contactChoice(fileSet(m_file->sources));
    const bool skip = memory ? memory->skipDuplicates : true;
    if (skip != m_skipDuplicates) {
        // Set directly instead of through setSkipDuplicates(), which would save the not yet
        // restored flags over the stored choice for these files.
        m_skipDuplicates = skip;
        emit skipDuplicatesChanged();
    }
    // The defaults must be in place first, since the stored lists hold only the departures from
    // them.
    m_chosen = ContactChoice::initial(m_duplicateOf, m_skipDuplicates);
    if (!memory)
        return;
    // Matched by content: a re-exported file with people added, removed or moved keeps the
    // choices of the people it still holds, and its new people start as a new list would.
    const QSet<quint64> deselected(memory->deselected.cbegin(), memory->deselected.cend());
    const QSet<quint64> selected(memory->selected.cbegin(), memory->selected.cend());
    const QList<ContactRecord> &records = m_file->records;
    for (qsizetype i = 0; i < records.size() && i < m_fingerprints.size(); ++i) {
        if (!records.at(i).hasAddress())
            continue;
        const quint64 fingerprint = m_fingerprints.at(i);
        // A fingerprint found in both lists ends up left out, because this test comes first.
        if (deselected.contains(fingerprint))
            m_chosen[i] = false;
        else if (selected.contains(fingerprint))
            m_chosen[i] = true;
    }
}

// Call after m_chosen has been updated: listeners, the preview and the stored choice all follow
// from it. The preview is not refreshed here while m_repeatOne is set.
void AppModel::choiceEdited()
{
    emit choiceChanged();
    if (!m_repeatOne)
        refreshPreview();
    rememberChoice();
}

void AppModel::rememberChoice()
{
    if (!m_file)
        return;
    // Only what differs from a new list's choice is kept: the records left out by hand and
    // the duplicates chosen by hand, each by its fingerprint.
    Settings::ContactChoiceMemory memory;
    // Must be built the same way as the key in restoreChoice(), or the choice would not be found
    // again.
    memory.files = fileSet(m_file->sources);
    memory.skipDuplicates = m_skipDuplicates;
    const QList<ContactRecord> &records = m_file->records;
    for (qsizetype i = 0; i < records.size() && i < m_fingerprints.size(); ++i) {
        if (!records.at(i).hasAddress())
            continue;
        const bool byDefault = chosenByDefault(i);
        // With skipping on, an ordinary record left out goes to deselected and a duplicate that
        // was chosen goes to selected. With skipping off every default is true, so selected stays
        // empty.
        if (m_chosen.at(i) != byDefault)
            (byDefault ? memory.deselected : memory.selected).append(m_fingerprints.at(i));
    }
    settings().setContactChoice(memory);
}
