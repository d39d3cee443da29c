// SPDX-License-Identifier: MIT
#include "ui/Sidebar.h"

#include "labels/LabelTemplate.h"
#include "model/AppModel.h"
#include "ui/ContactsDialog.h"
#include "ui/Controls.h"
#include "ui/Icons.h"
#include "ui/TemplatePicker.h"
#include "ui/Theme.h"
#include "ui/Workspace.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

// ---- DropZone ----------------------------------------------------------------------------------

DropZone::DropZone(AppModel &model, QWidget *parent) : QWidget(parent), m_model(model)
{
    // The height stays the same whichever page shows, so the controls below do not jump when a
    // load starts or ends.
    setFixedHeight(168);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(tr("Contact file"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(6);

    auto *pagesHolder = new QWidget(this);
    // The order in which pages are added is a contract with refresh(), which selects them by
    // number: 0 for loading, 1 for loaded, 2 for empty. Insert or move a page here and the indexes
    // there must change too.
    m_pages = new QStackedLayout(pagesHolder);

    // Loading: the spinner alone.
    auto *loadingPage = new QWidget(pagesHolder);
    auto *loadingLayout = new QVBoxLayout(loadingPage);
    loadingLayout->setContentsMargins(0, 0, 0, 0);
    m_spinner = new Spinner(loadingPage);
    loadingLayout->addStretch(1);
    loadingLayout->addWidget(m_spinner, 0, Qt::AlignHCenter);
    loadingLayout->addStretch(1);
    m_pages->addWidget(loadingPage);

    // Loaded: icon, file title, summary.
    m_loadedPage = new QWidget(pagesHolder);
    auto *loadedLayout = new QVBoxLayout(m_loadedPage);
    loadedLayout->setContentsMargins(0, 0, 0, 0);
    loadedLayout->setSpacing(6);
    loadedLayout->addStretch(1);
    m_loadedIcon = new QLabel(m_loadedPage);
    m_loadedIcon->setAlignment(Qt::AlignCenter);
    m_title = new ElidedLabel(m_loadedPage);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFont(Theme::headline(font()));
    m_summary = new QLabel(m_loadedPage);
    m_summary->setAlignment(Qt::AlignCenter);
    m_summary->setWordWrap(true);
    Theme::makeSecondary(m_summary);
    loadedLayout->addWidget(m_loadedIcon);
    loadedLayout->addWidget(m_title);
    loadedLayout->addWidget(m_summary);
    loadedLayout->addStretch(1);
    m_pages->addWidget(m_loadedPage);

    // Empty: the invitation to drop.
    m_emptyPage = new QWidget(pagesHolder);
    auto *emptyLayout = new QVBoxLayout(m_emptyPage);
    emptyLayout->setContentsMargins(0, 0, 0, 0);
    emptyLayout->setSpacing(6);
    emptyLayout->addStretch(1);
    m_emptyIcon = new QLabel(m_emptyPage);
    m_emptyIcon->setAlignment(Qt::AlignCenter);
    auto *invite = new QLabel(tr("Drop your contacts here"), m_emptyPage);
    invite->setAlignment(Qt::AlignCenter);
    invite->setFont(Theme::headline(font()));
    auto *kinds = new QLabel(tr("A .vcf from your address book, or an .xlsx or .csv"), m_emptyPage);
    kinds->setObjectName(u"kinds"_s);
    kinds->setWordWrap(true); // never wider than the column, in any language
    kinds->setAlignment(Qt::AlignCenter);
    Theme::makeSecondary(kinds);
    emptyLayout->addWidget(m_emptyIcon);
    emptyLayout->addWidget(invite);
    emptyLayout->addWidget(kinds);
    emptyLayout->addStretch(1);
    m_pages->addWidget(m_emptyPage);

    column->addWidget(pagesHolder, 1);
    column->addSpacing(4);
    // The choose button, and while no file is loaded a first try without one.
    auto *links = new QHBoxLayout;
    links->setSpacing(14);
    m_choose = new LinkButton(tr("Choose File…"), this);
    m_choose->setFont(Theme::caption(font()));
    m_sample = new LinkButton(tr("Try Sample Contacts"), this);
    m_sample->setFont(Theme::caption(font()));
    links->addStretch(1);
    links->addWidget(m_choose);
    links->addWidget(m_sample);
    links->addStretch(1);
    column->addLayout(links);

    // A click goes straight to the model and changes nothing in this widget. The zone follows when
    // the model's loadingChanged or fileChanged signal runs refresh().
    connect(m_choose, &QPushButton::clicked, &m_model, &AppModel::chooseFiles);
    connect(m_sample, &QPushButton::clicked, &m_model, &AppModel::openSampleContacts);
    connect(&m_model, &AppModel::loadingChanged, this, &DropZone::refresh);
    connect(&m_model, &AppModel::fileChanged, this, &DropZone::refresh);
    // The signals report later changes, so the first icons and the first page have to be set by
    // hand.
    updateIcons();
    refresh();
}

// The hover flag colours two things that are refreshed differently: the empty page's icon is a
// ready-made pixmap and must be drawn again, while the panel reads the flag in paintEvent() and
// needs a repaint. An unchanged flag skips both.
void DropZone::setTargeted(bool targeted)
{
    if (m_targeted == targeted)
        return;
    m_targeted = targeted;
    updateIcons();
    update();
}

// Reads back what refresh() last put in the label. The label is written for a loaded file and not
// cleared afterwards, so during a load, or once the file is gone, this still gives the previous
// title; fileSummary() behaves the same way. Check state() first.
QString DropZone::fileTitle() const
{
    return m_title->fullText();
}

QString DropZone::fileSummary() const
{
    return m_summary->text();
}

void DropZone::refresh()
{
    const auto &file = m_model.file();
    // Loading is tested before the file because both can hold at once: while a second file loads
    // over a first one, the spinner shows although the model still has a file.
    if (m_model.isLoading()) {
        m_state = State::Loading;
        m_pages->setCurrentIndex(0);
    } else if (file) {
        m_state = State::Loaded;
        m_title->setFullText(file->title());
        m_summary->setText(file->summary());
        m_pages->setCurrentIndex(1);
    } else {
        m_state = State::Empty;
        m_pages->setCurrentIndex(2);
    }
    m_sample->setVisible(m_state == State::Empty);
    // The caption depends on the file and not on m_state, so while a second file loads over a
    // first one the button reads "Choose Another…" beside the spinner.
    const QString choose = file ? tr("Choose Another…") : tr("Choose File…");
    m_choose->setText(choose);
    m_choose->setAccessibleName(choose);
    // The two captions differ in length, so the row's layout is told to ask for the button's size
    // again.
    m_choose->updateGeometry();
}

// A pixmap keeps the colours and pixel density it was drawn with. That is why this runs again when
// the hover flag or the palette changes, and why the device pixel ratio is passed along.
void DropZone::updateIcons()
{
    const qreal ratio = devicePixelRatioF();
    m_loadedIcon->setPixmap(Icons::pixmap(u"person.crop.rectangle.stack.fill"_s, 34, Theme::accent(this), ratio));
    m_emptyIcon->setPixmap(Icons::pixmap(u"person.crop.rectangle.stack"_s, 38,
                                         m_targeted ? Theme::accent(this) : Theme::secondary(this), ratio));
}

void DropZone::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Both colours are looked up on every paint, so unlike the icons they need no refresh step
    // after a palette change.
    const QColor fill = m_targeted ? Theme::accent(this, 0.1) : Theme::primary(this, 0.035);
    const QColor border = m_targeted ? Theme::accent(this) : Theme::boundary(this);
    Theme::paintRoundedPanel(painter, rect(), 16, fill, border, 1.5, {7, 5});
}

void DropZone::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        updateIcons();
}

// ---- SavedBanner -------------------------------------------------------------------------------

SavedBanner::SavedBanner(QWidget *parent) : QWidget(parent)
{
    // Set on the banner before its children are made; a child that sets no font of its own
    // inherits this one.
    setFont(Theme::caption(font()));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(6);

    auto *first = new QHBoxLayout;
    first->setSpacing(6);
    m_icon = new QLabel(this);
    m_name = new ElidedLabel(this);
    first->addWidget(m_icon);
    first->addWidget(m_name, 1);
    column->addLayout(first);

    auto *second = new QHBoxLayout;
    second->setSpacing(14);
    m_reveal = new LinkButton(tr("Show in Folder"), this);
    m_open = new LinkButton(tr("Open"), this);
    second->addWidget(m_reveal);
    second->addWidget(m_open);
    second->addStretch(1);
    column->addLayout(second);

    // The lambdas read m_path when clicked, not when connected, so these two connections serve
    // whatever path setPath() stored last.
    connect(m_reveal, &QPushButton::clicked, this, [this] { Workspace::reveal(m_path); });
    connect(m_open, &QPushButton::clicked, this, [this] { Workspace::openSaved(m_path); });
    updateIcon();
}

// The label gets the bare file name, so "/home/me/labels.pdf" shows as "labels.pdf", while m_path
// keeps the full path for the two buttons. The open button's caption is worked out again for each
// path, and its accessible name must change with it.
void SavedBanner::setPath(const QString &path)
{
    m_path = path;
    m_name->setFullText(QFileInfo(path).fileName());
    const QString title = Workspace::openTitle(path);
    m_open->setText(title);
    m_open->setAccessibleName(title);
    m_open->updateGeometry();
}

void SavedBanner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Theme::paintRoundedPanel(painter, rect(), 10, Theme::primary(this, 0.05), Qt::transparent, 0);
}

void SavedBanner::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        updateIcon();
}

void SavedBanner::updateIcon()
{
    m_icon->setPixmap(Icons::pixmap(u"checkmark.circle.fill"_s, 14, Theme::green(this), devicePixelRatioF()));
}

// ---- HelpButton --------------------------------------------------------------------------------

HelpButton::HelpButton(QWidget *parent) : QPushButton(parent)
{
    setFixedSize(24, 24);
    setToolTip(tr("Watch the Quillo video"));
    setAccessibleName(tr("Watch the Quillo video"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

// The base class paint is not called, so the pressed and focused looks have to be drawn here or
// they would not show at all.
void HelpButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The one pixel inset leaves room for the focus ring. In the 24 pixel button the circle runs
    // from 1 to 23, and a pen 2 wide adds 1 on each side, reaching 0 and 24 without being cut off.
    const QRectF circle = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(Theme::boundary(this), 1));
    painter.setBrush(isDown() ? palette().color(QPalette::Midlight) : palette().color(QPalette::Button));
    painter.drawEllipse(circle);
    if (hasFocus()) {
        painter.setPen(QPen(Theme::focusRing(this), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(circle);
    }
    // A 16 pixel symbol at offset 4 sits in the middle of the button: (24 - 16) / 2 = 4.
    painter.drawPixmap(4, 4, Icons::pixmap(u"questionmark"_s, 16, Theme::primary(this, 0.8), devicePixelRatioF()));
}

// ---- Sidebar -----------------------------------------------------------------------------------

Sidebar::Sidebar(AppModel &model, QWidget *parent) : QWidget(parent), m_model(model)
{
    // The column scrolls, as the design panel does, when the window is too short for all of
    // it (a small screen, the tip banner, a repeated contact and a saved file at once): every
    // control keeps its full size instead of being squeezed over its neighbours.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus); // Tab goes to the controls; the area follows the focus
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(m_scroll);
    auto *content = new QWidget(m_scroll);
    content->setAutoFillBackground(false);
    m_scroll->setWidget(content);
    m_scroll->viewport()->setAutoFillBackground(false);

    // Top to bottom, which is also the order Tab follows.
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    // Stored before the event filter goes in below, because eventFilter() uses this pointer
    // without testing it.
    m_column = column;
    // While the scroll bar shows it takes the room of the right margin, so the controls keep
    // their width and nothing has to scroll sideways.
    m_scroll->verticalScrollBar()->installEventFilter(this);
    // Whatever brings a control of the column into focus (Tab, a mnemonic, the program), the
    // column scrolls to show it.
    connect(qApp, &QApplication::focusChanged, this, [this, content](QWidget *, QWidget *now) {
        // The signal covers the whole application, so focus in other windows is filtered out, and
        // `now` is null when no widget has the focus. The 8 keeps a little space above or below
        // the control.
        if (now && content->isAncestorOf(now))
            m_scroll->ensureWidgetVisible(now, 0, 8);
    });
    column->setSpacing(22);
    // The choice of contacts sits close under the file it chooses from.
    auto *contacts = new QVBoxLayout;
    contacts->setSpacing(8);
    // Created with the sidebar as parent; when its layout joins the column, Qt moves the widget
    // into the scrolled content. The controls made in the section functions get there the same
    // way.
    m_dropZone = new DropZone(model, this);
    contacts->addWidget(m_dropZone);
    contacts->addLayout(contactsSection());
    column->addLayout(contacts);
    column->addLayout(labelsSection());
    // In a tall window the spare height collects here, which keeps the output buttons, the banner
    // and the help button at the bottom.
    column->addStretch(1);
    column->addWidget(outputSection());
    m_savedBanner = new SavedBanner(this);
    column->addWidget(m_savedBanner);
    m_help = new HelpButton(this);
    column->addWidget(m_help, 0, Qt::AlignLeft);

    // The section functions above must have run by now, since the connections and refreshes use
    // the controls they create. The refreshes are called once by hand because the model's signals
    // announce later changes, not the state it is already in.
    connectControls();
    followModel();
    updateIcons();
    refreshChoice();
    refreshTemplate();
    refreshContacts();
    refreshOutput();
    refreshSaved();
}

// Returns a layout that has no parent yet; the caller's addLayout() takes ownership of it and of
// its place in the column. labelsSection() and placementRows() work the same way.
QLayout *Sidebar::contactsSection()
{
    auto *contacts = new QVBoxLayout;
    contacts->setSpacing(2);
    m_chooseContacts = new LinkButton(tr("Choose Contacts…"), this);
    contacts->addWidget(m_chooseContacts, 0, Qt::AlignLeft);
    m_choiceStatus = new QLabel(this);
    m_choiceStatus->setWordWrap(true);
    Theme::makeSecondary(m_choiceStatus);
    contacts->addWidget(m_choiceStatus);
    return contacts;
}

QLayout *Sidebar::labelsSection()
{
    // Label type and repeat choice.
    auto *labels = new QVBoxLayout;
    labels->setSpacing(8);
    labels->addWidget(makeHeading(tr("Labels"), this));
    // The catalogue's sheets, grouped and searchable in its pop-up; it writes the model.
    m_templates = new TemplatePicker(m_model, this);
    labels->addWidget(m_templates);
    m_detail = new QLabel(this);
    Theme::makeSecondary(m_detail);
    labels->addWidget(m_detail);
    labels->addLayout(placementRows());
    labels->addSpacing(4);
    m_repeat = new QCheckBox(tr("Repeat one contact"), this);
    labels->addWidget(m_repeat);
    m_contacts = new QComboBox(this);
    m_contacts->setAccessibleName(tr("Contact"));
    // The width is based on 12 characters instead of the longest entry, so a contact with a very
    // long name cannot widen the column.
    m_contacts->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_contacts->setMinimumContentsLength(12);
    labels->addWidget(m_contacts);
    return labels;
}

QLayout *Sidebar::placementRows()
{
    // Printing on a partly used sheet, and copies: two compact rows, label and number.
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 2, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    const auto row = [this, grid](int at, const QString &text, QSpinBox *spin) {
        auto *label = new QLabel(text, this);
        // With a buddy set, the label's mnemonic moves the focus to the spin box: Alt+S for
        // "&Start at label", Alt+O for "C&opies of each label". The accessible name below is the
        // same text without the "&".
        label->setBuddy(spin);
        const QString name = QString(text).remove(u'&');
        spin->setAccessibleName(name);
        // The spin box's text field takes the focus; it answers to the same name.
        if (auto *field = spin->findChild<QLineEdit *>())
            field->setAccessibleName(name);
        spin->setAlignment(Qt::AlignRight);
        spin->setMinimumWidth(64);
        grid->addWidget(label, at, 0);
        grid->addWidget(spin, at, 1, Qt::AlignRight);
    };
    m_start = new QSpinBox(this);
    // The 30 is a starting value. The constructor's refreshTemplate() call replaces it, through
    // refreshPlacement(), with the number of labels on the current sheet.
    m_start->setRange(1, 30);
    m_start->setToolTip(tr("Where the first label goes on a partly used sheet"));
    row(0, tr("&Start at label"), m_start);
    m_copies = new QSpinBox(this);
    m_copies->setRange(1, int(LabelSheet::Placement::maxCopies));
    m_copies->setToolTip(tr("Each label is printed this many times, one after another"));
    row(1, tr("C&opies of each label"), m_copies);
    grid->setColumnStretch(0, 1);
    return grid;
}

QWidget *Sidebar::outputSection()
{
    // Output: enabled only with a loaded file and no load running.
    m_output = new QWidget(this);
    auto *output = new QVBoxLayout(m_output);
    output->setContentsMargins(0, 0, 0, 0);
    output->setSpacing(10);
    output->addWidget(makeHeading(tr("Create"), m_output));
    m_saveSpreadsheet = new QPushButton(tr("Save Spreadsheet"), m_output);
    m_saveSpreadsheet->setMinimumHeight(32);
    output->addWidget(m_saveSpreadsheet);
    m_includeWithoutAddress = new QCheckBox(tr("Include contacts without an address"), m_output);
    m_includeWithoutAddress->setFont(Theme::caption(font()));
    output->addWidget(m_includeWithoutAddress);
    output->addSpacing(4);
    m_saveLabelSheet = new QPushButton(tr("Save Label Sheet"), m_output);
    m_saveLabelSheet->setMinimumHeight(32);
    output->addWidget(m_saveLabelSheet);
    m_print = new ProminentButton(tr("Print Labels…"), m_output);
    m_print->setSymbol(u"printer"_s);
    m_print->setMinimumHeight(34);
    output->addWidget(m_print);
    return m_output;
}

void Sidebar::connectControls()
{
    connect(m_chooseContacts, &QPushButton::clicked, this, &Sidebar::showContacts);
    // These signals also fire when a value is set from code, so refreshPlacement() blocks them
    // while it copies the model's values into the spin boxes.
    connect(m_start, &QSpinBox::valueChanged, &m_model,
            [this](int value) { m_model.setStartLabel(value); });
    connect(m_copies, &QSpinBox::valueChanged, &m_model,
            [this](int value) { m_model.setCopies(value); });
    connect(m_repeat, &QCheckBox::toggled, &m_model, &AppModel::setRepeatOne);
    // The activated signal fires for a user's choice and not when code changes the index.
    // refreshContacts() can therefore clear and refill the list without overwriting the contact
    // stored in the model.
    connect(m_contacts, &QComboBox::activated, this, [this](int index) {
        m_model.setRepeatContactID(m_contacts->itemData(index).toLongLong());
    });
    connect(m_includeWithoutAddress, &QCheckBox::toggled, &m_model, &AppModel::setIncludeWithoutAddress);
    connect(m_saveSpreadsheet, &QPushButton::clicked, &m_model, &AppModel::saveSpreadsheet);
    connect(m_saveLabelSheet, &QPushButton::clicked, &m_model, &AppModel::saveLabelSheet);
    connect(m_print, &QPushButton::clicked, &m_model, &AppModel::printLabels);
    connect(m_help, &QPushButton::clicked, this, [] { Workspace::openVideo(); });
}

// Each refresh function reads its values afresh from the model instead of taking them from the
// signal, so several signals may share one function and repeated calls do no harm. A change of
// file, for example, runs refreshChoice(), refreshContacts() and refreshOutput(). A new control
// that shows model state needs its connection here and a first call in the constructor.
void Sidebar::followModel()
{
    connect(&m_model, &AppModel::fileChanged, this, &Sidebar::refreshChoice);
    connect(&m_model, &AppModel::loadingChanged, this, &Sidebar::refreshChoice);
    connect(&m_model, &AppModel::choiceChanged, this, &Sidebar::refreshChoice);
    connect(&m_model, &AppModel::templateIDChanged, this, &Sidebar::refreshTemplate);
    connect(&m_model, &AppModel::catalogueChanged, this, &Sidebar::refreshTemplate);
    connect(&m_model, &AppModel::placementChanged, this, &Sidebar::refreshPlacement);
    connect(&m_model, &AppModel::repeatOneChanged, this, &Sidebar::refreshContacts);
    connect(&m_model, &AppModel::repeatContactIDChanged, this, &Sidebar::refreshContacts);
    connect(&m_model, &AppModel::fileChanged, this, &Sidebar::refreshContacts);
    connect(&m_model, &AppModel::fileChanged, this, &Sidebar::refreshOutput);
    connect(&m_model, &AppModel::loadingChanged, this, &Sidebar::refreshOutput);
    connect(&m_model, &AppModel::includeWithoutAddressChanged, this, &Sidebar::refreshOutput);
    connect(&m_model, &AppModel::savedChanged, this, &Sidebar::refreshSaved);
}

// Defined here because the header merely forward-declares TemplatePicker; converting its pointer
// to QComboBox needs the full class. The same holds for printButton() and ProminentButton.
QComboBox *Sidebar::templatePicker() const
{
    return m_templates;
}

QPushButton *Sidebar::printButton() const
{
    return m_print;
}

void Sidebar::setTargeted(bool targeted)
{
    m_dropZone->setTargeted(targeted);
}

void Sidebar::showContacts()
{
    // The dialog is made on first use and kept for later calls. Its parent is looked up now, not
    // in the constructor, where the sidebar may not yet sit in its final window.
    if (!m_contactsDialog)
        m_contactsDialog = new ContactsDialog(m_model, window());
    // show() does nothing for a dialog that is already visible, so the next two calls are what
    // bring an open one to the front.
    m_contactsDialog->show();
    m_contactsDialog->raise();
    m_contactsDialog->activateWindow();
}

void Sidebar::refreshChoice()
{
    const bool loaded = m_model.file().has_value();
    // While another file loads over a present one, the button is off but the status line below it
    // stays visible.
    m_chooseContacts->setEnabled(loaded && !m_model.isLoading());
    m_choiceStatus->setText(m_model.choiceStatus());
    m_choiceStatus->setVisible(loaded);
}

void Sidebar::refreshTemplate()
{
    const LabelTemplate current = m_model.labelTemplate();
    // findData() gives -1 when the picker has no entry with this id. The selection is then left as
    // it was, while the detail text still describes the model's template.
    const int index = m_templates->findData(current.id);
    if (index >= 0)
        m_templates->setCurrentIndex(index);
    m_detail->setText(current.detail());
    // The highest start label depends on the sheet, so a change of template has to update the
    // placement rows too.
    refreshPlacement();
}

void Sidebar::refreshPlacement()
{
    // Without the blocker, lowering the maximum could change the model. With 25 in the box and a
    // new sheet of 10 labels, setMaximum(10) cuts the value to 10, and valueChanged would send
    // that 10 to setStartLabel() before the model's own value is read below.
    const QSignalBlocker startBlocker(m_start);
    const QSignalBlocker copiesBlocker(m_copies);
    // The maximum goes first, because setValue() clips to the current range: going from a sheet of
    // 10 to one of 30, a start label of 25 would otherwise end up as 10. The clamp keeps the
    // maximum at 1 or more, since a maximum of 0 would pull the minimum down with it.
    m_start->setMaximum(int(std::clamp<qint64>(m_model.labelTemplate().perSheet(), 1, 9999)));
    m_start->setValue(int(m_model.startLabel()));
    m_copies->setValue(int(m_model.copies()));
}

void Sidebar::refreshContacts()
{
    {
        // setChecked() emits toggled, which would write the value back to the model. The inner
        // scope ends the blocking as soon as the box is set.
        const QSignalBlocker blocker(m_repeat);
        m_repeat->setChecked(m_model.repeatOne());
    }
    // With repeat off the list is hidden and left unfilled. Turning it on emits repeatOneChanged,
    // which leads back here and builds the list then.
    m_contacts->setVisible(m_model.repeatOne());
    if (!m_model.repeatOne())
        return;
    const QList<ContactRecord> records = m_model.addressedRecords();
    m_contacts->clear();
    for (const ContactRecord &record : records)
        m_contacts->addItem(record.displayName(), QVariant::fromValue<qint64>(record.id));
    m_contacts->setEnabled(!records.isEmpty());
    // The picker shows the contact that is repeated: the chosen one, or the first when the
    // choice names no addressed record.
    int index = -1;
    if (const auto id = m_model.repeatContactID())
        index = m_contacts->findData(QVariant::fromValue<qint64>(*id));
    // Take records with ids 4, 9 and 12. A chosen 9 gives index 1; a chosen 7 is not found, so
    // index 0 is shown; with no records the index is -1 and nothing is selected. Falling back to
    // the first entry changes the display and leaves the model's choice untouched.
    m_contacts->setCurrentIndex(index >= 0 ? index : (records.isEmpty() ? -1 : 0));
}

void Sidebar::refreshOutput()
{
    m_output->setEnabled(m_model.file().has_value() && !m_model.isLoading());
    // Keeps the checkbox from reporting the model's own value back to it through toggled.
    const QSignalBlocker blocker(m_includeWithoutAddress);
    m_includeWithoutAddress->setChecked(m_model.includeWithoutAddress());
}

void Sidebar::refreshSaved()
{
    // The path is set before the banner appears, so it never shows up with an earlier file's name.
    // With nothing saved the banner keeps its old path but is hidden.
    const auto &saved = m_model.saved();
    if (saved)
        m_savedBanner->setPath(*saved);
    m_savedBanner->setVisible(saved.has_value());
}

void Sidebar::updateIcons()
{
    // The colour groups are named explicitly so that the result does not depend on the sidebar's
    // state at this moment. The icons carry both colours because refreshOutput() disables and
    // enables their buttons.
    const QColor text = palette().color(QPalette::Active, QPalette::ButtonText);
    const QColor disabled = palette().color(QPalette::Disabled, QPalette::ButtonText);
    m_saveSpreadsheet->setIcon(Icons::themed(u"tablecells"_s, text, disabled));
    m_saveLabelSheet->setIcon(Icons::themed(u"doc.richtext"_s, text, disabled));
}

bool Sidebar::eventFilter(QObject *watched, QEvent *event)
{
    QScrollBar *bar = m_scroll->verticalScrollBar();
    if (watched == bar && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        // The size hint is used because the bar may not have its final width yet when the show
        // event arrives.
        const int taken = event->type() == QEvent::Show ? bar->sizeHint().width() : 0;
        // A bar 14 wide leaves a right margin of 20 - 14 = 6, so bar and margin still add up to
        // 20. One 20 wide would leave 0, and the lower limit makes that 4. When the bar hides,
        // `taken` is 0 and the full 20 returns.
        m_column->setContentsMargins(20, 20, std::max(4, 20 - taken), 20);
    }
    // The event is watched and not consumed, so the scroll bar still handles its own showing and
    // hiding.
    return QWidget::eventFilter(watched, event);
}

void Sidebar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The button icons were drawn with the old palette's colours and have to be made again.
    if (event->type() == QEvent::PaletteChange)
        updateIcons();
}
