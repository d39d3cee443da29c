// SPDX-License-Identifier: MIT
#include "ui/LabelSheetDialog.h"

#include "ui/Theme.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The largest length a field takes, in points: the largest page (22 inches).
constexpr double maxPoints = 22 * 72;

} // namespace

// ---- SheetDrawing -------------------------------------------------------------------------------

SheetDrawing::SheetDrawing(QWidget *parent) : QWidget(parent)
{
    setAccessibleName(tr("Drawing of the sheet"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Keeps a copy, so the caller's sheet may change or go away afterwards. The painting itself
// happens later, in paintEvent().
void SheetDrawing::setSheet(const LabelTemplate &sheet)
{
    m_sheet = sheet;
    update();
}

void SheetDrawing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF page = m_sheet.pagePoints();
    // Written as "not greater than zero" so that NaN is refused too, before the divisions below.
    if (!(page.width() > 0) || !(page.height() > 0))
        return;
    // The page, as large as fits with a margin, centred.
    const QRectF room = QRectF(rect()).adjusted(8, 8, -8, -8);
    // The tighter direction decides. In a widget of 240 by 310 the room is 224 by 294; a page of
    // 612 by 792 points gives 0.366 across and 0.371 down, so 0.366 is used and the paper is 224
    // pixels wide.
    const double scale = std::min(room.width() / page.width(), room.height() / page.height());
    const QRectF paper(room.center().x() - page.width() * scale / 2,
                       room.center().y() - page.height() * scale / 2, page.width() * scale,
                       page.height() * scale);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::primary(this, 0.12));
    // The shadow is the paper's rectangle moved by 2 and 3 pixels; it has to be drawn first so
    // that the white paper covers the rest of it.
    painter.drawRect(paper.translated(2, 3));
    painter.setBrush(Qt::white);
    painter.setPen(QPen(QColor(0, 0, 0, 60), 1));
    painter.drawRect(paper);

    // One problem anywhere in the geometry recolours the whole grid, not only the labels that
    // cause it.
    const bool faulty = m_sheet.geometryProblem().has_value();
    const QColor line = faulty ? QColor(0xd0, 0x3a, 0x2f) : Theme::accent(this);
    QColor fill = line;
    fill.setAlphaF(0.14);
    painter.setPen(QPen(line, 1));
    painter.setBrush(fill);
    // At most a few thousand labels are drawn; a sheet with more is refused anyway.
    const qint64 count = std::min<qint64>(m_sheet.perSheet(), 4000);
    // The corner radius is capped at 6 points before scaling, so strongly rounded labels are drawn
    // with milder corners than they have.
    const double radius = std::min(m_sheet.cornerRadius, 6.0) * scale;
    for (qint64 slot = 0; slot < count; ++slot) {
        const QRectF frame = m_sheet.rect(slot);
        // The label frames are in points from the page's top left corner; they are scaled first
        // and then moved to where the paper was centred.
        const QRectF drawn(paper.left() + frame.left() * scale, paper.top() + frame.top() * scale,
                           frame.width() * scale, frame.height() * scale);
        painter.drawRoundedRect(drawn, radius, radius);
    }
}

// ---- LabelSheetDialog ---------------------------------------------------------------------------

LabelSheetDialog::LabelSheetDialog(const LabelTemplate &sheet, bool isNew, QWidget *parent)
    : QDialog(parent), m_start(sheet), m_unit(LabelTemplate::localeUnit())
{
    // The constructor builds the widgets first, connects the signals next and fills in the values
    // last. The slots use nearly all of the fields, so none of them may run before the widgets
    // exist.
    setWindowTitle(isNew ? tr("New Label Sheet") : tr("Edit Label Sheet"));
    auto *columns = new QHBoxLayout(this);
    columns->setSpacing(18);
    auto *left = new QVBoxLayout;
    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    m_name = new QLineEdit(this);
    m_name->setAccessibleName(tr("Name"));
    form->addRow(tr("&Name:"), m_name);

    m_page = new QComboBox(this);
    // The positions 0, 1 and 2 carry meaning: fill(), pageChosen() and sheet() all compare the
    // index with them. A new page must be added in all of these places.
    m_page->addItem(tr("US Letter"));
    m_page->addItem(tr("A4"));
    m_page->addItem(tr("Custom size"));
    m_page->setAccessibleName(tr("Page size"));
    form->addRow(tr("&Page:"), m_page);

    // A row of two fields; its label, with a mnemonic, leads to the first one.
    const auto labelFor = [this](const QString &text, QWidget *buddy) {
        auto *label = new QLabel(text, this);
        // QFormLayout makes a buddy by itself only when the field is a widget. These rows hold a
        // layout, so without this the mnemonic would lead nowhere.
        label->setBuddy(buddy);
        return label;
    };
    const auto pair = [this](QWidget *a, QWidget *b, const QString &between) {
        auto *row = new QHBoxLayout;
        row->setSpacing(6);
        // Equal stretch on both sides keeps the two fields equally wide, with the separator
        // between them at its natural width.
        row->addWidget(a, 1);
        auto *label = new QLabel(between, this);
        row->addWidget(label);
        row->addWidget(b, 1);
        return row;
    };
    m_pageWidth = lengthField(tr("Page width"));
    m_pageHeight = lengthField(tr("Page height"));
    form->addRow(labelFor(tr("Page si&ze:"), m_pageWidth), pair(m_pageWidth, m_pageHeight, u"\u00D7"_s));

    m_unitChoice = new QComboBox(this);
    // Index 0 is millimetres and index 1 inches; fill() and the connection below rely on this
    // order.
    m_unitChoice->addItem(tr("Millimetres"));
    m_unitChoice->addItem(tr("Inches"));
    m_unitChoice->setAccessibleName(tr("Units"));
    form->addRow(tr("&Units:"), m_unitChoice);

    m_columns = new QSpinBox(this);
    m_rows = new QSpinBox(this);
    for (QSpinBox *count : {m_columns, m_rows})
        count->setRange(1, 100);
    m_columns->setAccessibleName(tr("Columns"));
    m_rows->setAccessibleName(tr("Rows"));
    form->addRow(labelFor(tr("&Columns \u00D7 rows:"), m_columns), pair(m_columns, m_rows, u"\u00D7"_s));

    m_labelWidth = lengthField(tr("Label width"));
    m_labelHeight = lengthField(tr("Label height"));
    form->addRow(labelFor(tr("&Label size:"), m_labelWidth), pair(m_labelWidth, m_labelHeight, u"\u00D7"_s));
    m_top = lengthField(tr("Top margin"));
    m_left = lengthField(tr("Left margin"));
    form->addRow(tr("&Top margin:"), m_top);
    form->addRow(tr("L&eft margin:"), m_left);
    m_hPitch = lengthField(tr("Horizontal pitch"));
    m_vPitch = lengthField(tr("Vertical pitch"));
    form->addRow(tr("&Horizontal pitch:"), m_hPitch);
    form->addRow(tr("&Vertical pitch:"), m_vPitch);
    left->addLayout(form);

    auto *hint = new QLabel(tr("The margins are from the page's edges to the first label; "
                               "a pitch is from one label's edge to the next one's."),
                            this);
    hint->setWordWrap(true);
    Theme::makeSecondary(hint);
    left->addWidget(hint);
    m_problem = new QLabel(this);
    m_problem->setWordWrap(true);
    m_problem->setAccessibleName(tr("Problem"));
    QPalette warning = m_problem->palette();
    warning.setColor(QPalette::WindowText, QColor(0xd0, 0x3a, 0x2f));
    m_problem->setPalette(warning);
    left->addWidget(m_problem);
    left->addStretch(1);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    left->addWidget(m_buttons);
    columns->addLayout(left, 3);

    m_drawing = new SheetDrawing(this);
    columns->addWidget(m_drawing, 2);

    // The sheet is checked again here, so saving does not depend on the button's enabled state
    // being up to date.
    connect(m_buttons, &QDialogButtonBox::accepted, this, [this] {
        if (!problem())
            accept();
    });
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected only now because adding the first item to a combo box already changes its index,
    // and setting a range that starts at 1 changes a spin box's value. Earlier connections would
    // have run the slots on a half-built dialog.
    connect(m_page, &QComboBox::currentIndexChanged, this, &LabelSheetDialog::pageChosen);
    connect(m_unitChoice, &QComboBox::currentIndexChanged, this, [this](int index) {
        setUnit(index == 1 ? LabelTemplate::Unit::Inches : LabelTemplate::Unit::Millimetres);
    });
    connect(m_name, &QLineEdit::textChanged, this, &LabelSheetDialog::refreshState);
    for (QSpinBox *count : {m_columns, m_rows})
        connect(count, &QSpinBox::valueChanged, this, &LabelSheetDialog::refreshState);

    // Only the copy gets the new name; m_start stays as it was passed in. The name is selected
    // after filling, so typing replaces it at once.
    LabelTemplate filled = sheet;
    if (isNew)
        filled.name = tr("My Label Sheet");
    // This ends in refreshState(), which sets the first problem text, the state of Save and the
    // drawing.
    fill(filled);
    m_name->selectAll();
}

QDoubleSpinBox *LabelSheetDialog::lengthField(const QString &accessibleName)
{
    auto *field = new QDoubleSpinBox(this);
    field->setAccessibleName(accessibleName);
    // The value changes with each keystroke, not only on leaving the field, which keeps the
    // drawing and the problem text live.
    field->setKeyboardTracking(true);
    field->setAlignment(Qt::AlignRight);
    connect(field, &QDoubleSpinBox::valueChanged, this, &LabelSheetDialog::refreshState);
    return field;
}

double LabelSheetDialog::shown(double points) const
{
    return m_unit == LabelTemplate::Unit::Inches ? points / 72 : points / 72 * 25.4;
}

// The inverse of shown(). It reads the number in the current m_unit, so it is right only while the
// fields still show that unit.
double LabelSheetDialog::points(double shownValue) const
{
    return m_unit == LabelTemplate::Unit::Inches ? shownValue * 72 : shownValue / 25.4 * 72;
}

void LabelSheetDialog::setUnit(LabelTemplate::Unit unit)
{
    // The sheet must be read before m_unit changes, because points() interprets the fields by it.
    // The other way round, a field showing 25.4 mm would be taken for 25.4 inches.
    const LabelTemplate current = sheet();
    m_unit = unit;
    fill(current);
}

void LabelSheetDialog::fill(const LabelTemplate &sheet)
{
    // Each setter below may emit valueChanged. The flag makes refreshState() return early, so no
    // sheet is checked or drawn from a mix of old and new fields.
    m_filling = true;
    const bool inches = m_unit == LabelTemplate::Unit::Inches;
    {
        // Without the blocker a changed index would call setUnit(), which reads the fields before
        // they are filled and then calls fill() again.
        const QSignalBlocker blocker(m_unitChoice);
        m_unitChoice->setCurrentIndex(inches ? 1 : 0);
    }
    const QString suffix = inches ? u" in"_s : u" mm"_s;
    // The template stores inches, while shown() takes points, hence the factor 72.
    const std::pair<QDoubleSpinBox *, double> lengths[] = {
        {m_pageWidth, sheet.pageWidth * 72}, {m_pageHeight, sheet.pageHeight * 72},
        {m_labelWidth, sheet.width * 72},    {m_labelHeight, sheet.height * 72},
        {m_top, sheet.top * 72},             {m_left, sheet.left * 72},
        {m_hPitch, sheet.hPitch * 72},       {m_vPitch, sheet.vPitch * 72},
    };
    for (const auto &[field, value] : lengths) {
        // Decimals and range come before the value, since a spin box rounds and clamps with the
        // settings in force. At the default two decimals 2.625 in would lose its last digit, and
        // at the default maximum 215.9 mm would be cut to 99.99.
        field->setDecimals(inches ? 4 : 2);
        field->setSingleStep(inches ? 0.0625 : 0.5);
        // The limit follows the unit: 1584 points are 22 in or 558.8 mm.
        field->setRange(0, shown(maxPoints));
        field->setSuffix(suffix);
        field->setValue(shown(value));
    }
    // Clamped as a 64-bit number before narrowing, so a huge count cannot wrap around in int. A
    // count of 150 is shown as 100.
    m_columns->setValue(int(std::clamp<qint64>(sheet.columns, 1, 100)));
    m_rows->setValue(int(std::clamp<qint64>(sheet.rows, 1, 100)));
    // Setting the same text again would drop the selection and move the cursor, so an unchanged
    // name is left alone.
    if (m_name->text() != sheet.name)
        m_name->setText(sheet.name);
    {
        // Blocked because pageChosen() is called directly at the end, once, whether or not the
        // index changes here.
        const QSignalBlocker blocker(m_page);
        const LabelTemplate::Page page = sheet.page();
        m_page->setCurrentIndex(page == LabelTemplate::Page::Letter ? 0
                                : page == LabelTemplate::Page::A4   ? 1
                                                                    : 2);
    }
    // The flag has to be off before pageChosen(), otherwise its refreshState() would do nothing
    // for a custom page.
    m_filling = false;
    pageChosen();
}

void LabelSheetDialog::pageChosen()
{
    const int choice = m_page->currentIndex();
    const bool custom = choice == 2;
    // A named page locks the size fields and writes its own size into them. Changing to the custom
    // size leaves those numbers in place as a starting point.
    m_pageWidth->setEnabled(custom);
    m_pageHeight->setEnabled(custom);
    if (!custom) {
        // Holds back the refresh for both setValue() calls; the one below then sees width and
        // height together.
        m_filling = true;
        const double width = choice == 0 ? LabelTemplate::letterWidth : LabelTemplate::a4Width;
        const double height = choice == 0 ? LabelTemplate::letterHeight : LabelTemplate::a4Height;
        m_pageWidth->setValue(shown(width * 72));
        m_pageHeight->setValue(shown(height * 72));
        m_filling = false;
    }
    refreshState();
}

LabelTemplate LabelSheetDialog::sheet() const
{
    // Starting from m_start carries over whatever has no field here; the lines below overwrite the
    // rest.
    LabelTemplate sheet = m_start;
    sheet.source = LabelTemplate::Source::Custom;
    // Trimming also turns a name of only spaces into an empty one, which problem() refuses.
    sheet.name = m_name->text().trimmed();
    const int choice = m_page->currentIndex();
    // The named pages are exact, whatever the fields round them to.
    if (choice == 0) {
        sheet.pageWidth = LabelTemplate::letterWidth;
        sheet.pageHeight = LabelTemplate::letterHeight;
    } else if (choice == 1) {
        sheet.pageWidth = LabelTemplate::a4Width;
        sheet.pageHeight = LabelTemplate::a4Height;
    } else {
        // Converts the shown unit to inches by way of points: 101.6 mm / 25.4 * 72 = 288 points,
        // and 288 / 72 = 4 inches.
        sheet.pageWidth = points(m_pageWidth->value()) / 72;
        sheet.pageHeight = points(m_pageHeight->value()) / 72;
    }
    sheet.columns = m_columns->value();
    sheet.rows = m_rows->value();
    sheet.width = points(m_labelWidth->value()) / 72;
    sheet.height = points(m_labelHeight->value()) / 72;
    sheet.top = points(m_top->value()) / 72;
    sheet.left = points(m_left->value()) / 72;
    sheet.hPitch = points(m_hPitch->value()) / 72;
    sheet.vPitch = points(m_vPitch->value()) / 72;
    // Font size and padding follow from the label size just read, so those of the starting sheet
    // are not kept. The width and height must be set before this call, which takes points.
    const LabelTemplate::Sizing sizing =
        LabelTemplate::automaticSizing(sheet.width * 72, sheet.height * 72);
    sheet.maxFontSize = sizing.maxFontSize;
    sheet.paddingX = sizing.paddingX;
    sheet.paddingY = sizing.paddingY;
    // The starting sheet's size text is dropped, as the size may have been edited since.
    sheet.sizeText.clear();
    return sheet;
}

std::optional<QString> LabelSheetDialog::problem() const
{
    // The name is checked first, so with both a missing name and a bad geometry only the name is
    // reported until it is filled in.
    const LabelTemplate current = sheet();
    if (current.name.isEmpty())
        return tr("Give the sheet a name.");
    return current.geometryProblem();
}

QPushButton *LabelSheetDialog::saveButton() const
{
    return m_buttons->button(QDialogButtonBox::Save);
}

void LabelSheetDialog::refreshState()
{
    // fill() and pageChosen() set the flag while they write several fields, and call this once
    // when they are done.
    if (m_filling)
        return;
    const std::optional<QString> why = problem();
    m_problem->setText(why.value_or(QString()));
    // An empty problem label is hidden so that it takes no room in the column.
    m_problem->setVisible(why.has_value());
    saveButton()->setEnabled(!why);
    // A faulty sheet is drawn as well, so the user can see what is wrong. A missing name alone
    // does not change the colour, because the drawing checks only the geometry.
    m_drawing->setSheet(sheet());
}
