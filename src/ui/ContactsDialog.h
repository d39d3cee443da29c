// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class AppModel;
class ContactListModel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The Contacts view: every loaded contact with a check box, its name, first address line,
// city, country and file; a search field; "Select All", "Select None" and "Invert" over
// what the search shows; "Skip Duplicates"; and the counts of selected, shown and total
// contacts. Contacts without an address are greyed and cannot be checked; duplicates carry
// a "Duplicate" tag and say whose in their tooltip. Not modal: the preview follows every
// check mark while the view is open.
class ContactsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ContactsDialog(AppModel &model, QWidget *parent = nullptr);

    ContactListModel *listModel() const { return m_list; }
    QLineEdit *searchField() const { return m_search; }
    QTableView *table() const { return m_table; }
    QPushButton *selectAllButton() const { return m_selectAll; }
    QPushButton *selectNoneButton() const { return m_selectNone; }
    QPushButton *invertButton() const { return m_invert; }
    QCheckBox *skipDuplicatesCheck() const { return m_skipDuplicates; }
    QLabel *duplicatesLabel() const { return m_duplicates; }
    QLabel *countsLabel() const { return m_counts; }
    QPushButton *doneButton() const { return m_done; }
    // The note over the table when the search finds nothing.
    QLabel *emptyNote() const { return m_emptyNote; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void refreshCounts();
    void refreshDuplicates();
    void refreshEmptyNote();
    // Space on the table checks or unchecks every selected row, following the current one.
    void toggleSelectedRows();

    AppModel &m_model;
    ContactListModel *m_list = nullptr;
    QLineEdit *m_search = nullptr;
    QTableView *m_table = nullptr;
    QLabel *m_emptyNote = nullptr;
    QPushButton *m_selectAll = nullptr;
    QPushButton *m_selectNone = nullptr;
    QPushButton *m_invert = nullptr;
    QCheckBox *m_skipDuplicates = nullptr;
    QLabel *m_duplicates = nullptr;
    QLabel *m_counts = nullptr;
    QPushButton *m_done = nullptr;
};
