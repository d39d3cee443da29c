// SPDX-License-Identifier: MIT
#pragma once

#include <QComboBox>
#include <QFrame>

class AppModel;
class LinkButton;
class QLineEdit;
class QListView;
class QStandardItemModel;

// The label sheet picker's pop-up: a search field, the sheets grouped by page size and brand
// (the user's own sheets last), and the actions on sheets: a new sheet, importing gLabels
// files, and editing or deleting a sheet of the user's own.
class TemplatePopup : public QFrame
{
    Q_OBJECT
public:
    explicit TemplatePopup(AppModel &model, QWidget *parent = nullptr);

    QLineEdit *searchField() const { return m_search; }
    QListView *list() const { return m_list; }
    LinkButton *newButton() const { return m_new; }
    LinkButton *importButton() const { return m_import; }
    LinkButton *editButton() const { return m_edit; }
    LinkButton *deleteButton() const { return m_delete; }

    // The group headings and the ids of the sheets shown, in order.
    QStringList groupTitles() const;
    QStringList shownIds() const;
    // The id of the highlighted sheet; "" when none is.
    QString highlightedId() const;

    // Fills the list from the catalogue for the search field's text, highlighting the chosen
    // sheet when it is shown, else the first one.
    void refresh();

signals:
    // A sheet was chosen (clicked, or Return on the highlighted one).
    void chosen(const QString &id);
    // An action that opens a dialog: the pop-up closes first.
    void newRequested();
    void importRequested();
    void editRequested(const QString &id);
    void deleteRequested(const QString &id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void highlight(int row);
    void moveHighlight(int step);
    void updateActions();
    void chooseHighlighted();

    AppModel &m_model;
    QLineEdit *m_search = nullptr;
    QListView *m_list = nullptr;
    QStandardItemModel *m_items = nullptr;
    LinkButton *m_new = nullptr;
    LinkButton *m_import = nullptr;
    LinkButton *m_edit = nullptr;
    LinkButton *m_delete = nullptr;
};

// The label sheet picker of the sidebar: a pop-up button whose entries are the catalogue's
// sheets (each shows its menu title and stands for its id; Up and Down step through them),
// and whose pop-up is a TemplatePopup with search and groups rather than a plain list.
class TemplatePicker : public QComboBox
{
    Q_OBJECT
public:
    explicit TemplatePicker(AppModel &model, QWidget *parent = nullptr);

    void showPopup() override;
    void hidePopup() override;
    TemplatePopup *popup() const { return m_popup; }

private:
    void rebuild();
    void followChoice();
    // Asks before a sheet of the user's own goes.
    void confirmDelete(const QString &id);

    AppModel &m_model;
    TemplatePopup *m_popup = nullptr;
};
