// SPDX-License-Identifier: MIT
#include "model/ContactListModel.h"

#include "core/Text.h"
#include "model/AppModel.h"

#include <QFutureWatcher>
#include <QHash>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// These are positions in a contact record's own list of values, passed to ContactRecord::value().
// They are separate from the model's columns such as CityColumn, so the two sets of numbers must
// not be mixed.
constexpr qsizetype streetColumn = 7;
constexpr qsizetype cityColumn = 10;
constexpr qsizetype countryColumn = 14;
constexpr qsizetype countryCodeColumn = 15;

using Ranks = std::shared_ptr<const QList<qint32>>;
using SearchIndex = std::shared_ptr<const ContactSearch::Index>;

// Falls back from the street to the first non-empty line of the full address. With no such line,
// value(0) yields an empty string, which ranksBy() places last.
QString firstAddressLine(const ContactRecord &record)
{
    const QString &street = record.value(streetColumn);
    if (!street.isEmpty())
        return street;
    return Text::nonEmptyLines(record.value(ContactRecord::fullAddressColumn)).value(0);
}

QString country(const ContactRecord &record)
{
    const QString &name = record.value(countryColumn);
    return name.isEmpty() ? record.value(countryCodeColumn) : name;
}

// QStringList::value() yields an empty string when the record's source is outside the list, where
// at() would assert.
QString sourceName(const QStringList &sources, const ContactRecord &record)
{
    return Text::fileName(sources.value(record.source));
}

// Both data() and ranksBy() take their text from here, so a column is sorted by exactly what it
// shows. It also runs on the worker, which is why everything it needs comes in as arguments.
QString columnText(const ContactRecord &record, const QStringList &sources, int column)
{
    switch (column) {
    case ContactListModel::NameColumn:
        return record.displayName();
    case ContactListModel::AddressColumn:
        return firstAddressLine(record);
    case ContactListModel::CityColumn:
        return record.value(cityColumn);
    case ContactListModel::CountryColumn:
        return country(record);
    case ContactListModel::FileColumn:
        return sourceName(sources, record);
    default:
        return {};
    }
}

// Each record's place when the list is sorted by the column's text: the localized standard
// order, blank texts last, equal texts in the loader's order. Each distinct text is
// compared, not each record (a city or a file name comes up again and again).
QList<qint32> ranksBy(const QList<ContactRecord> &records, const QStringList &sources, int column)
{
    // Gives each distinct text a number, in order of first appearance, and notes that number for
    // each record. For the cities Rome, Rome, Bern, `texts` is [Rome, Bern] and `textOf` is [0, 0,
    // 1].
    QHash<QString, qint32> distinct;
    QStringList texts;
    QList<qint32> textOf(records.size());
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QString text = columnText(records.at(i), sources, column);
        auto known = distinct.constFind(text);
        if (known == distinct.cend()) {
            known = distinct.insert(text, qint32(texts.size()));
            texts.append(text);
        }
        textOf[i] = *known;
    }
    QList<qint32> byText(texts.size());
    std::iota(byText.begin(), byText.end(), 0);
    std::sort(byText.begin(), byText.end(), [&texts](qint32 a, qint32 b) {
        const QString &x = texts.at(a);
        const QString &y = texts.at(b);
        // When exactly one of the two is blank, the other goes first: x precedes y only if y is
        // the blank one.
        if (x.isEmpty() != y.isEmpty())
            return y.isEmpty();
        return Text::localizedStandardCompare(x, y) < 0;
    });
    // Turns the sorted list around, from "which text is at this place" to "which place has this
    // text". With Rome as 0 and Bern as 1, `byText` is [1, 0], so Rome gets rank 1 and Bern rank
    // 0.
    QList<qint32> textRank(texts.size());
    for (qsizetype place = 0; place < byText.size(); ++place)
        textRank[byText.at(place)] = qint32(place);

    QList<qint32> order(records.size());
    std::iota(order.begin(), order.end(), 0);
    // The sort must be stable: records with the same text have equal keys, and only stability
    // keeps them in the loader's order. Rome, Rome, Bern gives the order [2, 0, 1].
    std::stable_sort(order.begin(), order.end(), [&](qint32 a, qint32 b) {
        return textRank.at(textOf.at(a)) < textRank.at(textOf.at(b));
    });
    // Turned around once more, so that a record's position looks up its place: the order [2, 0, 1]
    // becomes the ranks [1, 2, 0]. No two records share a rank, so whoever sorts by ranks meets no
    // ties.
    QList<qint32> ranks(records.size());
    for (qsizetype place = 0; place < order.size(); ++place)
        ranks[order.at(place)] = qint32(place);
    return ranks;
}

// True when every record that matches `longer` also matches `shorter`: each word of the
// shorter query is part of a word of the longer one ("ann" → "anne", "ann" → "ann lee").
bool narrows(const QList<QByteArray> &shorter, const QList<QByteArray> &longer)
{
    // An empty shorter query narrows to anything, because all_of() is true for an empty list.
    // start() leaves that case out, since it would only hand over the full list of records.
    return std::all_of(shorter.cbegin(), shorter.cend(), [&longer](const QByteArray &word) {
        return std::any_of(longer.cbegin(), longer.cend(),
                           [&word](const QByteArray &other) { return other.contains(word); });
    });
}

} // namespace

// What the worker made for the current file, kept for the next job. Main thread only; a
// new file gets a new cache, so a result for an old file cannot end up in it.
struct ContactListModel::Cache
{
    // Null until the first job for this file has finished.
    SearchIndex index;
    // One entry per column, null until that column has been sorted by. The entry for NameColumn
    // stays null, because that column is never ranked.
    std::array<Ranks, ColumnCount> ranks;
    QList<QByteArray> lastTerms; // the last search done and what it found
    QList<qint32> lastMatches;
    // Tells "nothing searched yet" from a finished search without words. Without it, the first job
    // with an empty filter would match the empty `lastTerms` and take the empty `lastMatches` as
    // its result.
    bool searched = false;
};

// One search and sort, as values: the worker reads nothing else.
struct ContactListModel::Job
{
    // Compared with m_generation in finished(), to tell whether a newer request has been made
    // since.
    quint64 generation = 0;
    std::shared_ptr<Cache> cache; // only compared, never read, on the worker
    QList<ContactRecord> records; // shared with the AppModel, not copied
    QStringList sources;
    QList<QByteArray> terms;
    int column = NameColumn;
    Qt::SortOrder order = Qt::AscendingOrder;
    // Filled in from the cache as the job starts.
    SearchIndex index;
    // Null when the column has not been ranked for this file, or needs no ranks; the worker then
    // makes them if required.
    Ranks ranks;
    std::optional<QList<qint32>> within; // search only these (ascending), or the matches
    bool sameSearch = false;             // `within` already is the result
};

// Carries back both what the cache keeps and what the view shows. `matches` stays apart from the
// sorted `rows`, because a later, narrower search needs its positions in ascending order.
struct ContactListModel::Outcome
{
    quint64 generation = 0;
    std::shared_ptr<Cache> cache;
    SearchIndex index;
    QList<QByteArray> terms;
    QList<qint32> matches; // ascending
    int column = NameColumn;
    Ranks ranks;
    QList<qint32> rows;
};

// The direct call to fileChanged() picks up a file that was opened before this object existed; the
// signal alone would miss it.
ContactListModel::ContactListModel(AppModel &model, QObject *parent)
    : QAbstractTableModel(parent), m_model(model)
{
    connect(&m_model, &AppModel::fileChanged, this, &ContactListModel::fileChanged);
    connect(&m_model, &AppModel::choiceChanged, this, &ContactListModel::choiceChanged);
    fileChanged();
}

// Defined here, where Job is a complete type, as the unique_ptr that holds the waiting job needs
// it to be.
ContactListModel::~ContactListModel() = default;

int ContactListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ContactListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// A row leads to a position in the file's records through m_rows, and the position to the record.
// The result is null without a file, for a row out of range (an invalid index has row -1) and for
// a position past the end of the records. The pointer goes into the AppModel's list, so it must
// not be kept across a change of file.
const ContactRecord *ContactListModel::recordAt(int row) const
{
    const std::optional<LoadedFile> &file = m_model.file();
    if (!file || row < 0 || row >= m_rows.size())
        return nullptr;
    const qint32 position = m_rows.at(row);
    return position < file->records.size() ? &file->records.at(position) : nullptr;
}

QVariant ContactListModel::data(const QModelIndex &index, int role) const
{
    const ContactRecord *record = recordAt(index.row());
    if (!record || index.column() < 0 || index.column() >= ColumnCount)
        return {};
    // Looked up by the record's position, not by its id; -1 means that it duplicates nothing. The
    // value found is the id of the other record.
    const qint64 duplicateOf = m_model.duplicateOf().value(m_rows.at(index.row()), -1);
    switch (role) {
    case Qt::DisplayRole:
        return columnText(*record, m_model.file()->sources, index.column());
    case Qt::CheckStateRole:
        if (index.column() != NameColumn)
            return {};
        return m_model.isChosen(record->id) ? Qt::Checked : Qt::Unchecked;
    case Qt::ToolTipRole:
        // Tested before the duplicate case, so a duplicate without an address shows this text.
        if (!record->hasAddress())
            return tr("No address: gets no label");
        if (duplicateOf >= 0) {
            // The loader numbers records by position; a list built otherwise is searched.
            const QList<ContactRecord> &records = m_model.file()->records;
            // Tries the record at the position equal to the id first: for id 4 that is the fifth
            // record, taken only if its id really is 4. Otherwise the whole list is searched.
            auto first = duplicateOf < records.size() ? records.cbegin() + duplicateOf : records.cend();
            if (first == records.cend() || first->id != duplicateOf)
                first = std::find_if(records.cbegin(), records.cend(),
                                     [duplicateOf](const ContactRecord &other) {
                                         return other.id == duplicateOf;
                                     });
            if (first != records.cend())
                return tr("Duplicate of %1 (%2)")
                    .arg(first->displayName(), sourceName(m_model.file()->sources, *first));
            // Reached when no record in the list has that id.
            return tr("Duplicate");
        }
        return {};
    case DuplicateOfRole:
        return QVariant::fromValue<qint64>(duplicateOf);
    case IdRole:
        return QVariant::fromValue<qint64>(record->id);
    default:
        return {};
    }
}

// Only the check box in the name column of an addressed contact can be changed. The choice is kept
// in the AppModel by record id, so it does not depend on the row. No dataChanged is emitted here;
// choiceChanged() does that when the AppModel announces a change.
bool ContactListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const ContactRecord *record = recordAt(index.row());
    if (!record || role != Qt::CheckStateRole || index.column() != NameColumn || !record->hasAddress())
        return false;
    m_model.setChosen(record->id, value.value<Qt::CheckState>() == Qt::Checked);
    return true;
}

Qt::ItemFlags ContactListModel::flags(const QModelIndex &index) const
{
    const ContactRecord *record = recordAt(index.row());
    if (!record)
        return Qt::NoItemFlags;
    // Contacts without an address get no label: shown, greyed, never checked.
    if (!record->hasAddress())
        return Qt::ItemNeverHasChildren;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == NameColumn)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant ContactListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case NameColumn:
        return tr("Name");
    case AddressColumn:
        return tr("Address");
    case CityColumn:
        return tr("City");
    case CountryColumn:
        return tr("Country");
    case FileColumn:
        return tr("File");
    default:
        return {};
    }
}

void ContactListModel::sort(int column, Qt::SortOrder order)
{
    // Views pass -1 for "no sort column"; that and other unknown columns become the name column,
    // which keeps the loader's order.
    if (column < 0 || column >= ColumnCount)
        column = NameColumn;
    if (column == m_sortColumn && order == m_sortOrder)
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    request();
}

void ContactListModel::setFilterText(const QString &text)
{
    if (text == m_filterText)
        return;
    // An edit that leaves the search terms as they were stores the new text but starts no job.
    const bool sameWords = ContactSearch::terms(text) == ContactSearch::terms(m_filterText);
    m_filterText = text;
    if (!sameWords)
        request();
}

// Lists the rows on screen, in their order. While a job is pending these are still the rows of the
// earlier search, so the choose methods built on this act on what the user sees, not on the filter
// just typed.
QList<qint64> ContactListModel::shownIds() const
{
    QList<qint64> ids;
    ids.reserve(m_rows.size());
    for (int row = 0; row < m_rows.size(); ++row) {
        if (const ContactRecord *record = recordAt(row))
            ids.append(record->id);
    }
    return ids;
}

qint64 ContactListModel::idAt(int row) const
{
    const ContactRecord *record = recordAt(row);
    return record ? record->id : -1;
}

// Goes through the rows one by one and returns -1 when the contact is not shown, for instance
// because the search hides it.
int ContactListModel::rowOf(qint64 id) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (idAt(row) == id)
            return row;
    }
    return -1;
}

void ContactListModel::chooseShown()
{
    m_model.chooseAll(shownIds());
}

void ContactListModel::chooseNoneShown()
{
    m_model.chooseNone(shownIds());
}

void ContactListModel::invertShown()
{
    m_model.invertChoice(shownIds());
}

QString ContactListModel::countsText() const
{
    const std::optional<LoadedFile> &file = m_model.file();
    if (!file)
        return {};
    return tr("%n selected", nullptr, int(m_model.chosenCount())) + u" \u00B7 "_s
           + tr("%n shown", nullptr, int(m_rows.size())) + u" \u00B7 "_s
           + tr("%n total", nullptr, int(file->records.size()));
}

// ---- Following the AppModel -------------------------------------------------------------------

void ContactListModel::fileChanged()
{
    // The new list shows at once in the loader's order; the search and the sort follow from
    // the worker, which also folds the new list's texts for searching.
    beginResetModel();
    // A job still running for the old file holds the old cache through its own pointer. finished()
    // sees that it differs from this one and stores nothing here.
    m_cache = std::make_shared<Cache>();
    m_rows.clear();
    if (const std::optional<LoadedFile> &file = m_model.file()) {
        m_rows.resize(file->records.size());
        // Row n shows record n until the worker answers.
        std::iota(m_rows.begin(), m_rows.end(), 0);
    }
    endResetModel();
    emit countsChanged();
    // Needed even with an empty filter: it raises the generation, so that rows still being
    // computed for the old file are dropped. Their positions would point at the wrong records of
    // the new one.
    request();
}

void ContactListModel::choiceChanged()
{
    // An empty list has no last row to name in the signal. Only the check boxes depend on the
    // choice, so only the name column is announced.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, NameColumn), index(int(m_rows.size()) - 1, NameColumn),
                         {Qt::CheckStateRole});
    emit countsChanged();
}

// ---- Searching and sorting on the worker ------------------------------------------------------

void ContactListModel::request()
{
    const std::optional<LoadedFile> &file = m_model.file();
    Job job;
    job.generation = ++m_generation;
    job.cache = m_cache;
    if (file) {
        job.records = file->records;
        job.sources = file->sources;
    }
    job.terms = ContactSearch::terms(m_filterText);
    job.column = m_sortColumn;
    job.order = m_sortOrder;
    m_pending = true;
    // One job runs at a time and at most one waits, the newest replacing any before it. If "a" is
    // being searched while the user types "an" and then "ann", "an" is never searched.
    if (m_running)
        m_waiting = std::make_unique<Job>(std::move(job));
    else
        start(std::move(job));
}

void ContactListModel::start(Job job)
{
    // What earlier jobs made for this file is filled in now, not when the job was asked
    // for: a job that waited gets what the one before it made.
    if (job.cache == m_cache) {
        job.index = m_cache->index;
        // Null on the first sort by this column; the worker then makes the ranks and finished()
        // stores them.
        job.ranks = m_cache->ranks.at(size_t(job.column));
        if (m_cache->searched) {
            // The same words again, as when only the sort changes: the stored matches are the
            // result and just need arranging.
            if (job.terms == m_cache->lastTerms) {
                job.within = m_cache->lastMatches;
                job.sameSearch = true;
            } else if (!m_cache->lastTerms.isEmpty() && narrows(m_cache->lastTerms, job.terms)) {
                // A record missing from the last matches cannot match the narrower query, so going
                // from "ann" to "anne" searches only the records found for "ann".
                job.within = m_cache->lastMatches;
            }
        }
    }
    m_running = true;
    // The watcher lives on the main thread, so finished() runs there and the cache and rows need
    // no lock. The signal is connected before setFuture(), so that even a job that ends at once is
    // noticed.
    auto *watcher = new QFutureWatcher<Outcome>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        finished(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run([job = std::move(job)]() {
        Outcome outcome;
        outcome.generation = job.generation;
        outcome.cache = job.cache;
        outcome.terms = job.terms;
        outcome.column = job.column;
        // The folded texts are made once per file, by the first job, searching or not.
        outcome.index = job.index ? job.index
                                  : std::make_shared<const ContactSearch::Index>(
                                        ContactSearch::Index::build(job.records));
        if (job.sameSearch)
            outcome.matches = *job.within;
        else if (job.within)
            outcome.matches = outcome.index->matching(job.terms, *job.within);
        else
            outcome.matches = outcome.index->matching(job.terms);

        // A copy, so that `matches` keeps its ascending order for the cache while `rows` is
        // sorted.
        outcome.rows = outcome.matches;
        // For the name column the matches stay as they are, in the loader's order; names are not
        // compared here.
        if (job.column != NameColumn) {
            outcome.ranks = job.ranks ? job.ranks
                                      : std::make_shared<const QList<qint32>>(
                                            ranksBy(job.records, job.sources, job.column));
            const QList<qint32> &ranks = *outcome.ranks;
            // Ranks cover the whole file, so any subset of matches can be sorted by them. With
            // ranks [1, 2, 0] and matches [0, 2], the rows become [2, 0].
            std::sort(outcome.rows.begin(), outcome.rows.end(),
                      [&ranks](qint32 a, qint32 b) { return ranks.at(a) < ranks.at(b); });
        }
        // Descending is the exact mirror of ascending: blank texts come first, and equal texts run
        // against the loader's order.
        if (job.order == Qt::DescendingOrder)
            std::reverse(outcome.rows.begin(), outcome.rows.end());
        return outcome;
    }));
}

void ContactListModel::finished(Outcome outcome)
{
    m_running = false;
    // Stored even when a newer request has overtaken this job, since the index, ranks and matches
    // still hold for the same file and spare the next job that work.
    if (outcome.cache == m_cache) {
        m_cache->index = outcome.index;
        if (outcome.ranks)
            m_cache->ranks[size_t(outcome.column)] = outcome.ranks;
        m_cache->lastTerms = outcome.terms;
        m_cache->lastMatches = outcome.matches;
        m_cache->searched = true;
    }
    // Comes after the cache is filled, so that the next job can use it, and before the generation
    // check, whose early return would otherwise leave the waiting job unstarted.
    if (m_waiting) {
        Job next = std::move(*m_waiting);
        m_waiting.reset();
        start(std::move(next));
    }
    if (outcome.generation != m_generation)
        return; // overtaken by a newer request
    // The rows can change entirely, so views are told to start afresh; this also drops their
    // selection and current index.
    beginResetModel();
    m_rows = std::move(outcome.rows);
    endResetModel();
    // Cleared only once the newest request is on show; an overtaken outcome returns above and
    // leaves it set.
    m_pending = false;
    emit countsChanged();
    emit updated();
}
