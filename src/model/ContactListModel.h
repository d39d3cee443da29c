// SPDX-License-Identifier: MIT
#pragma once

#include "contacts/ContactSearch.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <memory>

class AppModel;

// The Contacts view's table: every loaded contact as a row with a check box (the model's
// choice), its name, first address line, city, country and file, filtered by the search
// text and sorted by a column. It follows the AppModel: a new file brings new rows, a
// changed choice new check marks, and a check mark set here changes the choice.
//
// Lists of a hundred thousand contacts stay smooth: searching and sorting run on a worker
// thread, over a folded copy of every contact's text made once per file (ContactSearch::
// Index), and only their result, the rows in order, comes back to the main thread. At most
// one such job runs; while it runs, only the newest request waits, and a result that a newer
// request has overtaken is dropped. A search that only grew (one more letter typed) looks
// only at what the shorter one found. Main thread only.
class ContactListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { NameColumn, AddressColumn, CityColumn, CountryColumn, FileColumn, ColumnCount };
    enum Role {
        // The id of the record the row's record duplicates, or -1 (qint64).
        DuplicateOfRole = Qt::UserRole + 1,
        // The row's record id (qint64).
        IdRole,
    };

    explicit ContactListModel(AppModel &model, QObject *parent = nullptr);
    ~ContactListModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // Sorts by the column's text in the localized standard order (the name column by the
    // contacts' sort key, the order the loader gives), records with equal texts in the
    // loader's order. Asynchronous, like the search.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The search text (ContactSearch: every word somewhere in the contact, without regard
    // to case, accents or punctuation). The rows follow once the worker has searched.
    void setFilterText(const QString &text);
    const QString &filterText() const { return m_filterText; }
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    // True while the rows do not yet show the latest file, search text and sort order;
    // `updated` follows when they do.
    bool isUpdating() const { return m_pending; }

    // The ids of the records shown, in row order.
    QList<qint64> shownIds() const;
    qint64 idAt(int row) const;
    // The row that shows the record, or -1.
    int rowOf(qint64 id) const;
    int shownCount() const { return int(m_rows.size()); }

    // "Select All", "Select None", "Invert", over the rows shown.
    void chooseShown();
    void chooseNoneShown();
    void invertShown();

    // "41 selected · 120 shown · 600 total"; "" without contacts.
    QString countsText() const;

signals:
    // The rows now show the latest file, search text and sort order.
    void updated();
    // What countsText() says may have changed.
    void countsChanged();

private:
    struct Job;
    struct Outcome;
    struct Cache;

    void fileChanged();
    void choiceChanged();
    void request();
    void start(Job job);
    void finished(Outcome outcome);
    // The record shown in a row, or null.
    const ContactRecord *recordAt(int row) const;

    AppModel &m_model;
    QString m_filterText;
    int m_sortColumn = NameColumn;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    QList<qint32> m_rows;                // record positions, in row order
    std::shared_ptr<Cache> m_cache;      // what the worker made for the current file
    quint64 m_generation = 0;            // the newest request
    bool m_running = false;
    bool m_pending = false;
    std::unique_ptr<Job> m_waiting;      // the newest request, while a job runs
};
