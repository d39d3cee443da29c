// SPDX-License-Identifier: MIT
#pragma once

#include <QPushButton>
#include <QWidget>

class AppModel;
class ContactsDialog;
class ElidedLabel;
class LinkButton;
class ProminentButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLayout;
class QScrollArea;
class QSpinBox;
class QStackedLayout;
class QVBoxLayout;
class Spinner;
class TemplatePicker;

// The top of the sidebar: shows the loaded contact file, invites a drop, and offers the open
// dialog. It handles no drops itself; it shows the window's hover flag.
class DropZone : public QWidget
{
    Q_OBJECT
public:
    enum class State { Loading, Loaded, Empty };

    explicit DropZone(AppModel &model, QWidget *parent = nullptr);

    void setTargeted(bool targeted);
    bool isTargeted() const { return m_targeted; }
    State state() const { return m_state; }
    LinkButton *chooseButton() const { return m_choose; }
    // "Try Sample Contacts": shown while no file is loaded (nor loading).
    LinkButton *sampleButton() const { return m_sample; }
    QString fileTitle() const;
    QString fileSummary() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    void updateIcons();

    AppModel &m_model;
    bool m_targeted = false;
    State m_state = State::Empty;
    QStackedLayout *m_pages = nullptr;
    Spinner *m_spinner = nullptr;
    QWidget *m_loadedPage = nullptr;
    QLabel *m_loadedIcon = nullptr;
    ElidedLabel *m_title = nullptr;
    QLabel *m_summary = nullptr;
    QWidget *m_emptyPage = nullptr;
    QLabel *m_emptyIcon = nullptr;
    LinkButton *m_choose = nullptr;
    LinkButton *m_sample = nullptr;
};

// The banner about the file the last save wrote: its name, "Show in Folder" and "Open".
class SavedBanner : public QWidget
{
    Q_OBJECT
public:
    explicit SavedBanner(QWidget *parent = nullptr);
    void setPath(const QString &path);
    const QString &path() const { return m_path; }
    LinkButton *revealButton() const { return m_reveal; }
    LinkButton *openButton() const { return m_open; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateIcon();

    QString m_path;
    QLabel *m_icon = nullptr;
    ElidedLabel *m_name = nullptr;
    LinkButton *m_reveal = nullptr;
    LinkButton *m_open = nullptr;
};

// The round help button with a question mark.
class HelpButton : public QPushButton
{
    Q_OBJECT
public:
    explicit HelpButton(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {24, 24}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The left column: drop zone, the choice of contacts, label type and repeat choice, the
// output buttons, the saved file, and help.
class Sidebar : public QWidget
{
    Q_OBJECT
public:
    explicit Sidebar(AppModel &model, QWidget *parent = nullptr);

    void setTargeted(bool targeted);

    DropZone *dropZone() const { return m_dropZone; }
    LinkButton *chooseContactsButton() const { return m_chooseContacts; }
    QLabel *choiceStatus() const { return m_choiceStatus; }
    // The Contacts view, made when first opened; null before.
    ContactsDialog *contactsDialog() const { return m_contactsDialog; }
    // Opens (or brings forward) the Contacts view.
    void showContacts();
    QComboBox *templatePicker() const;
    QLabel *templateDetail() const { return m_detail; }
    QSpinBox *startSpin() const { return m_start; }
    QSpinBox *copiesSpin() const { return m_copies; }
    QCheckBox *repeatCheck() const { return m_repeat; }
    QComboBox *contactPicker() const { return m_contacts; }
    QWidget *outputGroup() const { return m_output; }
    QPushButton *saveSpreadsheetButton() const { return m_saveSpreadsheet; }
    QCheckBox *includeWithoutAddressCheck() const { return m_includeWithoutAddress; }
    QPushButton *saveLabelSheetButton() const { return m_saveLabelSheet; }
    QPushButton *printButton() const;
    SavedBanner *savedBanner() const { return m_savedBanner; }
    HelpButton *helpButton() const { return m_help; }
    // The area the column scrolls in when the window is too short for it.
    QScrollArea *scrollArea() const { return m_scroll; }

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The construction steps.
    QLayout *contactsSection();
    QLayout *labelsSection();
    QLayout *placementRows();
    QWidget *outputSection();
    void connectControls();
    void followModel();

    void refreshChoice();
    void refreshTemplate();
    void refreshPlacement();
    void refreshContacts();
    void refreshOutput();
    void refreshSaved();
    void updateIcons();

    AppModel &m_model;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_column = nullptr; // the column inside the scroll area
    DropZone *m_dropZone = nullptr;
    LinkButton *m_chooseContacts = nullptr;
    QLabel *m_choiceStatus = nullptr;
    ContactsDialog *m_contactsDialog = nullptr;
    TemplatePicker *m_templates = nullptr;
    QLabel *m_detail = nullptr;
    QSpinBox *m_start = nullptr;
    QSpinBox *m_copies = nullptr;
    QCheckBox *m_repeat = nullptr;
    QComboBox *m_contacts = nullptr;
    QWidget *m_output = nullptr;
    QPushButton *m_saveSpreadsheet = nullptr;
    QCheckBox *m_includeWithoutAddress = nullptr;
    QPushButton *m_saveLabelSheet = nullptr;
    ProminentButton *m_print = nullptr;
    SavedBanner *m_savedBanner = nullptr;
    HelpButton *m_help = nullptr;
};
