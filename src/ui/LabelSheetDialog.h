// SPDX-License-Identifier: MIT
#pragma once

#include "labels/LabelTemplate.h"

#include <QDialog>
#include <QWidget>

#include <optional>

class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// A drawing of a label sheet: the page with its labels, to scale, as the sheet dialog edits
// it. Labels that leave the page or overlap their neighbours are drawn in the warning colour.
class SheetDrawing : public QWidget
{
    Q_OBJECT
public:
    explicit SheetDrawing(QWidget *parent = nullptr);
    void setSheet(const LabelTemplate &sheet);
    const LabelTemplate &sheet() const { return m_sheet; }
    QSize sizeHint() const override { return {240, 310}; }
    QSize minimumSizeHint() const override { return {160, 200}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LabelTemplate m_sheet;
};

// "New Label Sheet" and "Edit Label Sheet": a sheet of the user's own, its name, page (US
// Letter, A4 or a size of its own), grid, label size, margins and pitches, in millimetres or
// inches (the locale's unit first), with a live drawing. A geometry whose labels leave the
// page, overlap or have no size cannot be saved; the dialog says why.
class LabelSheetDialog : public QDialog
{
    Q_OBJECT
public:
    enum class PageChoice { Letter, A4, Custom };

    // Starts from `sheet` (the chosen sheet for a new one, the sheet itself when editing).
    LabelSheetDialog(const LabelTemplate &sheet, bool isNew, QWidget *parent = nullptr);

    // The sheet as entered: the starting sheet's id, brand and part, the name, page and
    // geometry from the fields.
    LabelTemplate sheet() const;
    // Why the sheet cannot be saved; nothing when it can.
    std::optional<QString> problem() const;

    // Shows lengths in this unit (the fields are converted, the sheet stays).
    void setUnit(LabelTemplate::Unit unit);
    LabelTemplate::Unit unit() const { return m_unit; }

    QLineEdit *nameField() const { return m_name; }
    QComboBox *pageChoice() const { return m_page; }
    QComboBox *unitChoice() const { return m_unitChoice; }
    QDoubleSpinBox *pageWidthField() const { return m_pageWidth; }
    QDoubleSpinBox *pageHeightField() const { return m_pageHeight; }
    QSpinBox *columnsField() const { return m_columns; }
    QSpinBox *rowsField() const { return m_rows; }
    QDoubleSpinBox *labelWidthField() const { return m_labelWidth; }
    QDoubleSpinBox *labelHeightField() const { return m_labelHeight; }
    QDoubleSpinBox *topField() const { return m_top; }
    QDoubleSpinBox *leftField() const { return m_left; }
    QDoubleSpinBox *hPitchField() const { return m_hPitch; }
    QDoubleSpinBox *vPitchField() const { return m_vPitch; }
    QLabel *problemLabel() const { return m_problem; }
    QPushButton *saveButton() const;
    SheetDrawing *drawing() const { return m_drawing; }

private:
    QDoubleSpinBox *lengthField(const QString &accessibleName);
    void fill(const LabelTemplate &sheet);
    void pageChosen();
    void refreshState();
    // Points to the shown unit and back.
    double shown(double points) const;
    double points(double shownValue) const;

    LabelTemplate m_start;
    LabelTemplate::Unit m_unit = LabelTemplate::Unit::Millimetres;
    bool m_filling = false;

    QLineEdit *m_name = nullptr;
    QComboBox *m_page = nullptr;
    QComboBox *m_unitChoice = nullptr;
    QDoubleSpinBox *m_pageWidth = nullptr;
    QDoubleSpinBox *m_pageHeight = nullptr;
    QSpinBox *m_columns = nullptr;
    QSpinBox *m_rows = nullptr;
    QDoubleSpinBox *m_labelWidth = nullptr;
    QDoubleSpinBox *m_labelHeight = nullptr;
    QDoubleSpinBox *m_top = nullptr;
    QDoubleSpinBox *m_left = nullptr;
    QDoubleSpinBox *m_hPitch = nullptr;
    QDoubleSpinBox *m_vPitch = nullptr;
    QLabel *m_problem = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
    SheetDrawing *m_drawing = nullptr;
};
