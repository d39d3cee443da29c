// SPDX-License-Identifier: MIT
#include "ui/DesignPanel.h"

#include "labels/Fonts.h"
#include "labels/LabelLayout.h"
#include "model/AppModel.h"
#include "ui/Controls.h"
#include "ui/DesignsMenu.h"
#include "ui/Icons.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

// ---- LayoutEditor ------------------------------------------------------------------------------

LayoutEditor::LayoutEditor(QWidget *parent) : QPlainTextEdit(parent)
{
    setAccessibleName(tr("Layout"));
    setUndoRedoEnabled(true);
    setTabChangesFocus(true); // Tab moves on, so the editor is no keyboard trap
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setFrameShape(QFrame::NoFrame);
    setFont(Theme::sized(font(), 13));
    // The space around the text comes from the viewport margins below instead, which stay in place
    // while the text scrolls.
    document()->setDocumentMargin(0);
    setViewportMargins(4, 6, 4, 6);
    // The frame around the editor draws the background inside its rounded corners.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(u"QPlainTextEdit { background: transparent; }"_s);
    // The height does not follow the text; a longer layout scrolls inside the editor.
    setFixedHeight(118);
}

void LayoutEditor::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    if (parentWidget())
        parentWidget()->update(); // the frame around is the focus ring
}

void LayoutEditor::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    // update() only schedules the repaint, so the frame asks for the focus widget after the focus
    // has moved, and drops its ring.
    if (parentWidget())
        parentWidget()->update();
}

// Puts text at the caret, replacing a selection as typing would. The resulting textChanged carries
// it into the style, so the caller has nothing else to update. The focus comes back first, so the
// user can type on after picking from a menu.
void LayoutEditor::insert(const QString &text)
{
    setFocus(Qt::OtherFocusReason);
    // One edit through the cursor: recorded for undo and reported by textChanged like typing.
    QTextCursor cursor = textCursor();
    cursor.insertText(text);
    // textCursor() hands out a copy; setting it back leaves the caret behind the inserted text.
    setTextCursor(cursor);
}

void LayoutEditor::follow(const QString &text)
{
    // Equal text must be left alone. A keystroke goes to the model, comes back through
    // styleChanged and refresh(), and arrives here with the text the editor already has;
    // setPlainText() would then throw the caret to the start and clear the undo history while the
    // user types.
    if (toPlainText() == text)
        return;
    setPlainText(text);
}

bool LayoutEditor::canInsertFromMimeData(const QMimeData *source) const
{
    // Files dragged over the editor belong to the window's drop target.
    if (source->hasUrls())
        return false;
    // Content that offers no plain text, such as a bare picture, is refused.
    return source->hasText();
}

void LayoutEditor::insertFromMimeData(const QMimeData *source)
{
    if (source->hasText())
        textCursor().insertText(source->text()); // styled text arrives as plain text
}

// ---- FontSizeStepper ---------------------------------------------------------------------------

FontSizeStepper::FontSizeStepper(QWidget *parent) : QDoubleSpinBox(parent)
{
    setRange(5, 36);
    setSingleStep(0.5);
    setDecimals(2); // a design may hold 12.25
    setAccessibleName(tr("Font size"));
    // The value is reported when editing ends or a step is taken, not while typing: entering 10.5
    // does not pass through 10 and reset the labels on the way.
    setKeyboardTracking(false);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFixedWidth(86);
}

QString FontSizeStepper::unit()
{
    //: Points, the unit of font sizes, as in "10.5 pt"
    return tr("pt");
}

QString FontSizeStepper::textFromValue(double value) const
{
    return QString::asprintf("%g", value) + u' ' + unit();
}

namespace {

// The number in a size as typed: the unit (or any start of it) removed from its end.
QString sizeNumber(const QString &text, const QString &unit)
{
    QString number = text.trimmed();
    // Part of the unit counts too, the longest match first. With the unit "pt", "10.5 pt" and
    // "10.5 p" both give "10.5", so deleting the unit letter by letter does not make the entry
    // invalid on the way.
    for (qsizetype length = unit.size(); length > 0; --length) {
        if (number.endsWith(unit.left(length))) {
            number.chop(length);
            break;
        }
    }
    return number.trimmed();
}

} // namespace

double FontSizeStepper::valueFromText(const QString &text) const
{
    // Text that is no number gives 0 here; validate() keeps such text from being accepted as a
    // size.
    return sizeNumber(text, unit()).toDouble();
}

QValidator::State FontSizeStepper::validate(QString &text, int &) const
{
    // Invalid refuses the keystroke, while Intermediate lets it stand without taking it as the
    // value. With the range 5 to 36, "1" is Intermediate because it may become "12", "12" is
    // Acceptable, "40" is Intermediate and "x" is Invalid. An empty field, or one holding just the
    // unit, is Intermediate as well, so the field can be cleared and typed anew.
    const QString number = sizeNumber(text, unit());
    if (number.isEmpty())
        return QValidator::Intermediate;
    bool ok = false;
    const double value = number.toDouble(&ok);
    // A lone point is not a number yet, but it can begin one such as ".5".
    if (!ok)
        return number == u"."_s ? QValidator::Intermediate : QValidator::Invalid;
    return value >= minimum() && value <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

// ---- ImageWell ---------------------------------------------------------------------------------

ImageWell::ImageWell(AppModel &model, QWidget *parent) : QWidget(parent), m_model(model)
{
    setFixedSize(76, 76);
    setAcceptDrops(true);
    setAccessibleName(tr("Picture"));
    // The well keeps no copy of the picture: paintEvent() asks the model for it, so a repaint is
    // all a change needs.
    connect(&m_model, &AppModel::styleChanged, this, qOverload<>(&QWidget::update));
}

void ImageWell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool hasImage = m_model.labelImage().has_value();
    const QColor fill = m_targeted ? Theme::accent(this, 0.12) : Theme::primary(this, 0.04);
    const QColor border = m_targeted ? Theme::accent(this) : Theme::boundary(this);
    Theme::paintRoundedPanel(painter, rect(), 12, fill, border, 1.2,
                             hasImage ? QList<qreal>{} : QList<qreal>{5, 4});
    if (hasImage) {
        const QImage &image = m_model.labelImage()->image;
        const QRectF box = QRectF(rect()).adjusted(8, 8, -8, -8);
        QSizeF size = image.size();
        // The picture fills as much of the box, 60 by 60 inside the 76 pixel well, as its
        // proportions allow: 200 by 100 becomes 60 by 30, centred with 15 free above and below.
        // Smaller pictures are enlarged the same way.
        size.scale(box.size(), Qt::KeepAspectRatio);
        QRectF target(QPointF(), size);
        target.moveCenter(box.center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, image);
    } else {
        const QPixmap photo = Icons::pixmap(u"photo"_s, 26, Theme::secondary(this), devicePixelRatioF());
        painter.drawPixmap((width() - 26) / 2, (height() - 26) / 2, photo);
    }
}

void ImageWell::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag without files is left unaccepted, so the well gets neither its moves nor its drop,
    // and the highlight stays off.
    if (!event->mimeData()->hasUrls() || event->mimeData()->urls().isEmpty())
        return;
    event->acceptProposedAction();
    m_targeted = true;
    update();
}

void ImageWell::dragMoveEvent(QDragMoveEvent *event)
{
    // The same test as on entering, so the well goes on accepting what it accepted there.
    if (event->mimeData()->hasUrls() && !event->mimeData()->urls().isEmpty())
        event->acceptProposedAction();
}

void ImageWell::dragLeaveEvent(QDragLeaveEvent *)
{
    m_targeted = false;
    update();
}

void ImageWell::dropEvent(QDropEvent *event)
{
    // No leave event follows a drop, so the highlight has to be cleared here as well.
    m_targeted = false;
    update();
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    // Only the first file counts; what it holds is the model's business to judge.
    event->acceptProposedAction();
    // A URL that is not a local file turns into an empty path, which is handed on like any other.
    m_model.setImage(urls.constFirst().toLocalFile());
}

// ---- DesignPanel ---------------------------------------------------------------------------

namespace {

// The layout editor's frame: the text background in a rounded rectangle with a faint border.
class RoundedFrame : public QFrame
{
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The editor inside has the focus: the frame is its focus ring.
        QPainter painter(this);
        // The focus widget is null while no widget of the program has the focus; isAncestorOf()
        // then gives false and the plain border is drawn.
        const bool focused = isAncestorOf(QApplication::focusWidget());
        Theme::paintRoundedPanel(painter, rect(), 7, palette().color(QPalette::Base),
                                 focused ? Theme::focusRing(this) : Theme::boundary(this),
                                 focused ? 2 : 1);
    }
};

// One segment of the alignment control: the chosen segment is filled with the accent colour,
// so the choice reads the same in light and dark palettes.
class SegmentButton : public QToolButton
{
public:
    // `first` marks the left segment and decides which side is rounded. The button does not
    // uncheck its neighbour; the button group it is added to does that.
    SegmentButton(QString symbol, bool first, QWidget *parent)
        : QToolButton(parent), m_symbol(std::move(symbol)), m_first(first)
    {
        setCheckable(true);
        setFocusPolicy(Qt::StrongFocus);
        setFixedSize(40, 26);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half pixel puts the 1 pixel outline on whole pixels, so it is drawn crisp and not
        // cut at the edge.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        const qreal r = 6;
        // Rounded on the outer side only, so two segments make one control.
        path.addRoundedRect(box, r, r);
        QPainterPath square;
        // The rectangle covers the half towards the neighbour and squares its two corners: in the
        // first segment, with a box 39 wide, the right 19.5 pixels; in the other one, the left.
        square.addRect(m_first ? box.adjusted(box.width() / 2, 0, 0, 0) : box.adjusted(0, 0, -box.width() / 2, 0));
        path = path.united(square);
        const QColor fill = isChecked() ? Theme::accent(this) : palette().color(QPalette::Button);
        painter.setPen(QPen(isChecked() ? Theme::accent(this) : Theme::boundary(this), 1));
        painter.setBrush(isDown() ? fill.darker(110) : fill);
        painter.drawPath(path);
        if (hasFocus()) {
            // On the accent-filled segment an accent ring would vanish: a ring in the
            // segment's text colour inside it instead.
            painter.setPen(QPen(isChecked() ? palette().color(QPalette::HighlightedText)
                                            : Theme::focusRing(this),
                                2));
            painter.setBrush(Qt::NoBrush);
            QPainterPath ring;
            const QRectF inner = box.adjusted(2.5, 2.5, -2.5, -2.5);
            ring.addRoundedRect(inner, r - 2, r - 2);
            painter.drawPath(isChecked() ? ring : path);
        }
        const QColor ink = isChecked() ? palette().color(QPalette::HighlightedText)
                                       : palette().color(QPalette::ButtonText);
        painter.drawPixmap((width() - 16) / 2, (height() - 16) / 2,
                           Icons::pixmap(m_symbol, 16, ink, devicePixelRatioF()));
    }

private:
    QString m_symbol;
    bool m_first;
};

// The layout returned has no parent yet. It becomes owned when the caller adds it to the column,
// while the heading belongs to `parent` from the start.
QVBoxLayout *section(const QString &title, QWidget *parent)
{
    auto *layout = new QVBoxLayout;
    layout->setSpacing(10);
    layout->addWidget(makeHeading(title, parent));
    return layout;
}

} // namespace

const QStringList &DesignPanel::families()
{
    // The font picker is filled from this list in this order, and refresh() uses positions in it
    // as positions in the picker, so the two must not drift apart.
    return Fonts::families();
}

DesignPanel::DesignPanel(AppModel &model, QWidget *parent) : QWidget(parent), m_model(model)
{
    // The sections in the order of the column, which is also the order Tab follows.
    QWidget *content = addScrollingContent();
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(24);
    column->addLayout(designSection(content));
    column->addLayout(textSection(content));
    column->addLayout(layoutSection(content));
    column->addLayout(imageSection(content));
    m_resetDesign = new LinkButton(tr("Reset Design"), content);
    m_resetDesign->setFont(Theme::caption(font()));
    column->addWidget(m_resetDesign, 0, Qt::AlignLeft);
    column->addStretch(1);

    // The sections have to be built first, since the connections use the controls they create.
    connectControls();
    // Style → controls.
    connect(&m_model, &AppModel::styleChanged, this, &DesignPanel::refresh);
    updateIcons();
    // The controls are connected by now, but refresh() fills them under m_following, so the first
    // fill is not written back to the model.
    refresh();
}

QWidget *DesignPanel::addScrollingContent()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    // The content takes the width of the viewport, which is why the panel can do without a
    // horizontal scroll bar.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // Tab goes to the controls; the area follows the focus
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    outer->addWidget(scroll);

    auto *content = new QWidget(scroll);
    content->setAutoFillBackground(false);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    return content;
}

QLayout *DesignPanel::designSection(QWidget *content)
{
    auto *design = new QVBoxLayout;
    design->setSpacing(10);
    auto *heading = new QLabel(tr("Design"), content);
    heading->setFont(Theme::title3(font()));
    design->addWidget(heading);
    m_designs = new DesignsMenu(m_model, content);
    design->addWidget(m_designs);
    return design;
}

QLayout *DesignPanel::textSection(QWidget *content)
{
    QVBoxLayout *text = section(tr("Text"), content);
    auto *fontRow = new QHBoxLayout;
    auto *fontLabel = new QLabel(tr("Font"), content);
    m_font = new QComboBox(content);
    m_font->setAccessibleName(tr("Font"));
    m_font->setMaxVisibleItems(20);
    // The width is worked out from ten characters rather than from the longest family name, so a
    // long name cannot widen the panel. The row's stretch still gives the picker the space there
    // is.
    m_font->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_font->setMinimumContentsLength(10);
    m_font->addItems(families());
    fontLabel->setBuddy(m_font);
    fontRow->addWidget(fontLabel);
    fontRow->addWidget(m_font, 1);
    text->addLayout(fontRow);

    auto *sizeRow = new QHBoxLayout;
    m_autoSize = new QCheckBox(tr("Auto size"), content);
    m_size = new FontSizeStepper(content);
    // Hidden while sizing is automatic, but its room kept, so the controls below stay put.
    QSizePolicy sizePolicy = m_size->sizePolicy();
    sizePolicy.setRetainSizeWhenHidden(true);
    m_size->setSizePolicy(sizePolicy);
    sizeRow->addWidget(m_autoSize);
    sizeRow->addStretch(1);
    sizeRow->addWidget(m_size);
    text->addLayout(sizeRow);

    m_bold = new QCheckBox(tr("Bold first line"), content);
    text->addWidget(m_bold);

    auto *alignRow = new QHBoxLayout;
    alignRow->setSpacing(0);
    auto *alignLabel = new QLabel(tr("Alignment"), content);
    alignRow->addWidget(alignLabel);
    alignRow->addStretch(1);
    m_alignment = new QButtonGroup(this);
    // Clicking the chosen segment again leaves it chosen, so one alignment is set at any time once
    // refresh() has checked the first.
    m_alignment->setExclusive(true);
    m_alignLeft = new SegmentButton(u"text.alignleft"_s, true, content);
    m_alignLeft->setToolTip(tr("Left"));
    m_alignLeft->setAccessibleName(tr("Left"));
    m_alignCenter = new SegmentButton(u"text.aligncenter"_s, false, content);
    m_alignCenter->setToolTip(tr("Center"));
    m_alignCenter->setAccessibleName(tr("Center"));
    alignRow->addWidget(m_alignLeft);
    alignRow->addWidget(m_alignCenter);
    // The ids are the enum's own values, which lets the idClicked handler turn an id straight back
    // into an alignment.
    m_alignment->addButton(m_alignLeft, int(LabelStyle::Alignment::Left));
    m_alignment->addButton(m_alignCenter, int(LabelStyle::Alignment::Center));
    alignLabel->setBuddy(m_alignLeft);
    text->addLayout(alignRow);
    return text;
}

QLayout *DesignPanel::layoutSection(QWidget *content)
{
    QVBoxLayout *layout = section(tr("Layout"), content);
    auto *editorFrame = new RoundedFrame(content);
    editorFrame->setObjectName(u"layoutFrame"_s);
    auto *frameLayout = new QVBoxLayout(editorFrame);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    // The editor must be a direct child of the frame: its focus handlers repaint parentWidget(),
    // and that is where the focus ring is drawn.
    m_editor = new LayoutEditor(editorFrame);
    frameLayout->addWidget(m_editor);
    layout->addWidget(editorFrame);

    auto *editorRow = new QHBoxLayout;
    m_insertField = new QPushButton(tr("Insert Field"), content);
    m_insertField->setAccessibleName(tr("Insert Field"));
    auto *fields = new QMenu(m_insertField);
    // The field is captured by value because the action outlives the loop. A field called Full
    // Address is inserted as "{Full Address}".
    for (const QString &field : LabelLayout::fields()) {
        fields->addAction(field, this, [this, field] {
            m_editor->insert(u"{"_s + field + u"}"_s);
        });
    }
    m_insertField->setMenu(fields);
    // This button restores the layout text and leaves the rest of the style alone, unlike "Reset
    // Design" at the end of the column.
    m_resetLayout = new QPushButton(tr("Reset"), content);
    editorRow->addWidget(m_insertField);
    editorRow->addStretch(1);
    editorRow->addWidget(m_resetLayout);
    layout->addLayout(editorRow);
    layout->addWidget(
        makeCaption(tr("Every label follows this one. Lines whose fields are empty are left out."), content));
    return layout;
}

QLayout *DesignPanel::imageSection(QWidget *content)
{
    QVBoxLayout *image = section(tr("Image"), content);
    auto *wellRow = new QHBoxLayout;
    wellRow->setSpacing(14);
    m_well = new ImageWell(m_model, content);
    wellRow->addWidget(m_well, 0, Qt::AlignVCenter);
    auto *wellButtons = new QVBoxLayout;
    wellButtons->setSpacing(6);
    // The text is a starting value: refresh() switches it with the presence of a picture and shows
    // or hides "Remove" to match.
    m_chooseImage = new QPushButton(tr("Choose Image…"), content);
    m_removeImage = new QPushButton(tr("Remove"), content);
    wellButtons->addWidget(m_chooseImage, 0, Qt::AlignLeft);
    wellButtons->addWidget(m_removeImage, 0, Qt::AlignLeft);
    wellButtons->addWidget(makeCaption(tr("Appears to the left of the text."), content));
    wellRow->addLayout(wellButtons, 1);
    image->addLayout(wellRow);
    return image;
}

// The handlers for the style's own values change one field through changeStyle() and do not touch
// other controls; those follow when the model reports the new style. Picture and design resets go
// to the model directly.
void DesignPanel::connectControls()
{
    // activated comes from the user's picks and not from setCurrentIndex(). It also comes when the
    // entry already shown is picked, so choosing the displayed substitute stores its name in place
    // of the family that is not installed.
    connect(m_font, &QComboBox::activated, this, [this](int index) {
        const QString family = m_font->itemText(index);
        changeStyle([&](LabelStyle &s) { s.fontFamily = family; });
    });
    // toggled fires for setChecked() in refresh() too; changeStyle() ignores it then. The same
    // holds for the size, the bold box and the editor's text below.
    connect(m_autoSize, &QCheckBox::toggled, this,
            [this](bool on) { changeStyle([&](LabelStyle &s) { s.autoSize = on; }); });
    connect(m_size, &QDoubleSpinBox::valueChanged, this,
            [this](double size) { changeStyle([&](LabelStyle &s) { s.fontSize = size; }); });
    connect(m_bold, &QCheckBox::toggled, this,
            [this](bool on) { changeStyle([&](LabelStyle &s) { s.boldFirstLine = on; }); });
    connect(m_alignment, &QButtonGroup::idClicked, this, [this](int id) {
        changeStyle([&](LabelStyle &s) { s.alignment = LabelStyle::Alignment(id); });
    });
    // This runs for typing, pasting, undo and inserted fields alike, so the style follows the text
    // at each edit.
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        const QString layout = m_editor->toPlainText();
        changeStyle([&](LabelStyle &s) { s.layout = layout; });
    });
    // The editor is not touched here: it gets the default text through refresh() and follow(),
    // once the model reports the change.
    connect(m_resetLayout, &QPushButton::clicked, this,
            [this] { changeStyle([](LabelStyle &s) { s.layout = LabelStyle::defaultLayout(); }); });
    connect(m_chooseImage, &QPushButton::clicked, &m_model, &AppModel::chooseImage);
    connect(m_removeImage, &QPushButton::clicked, this, [this] {
        // This must be read before the picture is removed, because hiding the button takes its
        // focus away.
        const bool hadFocus = m_removeImage->hasFocus();
        m_model.removeImage();
        // "Remove" is gone now; focus would move on to "Reset Design", where a second press
        // of Space would wipe the whole design. The picture's other button takes it.
        if (hadFocus)
            m_chooseImage->setFocus(Qt::TabFocusReason);
    });
    connect(m_resetDesign, &QPushButton::clicked, &m_model, &AppModel::resetStyle);
}

QPushButton *DesignPanel::resetDesignButton() const
{
    return m_resetDesign;
}

// The one way from a control into the style: it copies the present style, lets `change` alter its
// field and hands the whole copy back, so the fields not touched keep their values.
template <typename Change> void DesignPanel::changeStyle(Change change)
{
    // While refresh() fills the controls, their signals are echoes of the model and not the user's
    // doing, so they end here.
    if (m_following)
        return;
    LabelStyle style = m_model.style();
    change(style);
    m_model.setStyle(style);
}

void DesignPanel::refresh()
{
    const LabelStyle &style = m_model.style();
    // Filling the controls emits their signals. Without this flag, merely showing a design would
    // alter it: a size of 40 is held to 36 by the stepper, and valueChanged would write 36 into
    // the style.
    m_following = true;

    // The picker shows the family the labels are really set in: for a family that is not
    // installed, its installed equivalent or the system font. The style keeps the name it
    // has (a design made elsewhere keeps asking for its own family) until another is picked.
    const QString inUse = Fonts::resolvedFamily(style.fontFamily);
    const qsizetype listed = families().indexOf(inUse);
    // The picker holds the family list, plus at most one extra entry at position 0; a larger count
    // is the sign that the extra is there.
    const bool hasExtra = m_font->count() > families().size();
    if (listed >= 0) {
        // The extra goes before the index is set. While it is there, family 4 of the list sits at
        // position 5.
        if (hasExtra)
            m_font->removeItem(0);
        m_font->setCurrentIndex(int(listed));
    } else {
        // Not a family of the list (fontconfig answered with a name of its own): shown as an
        // extra first entry.
        if (hasExtra)
            m_font->setItemText(0, inUse);
        else
            m_font->insertItem(0, inUse);
        m_font->setCurrentIndex(0);
    }
    // The note appears when the family asked for and the one in use differ. Otherwise it is empty,
    // which clears the note left by an earlier style.
    const bool substituted = Fonts::plainFamily(style.fontFamily) != inUse;
    const QString note = substituted ? tr("“%1” isn’t installed; the labels use %2.")
                                           .arg(style.fontFamily, inUse)
                                     : QString();
    m_font->setToolTip(note);
    m_font->setAccessibleDescription(note);

    m_autoSize->setChecked(style.autoSize);
    m_size->setVisible(!style.autoSize);
    // The size is set even while hidden, so the stepper shows the style's own value as soon as
    // automatic sizing is turned off.
    m_size->setValue(style.fontSize);
    m_bold->setChecked(style.boldFirstLine);
    (style.alignment == LabelStyle::Alignment::Center ? m_alignCenter : m_alignLeft)->setChecked(true);
    m_editor->follow(style.layout);

    // One test decides both the wording of the first button and whether "Remove" is shown, so the
    // two cannot disagree.
    const bool hasImage = m_model.labelImage().has_value();
    m_chooseImage->setText(hasImage ? tr("Change…") : tr("Choose Image…"));
    m_removeImage->setVisible(hasImage);
    m_well->update();

    // The flag must be cleared on each way out: a return added above would leave the controls
    // without effect on the style.
    m_following = false;
}

void DesignPanel::updateIcons()
{
    // The segments keep no coloured icons; they take their colours from the palette while
    // painting, so a repaint is enough.
    m_alignLeft->update();
    m_alignCenter->update();
}

void DesignPanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The palette changes, for instance, when the desktop switches between light and dark.
    if (event->type() == QEvent::PaletteChange)
        updateIcons();
}
