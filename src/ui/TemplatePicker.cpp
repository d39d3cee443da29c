// SPDX-License-Identifier: MIT
#include "ui/TemplatePicker.h"

#include "labels/TemplateCatalogue.h"
#include "model/AppModel.h"
#include "ui/Controls.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Shows the catalogue's label sheets as a combo box whose pop-up can be searched, and passes the
// user's choice to the model. The pop-up flattens the catalogue's groups into one list of heading
// and sheet rows, and the roles below carry what painting, highlighting and the actions read back
// from a row. The pop-up reads the model but does not change it: it emits signals, and the picker
// hides it and then calls the model. The model's own signals come back to refill the entries and
// follow the current sheet. The pop-up must be refreshed before it is shown, because it ignores
// catalogue changes while hidden.
enum Role {
    IdRole = Qt::UserRole + 1,
    DetailRole,
    // Set on headings alone. A sheet's row has no value here, which toBool() reads as false.
    HeaderRole,
    CustomRole,
};

// The user's own group is named first and returns early, so neither its page size nor its brand
// shows in the heading.
QString groupTitle(const TemplateCatalogue::Group &group)
{
    if (group.custom)
        return QCoreApplication::translate("TemplatePicker", "My Label Sheets");
    QString page;
    switch (group.page) {
    case LabelTemplate::Page::Letter:
        page = QCoreApplication::translate("TemplatePicker", "US Letter");
        break;
    case LabelTemplate::Page::A4:
        page = QCoreApplication::translate("TemplatePicker", "A4");
        break;
    case LabelTemplate::Page::Custom:
        page = QCoreApplication::translate("TemplatePicker", "Other Page Sizes");
        break;
    }
    // An A4 group of brand B reads "A4 · B"; without a brand it is just "A4".
    return group.brand.isEmpty() ? page : page + u" \u00B7 "_s + group.brand;
}

// Group headings in small bold secondary text; sheets as their menu title with the size and
// count at the right in the secondary colour, the chosen one marked.
class SheetDelegate : public QStyledItemDelegate
{
public:
    // The model is held by reference and read on each paint, so it must outlive the delegate.
    SheetDelegate(AppModel &model, QObject *parent) : QStyledItemDelegate(parent), m_model(model) {}

    // Headings get 14 pixels over the line height and sheets 8: with a 16 pixel font, 30 and 24.
    // The width of 200 is only a hint, as paint() fits the title to the width the row really has.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QFontMetrics metrics(option.font);
        const bool header = index.data(HeaderRole).toBool();
        return QSize(200, metrics.height() + (header ? 14 : 8));
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const auto *view = qobject_cast<const QWidget *>(option.widget);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRect rect = option.rect.adjusted(6, 0, -6, 0);
        if (index.data(HeaderRole).toBool()) {
            QFont font = Theme::caption(option.font);
            font.setBold(true);
            painter->setFont(font);
            painter->setPen(Theme::secondary(view));
            // Lowering only the top edge by 6 moves the centred text down by 3, closer to the
            // sheets it heads than to the group above.
            painter->drawText(rect.adjusted(4, 6, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                              index.data(Qt::DisplayRole).toString());
            painter->restore();
            return;
        }
        const bool selected = option.state & QStyle::State_Selected;
        if (selected) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(option.palette.color(QPalette::Highlight));
            // One pixel is left free above and below, so the highlight does not touch the
            // neighbouring rows.
            painter->drawRoundedRect(QRectF(rect).adjusted(0, 1, 0, -1), 5, 5);
        }
        const QColor text = selected ? option.palette.color(QPalette::HighlightedText)
                                     : option.palette.color(QPalette::Text);
        // On the highlight's background the detail takes the title's colour, as the secondary
        // colour is meant for the plain background.
        const QColor secondary = selected ? text : Theme::secondary(view);
        // Bold marks the sheet in use, the filled background the row the user is on; the two
        // differ as soon as the highlight moves. The id is compared at paint time, so the rows
        // need no refill when the choice changes.
        const bool current = index.data(IdRole).toString() == m_model.labelTemplate().id;
        QFont font = option.font;
        font.setBold(current);
        painter->setFont(font);
        painter->setPen(text);
        const QRect inner = rect.adjusted(10, 0, -10, 0);
        const QString detail = index.data(DetailRole).toString();
        const QFontMetrics small(Theme::caption(option.font));
        const int detailWidth = small.horizontalAdvance(detail);
        // The title gives way to the detail: with 380 pixels inside and a detail of 120, it gets
        // 380 - 120 - 16 = 244. It is measured in the font it is drawn with, since bold is wider,
        // and keeps at least 40 pixels however long the detail is.
        const QString title = QFontMetrics(font).elidedText(
            index.data(Qt::DisplayRole).toString(), Qt::ElideMiddle,
            std::max(40, inner.width() - detailWidth - 16));
        painter->drawText(inner, Qt::AlignLeft | Qt::AlignVCenter, title);
        painter->setFont(Theme::caption(option.font));
        painter->setPen(secondary);
        painter->drawText(inner, Qt::AlignRight | Qt::AlignVCenter, detail);
        painter->restore();
    }

private:
    AppModel &m_model;
};

} // namespace

// ---- TemplatePopup ------------------------------------------------------------------------------

TemplatePopup::TemplatePopup(AppModel &model, QWidget *parent)
    : QFrame(parent, Qt::Popup), m_model(model)
{
    setFrameShape(QFrame::StyledPanel);
    setAttribute(Qt::WA_WindowPropagation);
    setAccessibleName(tr("Label sheets"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);

    m_search = new QLineEdit(this);
    m_search->setPlaceholderText(tr("Search by product number or size"));
    m_search->setAccessibleName(tr("Search label sheets"));
    m_search->setClearButtonEnabled(true);
    // The filter sees key presses before the field does, which lets the arrow keys move the
    // highlight while the focus stays in the field.
    m_search->installEventFilter(this);
    column->addWidget(m_search);

    m_items = new QStandardItemModel(this);
    m_list = new QListView(this);
    m_list->setModel(m_items);
    // A view does not take ownership of its delegate, so the list is made its parent to have it
    // deleted.
    m_list->setItemDelegate(new SheetDelegate(model, m_list));
    // Headings are taller than sheets; with uniform sizes the view would use one row's height for
    // all.
    m_list->setUniformItemSizes(false);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Without tracking, the entered signal comes only while a mouse button is held, and the
    // highlight would not follow the pointer.
    m_list->setMouseTracking(true);
    m_list->setAccessibleName(tr("Label sheets"));
    m_list->installEventFilter(this);
    m_list->viewport()->setAutoFillBackground(false);
    column->addWidget(m_list, 1);

    column->addWidget(makeDivider(Qt::Horizontal, this));
    auto *actions = new QHBoxLayout;
    actions->setSpacing(14);
    m_new = new LinkButton(tr("New Label Sheet\u2026"), this);
    m_import = new LinkButton(tr("Import Label Sheets\u2026"), this);
    m_edit = new LinkButton(tr("Edit\u2026"), this);
    m_delete = new LinkButton(tr("Delete\u2026"), this);
    for (LinkButton *button : {m_new, m_import, m_edit, m_delete})
        button->setFont(Theme::caption(font()));
    actions->addWidget(m_new);
    actions->addWidget(m_import);
    actions->addStretch(1);
    actions->addWidget(m_edit);
    actions->addWidget(m_delete);
    column->addLayout(actions);

    // The new text is dropped by the connection; refresh() reads it from the field.
    connect(m_search, &QLineEdit::textChanged, this, &TemplatePopup::refresh);
    // Headings are enabled, so clicks on them arrive here too and must be filtered out.
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) {
        if (!index.data(HeaderRole).toBool())
            emit chosen(index.data(IdRole).toString());
    });
    connect(m_list, &QListView::entered, this, [this](const QModelIndex &index) {
        if (!index.data(HeaderRole).toBool())
            highlight(index.row());
    });
    connect(m_new, &QPushButton::clicked, this, &TemplatePopup::newRequested);
    connect(m_import, &QPushButton::clicked, this, &TemplatePopup::importRequested);
    connect(m_edit, &QPushButton::clicked, this, [this] { emit editRequested(highlightedId()); });
    connect(m_delete, &QPushButton::clicked, this,
            [this] { emit deleteRequested(highlightedId()); });
    // A hidden pop-up can skip the work, because showPopup() refreshes it before showing it.
    connect(&m_model, &AppModel::catalogueChanged, this, [this] {
        if (isVisible())
            refresh();
    });
}

// Rebuilds all rows, so row numbers and indexes from before the call are no longer valid. A search
// that matches nothing leaves the list empty, with no highlight.
void TemplatePopup::refresh()
{
    m_items->clear();
    const QString chosenId = m_model.labelTemplate().id;
    int chosenRow = -1;
    int firstSheet = -1;
    for (const TemplateCatalogue::Group &group : m_model.catalogue().groups(m_search->text())) {
        auto *header = new QStandardItem(groupTitle(group));
        header->setData(true, HeaderRole);
        // Enabled but not selectable: the heading is not drawn as disabled, yet cannot be
        // selected.
        header->setFlags(Qt::ItemIsEnabled);
        header->setAccessibleText(groupTitle(group));
        m_items->appendRow(header);
        for (const LabelTemplate &sheet : group.sheets) {
            auto *item = new QStandardItem(sheet.menuTitle());
            item->setData(sheet.id, IdRole);
            item->setData(sheet.detail(), DetailRole);
            item->setData(group.custom, CustomRole);
            item->setToolTip(sheet.detail());
            item->setAccessibleText(sheet.menuTitle() + u", "_s + sheet.detail());
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // The item is appended further down, so the row count at this point is the row it will
            // get: after one heading at row 0, the first sheet gets 1.
            if (sheet.id == chosenId)
                chosenRow = m_items->rowCount();
            if (firstSheet < 0)
                firstSheet = m_items->rowCount();
            m_items->appendRow(item);
        }
    }
    // With no sheet at all both are -1, which makes highlight() clear the current row.
    highlight(chosenRow >= 0 ? chosenRow : firstSheet);
    if (chosenRow >= 0)
        m_list->scrollTo(m_items->index(chosenRow, 0), QAbstractItemView::PositionAtCenter);
    else
        m_list->scrollToTop();
}

QStringList TemplatePopup::groupTitles() const
{
    QStringList titles;
    for (int row = 0; row < m_items->rowCount(); ++row) {
        if (m_items->item(row)->data(HeaderRole).toBool())
            titles.append(m_items->item(row)->text());
    }
    return titles;
}

QStringList TemplatePopup::shownIds() const
{
    QStringList ids;
    for (int row = 0; row < m_items->rowCount(); ++row) {
        if (!m_items->item(row)->data(HeaderRole).toBool())
            ids.append(m_items->item(row)->data(IdRole).toString());
    }
    return ids;
}

QString TemplatePopup::highlightedId() const
{
    const QModelIndex index = m_list->currentIndex();
    return index.isValid() && !index.data(HeaderRole).toBool() ? index.data(IdRole).toString()
                                                               : QString();
}

// Moves the current row, and with it the selection; a row out of range, such as -1, clears both.
// The buttons are updated from here directly, as no signal of the list is connected to them.
void TemplatePopup::highlight(int row)
{
    if (row < 0 || row >= m_items->rowCount()) {
        m_list->setCurrentIndex(QModelIndex());
        m_list->clearSelection();
    } else {
        m_list->setCurrentIndex(m_items->index(row, 0));
    }
    updateActions();
}

// Walks in the direction of step until it meets a sheet, skipping headings: from a sheet at row 1
// with a heading at row 2, a step of 1 lands on row 3. With no sheet left that way the highlight
// stays put. Without a current row, a step of 1 starts at row 0 and a step of -1 does nothing. The
// step must not be 0, which would loop forever on a heading.
void TemplatePopup::moveHighlight(int step)
{
    int row = m_list->currentIndex().isValid() ? m_list->currentIndex().row() : -1;
    for (int next = row + step; next >= 0 && next < m_items->rowCount(); next += step) {
        if (!m_items->item(next)->data(HeaderRole).toBool()) {
            highlight(next);
            m_list->scrollTo(m_items->index(next, 0));
            return;
        }
    }
}

// Edit and Delete show for the user's own sheets alone. Headings carry no custom flag and count as
// not custom.
void TemplatePopup::updateActions()
{
    const QModelIndex index = m_list->currentIndex();
    const bool custom = index.isValid() && index.data(CustomRole).toBool();
    m_edit->setVisible(custom);
    m_delete->setVisible(custom);
}

// With nothing highlighted no signal goes out, so Return on an empty result leaves the pop-up
// open.
void TemplatePopup::chooseHighlighted()
{
    const QString id = highlightedId();
    if (!id.isEmpty())
        emit chosen(id);
}

bool TemplatePopup::eventFilter(QObject *watched, QEvent *event)
{
    // The search field keeps the focus; Up, Down, Page Up and Page Down move through the
    // sheets, Return chooses one. In the list, Return chooses too.
    if (event->type() == QEvent::KeyPress && (watched == m_search || watched == m_list)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Down:
            moveHighlight(1);
            return true;
        case Qt::Key_Up:
            moveHighlight(-1);
            return true;
        case Qt::Key_PageDown:
        case Qt::Key_PageUp:
            // Eight single moves count sheets rather than rows, so headings do not shorten the
            // jump. Near an end the surplus moves do nothing, and the highlight stops at the last
            // sheet that way.
            for (int i = 0; i < 8; ++i)
                moveHighlight(key->key() == Qt::Key_PageDown ? 1 : -1);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            chooseHighlighted();
            return true;
        default:
            break;
        }
    }
    // Other keys go on to the watched widget, so typing still edits the search.
    return QFrame::eventFilter(watched, event);
}

void TemplatePopup::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    m_search->setFocus(Qt::PopupFocusReason);
}

// ---- TemplatePicker -----------------------------------------------------------------------------

TemplatePicker::TemplatePicker(AppModel &model, QWidget *parent)
    : QComboBox(parent), m_model(model)
{
    setAccessibleName(tr("Labels"));
    // The width follows the minimum length set next, not the longest title, so a long sheet name
    // cannot widen the picker.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(16);
    m_popup = new TemplatePopup(model, this);
    m_popup->hide();

    // activated comes only from the user's own action, not from setCurrentIndex(), so following
    // the model does not set the template again.
    connect(this, &QComboBox::activated, this,
            [this](int index) { m_model.setTemplateID(itemData(index).toString()); });
    connect(m_popup, &TemplatePopup::chosen, this, [this](const QString &id) {
        hidePopup();
        m_model.setTemplateID(id);
    });
    // Dialogs open once the pop-up is gone, from the event loop, so that the pop-up's mouse
    // grab is released before they show.
    const auto later = [this](auto action) {
        hidePopup();
        // With the picker as context, the action is dropped if the picker is destroyed before the
        // event loop gets to it.
        QTimer::singleShot(0, this, action);
    };
    // The helper is captured by copy, because the local variable is gone when the button is
    // clicked.
    connect(m_popup, &TemplatePopup::newRequested, this,
            [this, later] { later([this] { m_model.newLabelSheet(); }); });
    connect(m_popup, &TemplatePopup::importRequested, this,
            [this, later] { later([this] { m_model.importLabelSheetsWithPanel(); }); });
    connect(m_popup, &TemplatePopup::editRequested, this, [this, later](const QString &id) {
        later([this, id] { m_model.editLabelSheet(id); });
    });
    // The id is copied into the action, as the signal's reference may no longer be valid when it
    // runs.
    connect(m_popup, &TemplatePopup::deleteRequested, this, [this, later](const QString &id) {
        later([this, id] { confirmDelete(id); });
    });
    connect(&m_model, &AppModel::catalogueChanged, this, &TemplatePicker::rebuild);
    connect(&m_model, &AppModel::templateIDChanged, this, &TemplatePicker::followChoice);
    rebuild();
}

void TemplatePicker::rebuild()
{
    // Clearing and filling move the current index; blocked, those passing values are not
    // announced. The blocker in followChoice() restores the state it found, so signals stay
    // blocked until this function returns.
    const QSignalBlocker blocker(this);
    clear();
    for (const TemplateCatalogue::Group &group : m_model.catalogue().groups()) {
        for (const LabelTemplate &sheet : group.sheets)
            addItem(sheet.menuTitle(), sheet.id);
    }
    followChoice();
}

// Matches by id, which rebuild() stored as each entry's data. If the model's sheet is not among
// the entries, the current entry is left alone.
void TemplatePicker::followChoice()
{
    const int index = findData(m_model.labelTemplate().id);
    if (index >= 0) {
        const QSignalBlocker blocker(this);
        setCurrentIndex(index);
    }
}

// Replaces the combo box's own list without calling the base class.
void TemplatePicker::showPopup()
{
    m_popup->searchField()->clear();
    // Clearing the field refreshes the list only if it held text, so it is refreshed here in any
    // case.
    m_popup->refresh();
    // Below the picker, at least as wide as it and wide enough for the longest titles, and
    // kept on the screen.
    const QSize size(std::max(width(), 420), 460);
    QPoint at = mapToGlobal(QPoint(0, height() + 2));
    if (const QScreen *screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        // Without room below, the pop-up goes above the picker. On a screen whose bottom is 1079,
        // a picker 30 high at 800 would put it at 832, ending at 1292; it moves to 800 - 460 - 2 =
        // 338, but not above the screen's top.
        if (at.y() + size.height() > available.bottom())
            at.setY(std::max(available.top(), mapToGlobal(QPoint(0, 0)).y() - size.height() - 2));
        // The inner maximum keeps the upper bound from falling below the lower one on a screen
        // narrower than the pop-up, which std::clamp does not allow.
        at.setX(std::clamp(at.x(), available.left(),
                           std::max(available.left(), available.right() - size.width())));
    }
    m_popup->setGeometry(QRect(at, size));
    m_popup->show();
}

void TemplatePicker::hidePopup()
{
    m_popup->hide();
    QComboBox::hidePopup();
}

void TemplatePicker::confirmDelete(const QString &id)
{
    // Looked up afresh, because this runs from the event loop after the click. A sheet that is
    // gone, or is not the user's own, ends it without a question.
    const std::optional<LabelTemplate> sheet = m_model.catalogue().find(id);
    if (!sheet || sheet->source != LabelTemplate::Source::Custom)
        return;
    QMessageBox box(QMessageBox::Warning, tr("Delete Label Sheet"),
                    tr("Delete the label sheet \u201C%1\u201D?").arg(sheet->title()),
                    QMessageBox::Cancel, window());
    box.setInformativeText(
        tr("Designs that use it keep its measurements and still print on it."));
    QPushButton *remove = box.addButton(tr("Delete"), QMessageBox::DestructiveRole);
    // Return pressed by reflex cancels instead of deleting.
    box.setDefaultButton(QMessageBox::Cancel);
    box.exec();
    // The button itself is compared, since exec() returns no standard button value for an added
    // one. Closing the box any other way deletes nothing.
    if (box.clickedButton() == remove)
        m_model.deleteLabelSheet(id);
}
