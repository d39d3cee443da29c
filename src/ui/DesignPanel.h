// SPDX-License-Identifier: MIT
#pragma once

#include <QDoubleSpinBox>
#include <QPlainTextEdit>
#include <QStringList>
#include <QWidget>

class AppModel;
class DesignsMenu;
class LinkButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLayout;
class QPushButton;
class QToolButton;

// The layout text editor: plain text only, undo, no automatic substitutions (Qt makes none),
// so typed quotes, dashes and braces stay as typed. It leaves file drops to the window.
class LayoutEditor : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit LayoutEditor(QWidget *parent = nullptr);

    // Inserts `text` in place of the selection (at the caret when nothing is selected) as
    // typed input: it can be undone and reports the change like typing. Focuses the editor.
    void insert(const QString &text);
    // Shows `text` unless the editor already shows exactly it, so the caret, the selection
    // and the undo history survive the model echoing typed text back.
    void follow(const QString &text);

    // Pasting and dropping: text only, and never files (those go to the window).
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

// The font size stepper: 5 to 36 pt in steps of 0.5, shown like "10.5 pt".
class FontSizeStepper : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit FontSizeStepper(QWidget *parent = nullptr);
    // "pt", in the user's language.
    static QString unit();
    QString textFromValue(double value) const override;
    double valueFromText(const QString &text) const override;
    QValidator::State validate(QString &text, int &pos) const override;
};

// The picture well: shows the label picture, takes a dropped image file.
class ImageWell : public QWidget
{
    Q_OBJECT
public:
    explicit ImageWell(AppModel &model, QWidget *parent = nullptr);
    bool isTargeted() const { return m_targeted; }
    QSize sizeHint() const override { return {76, 76}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    AppModel &m_model;
    bool m_targeted = false;
};

// The right column: the designs menu and every control of the label style. Each change goes
// straight into the model's style; the design panel follows the style back when it changes
// elsewhere (a reset, a loaded design).
class DesignPanel : public QWidget
{
    Q_OBJECT
public:
    explicit DesignPanel(AppModel &model, QWidget *parent = nullptr);

    // The installed font families, sorted for people, built once per run.
    static const QStringList &families();

    DesignsMenu *designsMenu() const { return m_designs; }
    QComboBox *fontPicker() const { return m_font; }
    QCheckBox *autoSizeCheck() const { return m_autoSize; }
    FontSizeStepper *sizeStepper() const { return m_size; }
    QCheckBox *boldFirstLineCheck() const { return m_bold; }
    QToolButton *alignLeftButton() const { return m_alignLeft; }
    QToolButton *alignCenterButton() const { return m_alignCenter; }
    LayoutEditor *layoutEditor() const { return m_editor; }
    QPushButton *insertFieldButton() const { return m_insertField; }
    QPushButton *resetLayoutButton() const { return m_resetLayout; }
    ImageWell *imageWell() const { return m_well; }
    QPushButton *chooseImageButton() const { return m_chooseImage; }
    QPushButton *removeImageButton() const { return m_removeImage; }
    QPushButton *resetDesignButton() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    // The construction steps, in the order of the column.
    QWidget *addScrollingContent();
    QLayout *designSection(QWidget *content);
    QLayout *textSection(QWidget *content);
    QLayout *layoutSection(QWidget *content);
    QLayout *imageSection(QWidget *content);
    void connectControls();

    void refresh();
    void updateIcons();
    template <typename Change> void changeStyle(Change change);

    AppModel &m_model;
    DesignsMenu *m_designs = nullptr;
    QComboBox *m_font = nullptr;
    QCheckBox *m_autoSize = nullptr;
    FontSizeStepper *m_size = nullptr;
    QCheckBox *m_bold = nullptr;
    QButtonGroup *m_alignment = nullptr;
    QToolButton *m_alignLeft = nullptr;
    QToolButton *m_alignCenter = nullptr;
    LayoutEditor *m_editor = nullptr;
    QPushButton *m_insertField = nullptr;
    QPushButton *m_resetLayout = nullptr;
    ImageWell *m_well = nullptr;
    QPushButton *m_chooseImage = nullptr;
    QPushButton *m_removeImage = nullptr;
    LinkButton *m_resetDesign = nullptr;
    bool m_following = false; // true while the controls are set from the model
};
