// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QToolButton>

class AppModel;
class QLineEdit;
class QMenu;
class QMessageBox;
class QPushButton;

// The prompt of "Save Design…": a name field, "Save" and "Cancel".
class SaveDesignDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SaveDesignDialog(const QString &name, QWidget *parent = nullptr);
    QLineEdit *nameField() const { return m_name; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    QLineEdit *m_name = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
};

// The menu of saved designs at the top of the design panel. Its button names the current design
// (marked when edited); its items load a design, save, revert, import, export, show the
// designs folder and delete the current design.
class DesignsMenu : public QToolButton
{
    Q_OBJECT
public:
    explicit DesignsMenu(AppModel &model, QWidget *parent = nullptr);

    QMenu *designMenu() const { return m_menu; }
    // Rebuilds the items from the model (done each time the menu opens).
    void rebuild();

    // The item actions, for the menu and for tests.
    void askForName();
    void confirmDelete();
    // The prompt or the confirmation while it is shown, else null.
    SaveDesignDialog *namePrompt() const { return m_prompt; }
    QMessageBox *deleteConfirmation() const { return m_confirmation; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void refreshTitle();

    AppModel &m_model;
    QMenu *m_menu = nullptr;
    SaveDesignDialog *m_prompt = nullptr;
    QMessageBox *m_confirmation = nullptr;
};
