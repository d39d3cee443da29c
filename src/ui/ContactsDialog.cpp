// SPDX-License-Identifier: MIT
#include "ui/ContactsDialog.h"

#include "model/AppModel.h"
#include "model/ContactListModel.h"
#include "ui/Theme.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The name cell: check box and name as usual, and a "Duplicate" tag at its right end for a
// contact that duplicates an earlier one.
class NameDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A negative DuplicateOfRole sends the cell down the stock path. A duplicate is painted in
    // three layers: the row's bare background over the full cell, the name in a narrowed
    // rectangle, then the tag in the strip left free.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // The role has to give a negative number for a contact that duplicates nothing: an invalid
        // variant converts to 0 and would get the tag.
        if (index.data(ContactListModel::DuplicateOfRole).toLongLong() < 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QString tag = ContactsDialog::tr("Duplicate");
        const QFont font = Theme::caption(option.font);
        const QFontMetrics metrics(font);
        // The text is centred in the tag, so the 12 extra pixels leave 6 on either side, room for
        // the round ends.
        const int tagWidth = metrics.horizontalAdvance(tag) + 12;
        const int tagHeight = metrics.height() + 2;

        // The row's background across the whole cell, then the name in what is left.
        QStyleOptionViewItem background = option;
        // This fills in text, icon and check mark from the model, so it has to run before the
        // lines that strip them; the other way round they would be painted twice, once here and
        // once with the name.
        initStyleOption(&background, index);
        background.text.clear();
        background.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        background.icon = {};
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : nullptr;
        if (style)
            style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);
        QStyleOptionViewItem name = option;
        // The name is shortened before it reaches the tag. With a right edge of 249 and a tag 70
        // wide, the name's rectangle ends at 171 and the tag runs from 175 to 245.
        name.rect.setRight(option.rect.right() - tagWidth - 8);
        QStyledItemDelegate::paint(painter, name, index);

        // QRect::center() is in whole pixels: a row 25 high starting at 0 gives 12 though its
        // middle is 12.5, hence the added half pixel.
        const QRectF tagRect(option.rect.right() - tagWidth - 4,
                             option.rect.center().y() - tagHeight / 2.0 + 0.5, tagWidth, tagHeight);
        // On a selected row the tag takes the highlight's text colour, since the secondary grey is
        // meant for the normal background.
        const bool selected = option.state & QStyle::State_Selected;
        const QColor ink = selected ? option.palette.color(QPalette::HighlightedText)
                                    : Theme::secondary(widget);
        // The view uses the same painter for the cells that follow, so pen, brush, font and render
        // hint must be put back afterwards.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QColor fill = ink;
        fill.setAlphaF(0.14);
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawRoundedRect(tagRect, tagHeight / 2.0, tagHeight / 2.0);
        painter->setPen(ink);
        painter->setFont(font);
        painter->drawText(tagRect, Qt::AlignCenter, tag);
        painter->restore();
    }
};

} // namespace

ContactsDialog::ContactsDialog(AppModel &model, QWidget *parent)
    : QDialog(parent), m_model(model)
{
    setWindowTitle(tr("Contacts"));
    setModal(false);
    resize(900, 600);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);

    m_search = new QLineEdit(this);
    m_search->setPlaceholderText(tr("Search names, addresses, cities…"));
    m_search->setAccessibleName(tr("Search contacts"));
    m_search->setClearButtonEnabled(true);
    column->addWidget(m_search);

    m_list = new ContactListModel(model, this);
    m_table = new QTableView(this);
    m_table->setModel(m_list);
    m_table->setAccessibleName(tr("Contacts"));
    // A view does not take ownership of its delegate; the table as parent is what deletes it.
    m_table->setItemDelegateForColumn(ContactListModel::NameColumn, new NameDelegate(m_table));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->setShowGrid(false);
    m_table->setWordWrap(false);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Fixed row heights keep a hundred thousand rows cheap to lay out.
    QHeaderView *rows = m_table->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // The row height comes from the dialog's font, with 10 pixels shared between the space above
    // and below the text.
    rows->setDefaultSectionSize(fontMetrics().height() + 10);
    QHeaderView *header = m_table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    header->setHighlightSections(false);
    // The four starting widths add up to 720 pixels; the stretched last section takes whatever the
    // table has left.
    header->resizeSection(ContactListModel::NameColumn, 250);
    header->resizeSection(ContactListModel::AddressColumn, 220);
    header->resizeSection(ContactListModel::CityColumn, 130);
    header->resizeSection(ContactListModel::CountryColumn, 120);
    // Enabling sorting also sorts at once by the header's present indicator, so the order the list
    // should open with is set after it.
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(ContactListModel::NameColumn, Qt::AscendingOrder);
    // The filter sees the table's key presses before the table does, which lets eventFilter()
    // replace what Space does there.
    m_table->installEventFilter(this);
    column->addWidget(m_table, 1);

    // A child of the viewport lies over the rows but below the header. It belongs to no layout, so
    // its geometry has to be set by hand.
    m_emptyNote = new QLabel(m_table->viewport());
    m_emptyNote->setAlignment(Qt::AlignCenter);
    m_emptyNote->setWordWrap(true);
    Theme::makeSecondary(m_emptyNote, false);
    m_emptyNote->hide();

    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    m_selectAll = new QPushButton(tr("Select All"), this);
    m_selectNone = new QPushButton(tr("Select None"), this);
    m_invert = new QPushButton(tr("Invert"), this);
    m_selectAll->setToolTip(tr("Check every contact shown"));
    m_selectNone->setToolTip(tr("Uncheck every contact shown"));
    m_invert->setToolTip(tr("Check the contacts shown that are unchecked, and uncheck the others"));
    actions->addWidget(m_selectAll);
    actions->addWidget(m_selectNone);
    actions->addWidget(m_invert);
    actions->addSpacing(16);
    m_skipDuplicates = new QCheckBox(tr("Skip Duplicates"), this);
    m_skipDuplicates->setToolTip(
        tr("Leave out contacts with the same name and address as one above them; a duplicate "
           "can still be checked by hand"));
    actions->addWidget(m_skipDuplicates);
    m_duplicates = new QLabel(this);
    Theme::makeSecondary(m_duplicates);
    actions->addWidget(m_duplicates);
    actions->addStretch(1);
    column->addLayout(actions);

    auto *bottom = new QHBoxLayout;
    m_counts = new QLabel(this);
    Theme::makeSecondary(m_counts);
    m_counts->setAccessibleName(tr("Contact counts"));
    bottom->addWidget(m_counts, 1);
    m_done = new QPushButton(tr("Done"), this);
    bottom->addWidget(m_done);
    column->addLayout(bottom);
    // Return in the search field must not press a button (least of all "Select All").
    for (QPushButton *button : {m_selectAll, m_selectNone, m_invert, m_done})
        button->setAutoDefault(false);

    connect(m_search, &QLineEdit::textChanged, m_list, &ContactListModel::setFilterText);
    connect(m_selectAll, &QPushButton::clicked, m_list, &ContactListModel::chooseShown);
    connect(m_selectNone, &QPushButton::clicked, m_list, &ContactListModel::chooseNoneShown);
    connect(m_invert, &QPushButton::clicked, m_list, &ContactListModel::invertShown);
    // toggled is also emitted when code changes the box, which is why refreshDuplicates() blocks
    // its signals.
    connect(m_skipDuplicates, &QCheckBox::toggled, &m_model, &AppModel::setSkipDuplicates);
    // Check marks go to the model as they are made, so there is nothing to apply here and plain
    // closing is enough.
    connect(m_done, &QPushButton::clicked, this, &QDialog::close);
    connect(m_list, &ContactListModel::countsChanged, this, &ContactsDialog::refreshCounts);
    connect(m_list, &ContactListModel::updated, this, &ContactsDialog::refreshEmptyNote);
    connect(&m_model, &AppModel::fileChanged, this, &ContactsDialog::refreshDuplicates);
    connect(&m_model, &AppModel::skipDuplicatesChanged, this, &ContactsDialog::refreshDuplicates);
    connect(&m_model, &AppModel::fileChanged, this, &ContactsDialog::refreshEmptyNote);
    // The signals report later changes only; what the model holds already has to be fetched once.
    refreshCounts();
    refreshDuplicates();
    refreshEmptyNote();
}

// The three buttons act on the rows shown, so a search without a match disables them even though
// contacts are loaded.
void ContactsDialog::refreshCounts()
{
    m_counts->setText(m_list->countsText());
    const bool any = m_list->shownCount() > 0;
    m_selectAll->setEnabled(any);
    m_selectNone->setEnabled(any);
    m_invert->setEnabled(any);
}

void ContactsDialog::refreshDuplicates()
{
    const qsizetype count = m_model.duplicateCount();
    {
        // Without the blocker, setChecked() would emit toggled and call setSkipDuplicates() while
        // the model is still announcing its own change. The inner braces end the block as soon as
        // the box is set.
        const QSignalBlocker blocker(m_skipDuplicates);
        m_skipDuplicates->setChecked(m_model.skipDuplicates());
    }
    // With no duplicates the box is greyed, but it still shows the model's setting.
    m_skipDuplicates->setEnabled(count > 0);
    m_duplicates->setText(count > 0 ? tr("%n found", nullptr, int(count)) : tr("None found"));
}

void ContactsDialog::refreshEmptyNote()
{
    // The note needs an empty list, a search of more than blanks and no update under way. An empty
    // list without a search shows no note, and during an update the count is not taken as the
    // answer.
    const bool empty = m_list->shownCount() == 0 && !m_list->filterText().trimmed().isEmpty()
                       && !m_list->isUpdating();
    if (empty) {
        m_emptyNote->setText(tr("No contacts match \u201C%1\u201D.").arg(m_list->filterText().trimmed()));
        m_emptyNote->setGeometry(m_table->viewport()->rect().adjusted(20, 20, -20, -20));
    }
    m_emptyNote->setVisible(empty);
}

bool ContactsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Space with Shift, Ctrl or another modifier goes on to the table. Plain Space is
        // swallowed, or the table would also apply its own handling of the key.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            toggleSelectedRows();
            return true;
        }
    }
    if (watched == m_table && event->type() == QEvent::Resize && m_emptyNote->isVisible())
        m_emptyNote->setGeometry(m_table->viewport()->rect().adjusted(20, 20, -20, -20));
    return QDialog::eventFilter(watched, event);
}

// The current row decides the direction and the whole selection gets the same state: with the
// current row unchecked and the others mixed, one press checks them all and the next unchecks
// them.
void ContactsDialog::toggleSelectedRows()
{
    const QModelIndex current = m_table->currentIndex();
    if (!current.isValid())
        return;
    const QModelIndex currentName = current.siblingAtColumn(ContactListModel::NameColumn);
    // If the current row cannot be checked, nothing happens, even when other selected rows could
    // be.
    if (!(m_list->flags(currentName) & Qt::ItemIsUserCheckable))
        return;
    const bool check = currentName.data(Qt::CheckStateRole).value<Qt::CheckState>() != Qt::Checked;
    QList<qint64> ids;
    const QModelIndexList selected = m_table->selectionModel()->selectedRows(ContactListModel::NameColumn);
    // Ids are collected because a row number is just a position in the present sort order and
    // search.
    for (const QModelIndex &row : selected)
        ids.append(m_list->idAt(row.row()));
    // The current row need not be selected: Ctrl+click can deselect a row and leave it current. It
    // is added so that Space affects the row the keyboard is on.
    if (!ids.contains(m_list->idAt(current.row())))
        ids.append(m_list->idAt(current.row()));
    m_model.setChosen(ids, check);
}

void ContactsDialog::showEvent(QShowEvent *event)
{
    // The base class goes first, so that the focus set next is the one that stays. This happens at
    // each showing, not just the first.
    QDialog::showEvent(event);
    m_search->setFocus();
}
