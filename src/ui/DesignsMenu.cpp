// SPDX-License-Identifier: MIT
#include "ui/DesignsMenu.h"

#include "designs/DesignLibrary.h"
#include "model/AppModel.h"
#include "ui/Icons.h"
#include "ui/Theme.h"
#include "ui/Workspace.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// ---- SaveDesignDialog --------------------------------------------------------------------------

SaveDesignDialog::SaveDesignDialog(const QString &name, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Save Design"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 16);
    column->setSpacing(10);

    auto *title = new QLabel(tr("Save Design"), this);
    title->setFont(Theme::headline(font()));
    column->addWidget(title);
    auto *message = new QLabel(tr("Saves the label type, text settings, layout and image. "
                                  "Using an existing name replaces that design."),
                               this);
    message->setWordWrap(true);
    message->setMinimumWidth(320);
    column->addWidget(message);

    m_name = new QLineEdit(name, this);
    m_name->setPlaceholderText(tr("Name"));
    m_name->setAccessibleName(tr("Name"));
    // With the suggested name fully selected, typing replaces it, while pressing Save at once
    // keeps the current name and so replaces that design.
    m_name->selectAll();
    column->addWidget(m_name);

    auto *buttons = new QDialogButtonBox(this);
    m_save = buttons->addButton(tr("Save"), QDialogButtonBox::AcceptRole);
    m_cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    m_save->setDefault(true);
    column->addSpacing(4);
    column->addWidget(buttons);
    // The buttons just end the dialog with a result. The name isn't checked here: askForName reads
    // the field once the dialog has finished.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// ---- DesignsMenu -------------------------------------------------------------------------------

DesignsMenu::DesignsMenu(AppModel &model, QWidget *parent) : QToolButton(parent), m_model(model)
{
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A tool button takes focus by Tab alone by default. This lets a click focus it too, which
    // also shows the focus ring.
    setFocusPolicy(Qt::StrongFocus);
    m_menu = new QMenu(this);
    setMenu(m_menu);
    // Refilling at each opening keeps the names, the checkmark and the conditional entries current
    // without tracking model changes in between.
    connect(m_menu, &QMenu::aboutToShow, this, &DesignsMenu::rebuild);

    // The braced list compiles only while the signals share one member function type. A signal
    // with other parameters needs its own connect call.
    for (auto signal : {&AppModel::currentDesignChanged, &AppModel::templateIDChanged,
                        &AppModel::repeatOneChanged, &AppModel::styleChanged,
                        &AppModel::designNamesChanged})
        connect(&m_model, signal, this, &DesignsMenu::refreshTitle);
    refreshTitle();
    rebuild();
}

// Stores the title as the button text, which paintEvent reads back through text(). The tooltip
// carries the full title because the painted one may be shortened.
void DesignsMenu::refreshTitle()
{
    const QString title = m_model.designMenuTitle();
    setText(title);
    setAccessibleName(tr("Design: %1").arg(title));
    setToolTip(title);
    update();
}

void DesignsMenu::rebuild()
{
    // The menu owns the actions it creates, so clearing deletes them along with their connections.
    // Don't keep pointers to them across a rebuild.
    m_menu->clear();
    const QStringList &names = m_model.designNames();
    const auto &current = m_model.currentDesign();
    const QColor text = palette().color(QPalette::Active, QPalette::WindowText);
    for (const QString &name : names) {
        // The name is captured by value because the action outlives the loop variable and may fire
        // after the model's list has changed.
        QAction *item = m_menu->addAction(name, this, [this, name] { m_model.loadDesign(name); });
        // Letter case counts: "kitchen" is not the current design "Kitchen".
        if (current && current->name == name)
            item->setIcon(Icons::symbol(u"checkmark"_s, text));
    }
    if (!names.isEmpty())
        m_menu->addSeparator();
    m_menu->addAction(tr("Save Design…"), this, &DesignsMenu::askForName);
    if (m_model.isDesignEdited())
        m_menu->addAction(tr("Revert to Saved"), &m_model, &AppModel::revertDesign);
    m_menu->addSeparator();
    m_menu->addAction(tr("Import…"), &m_model, &AppModel::importDesignWithPanel);
    m_menu->addAction(tr("Export…"), &m_model, &AppModel::exportDesign);
    m_menu->addAction(tr("Show Designs Folder"), this,
                      [] { Workspace::showFolder(DesignLibrary::folder()); });
    if (current) {
        m_menu->addSeparator();
        m_menu->addAction(tr("Delete “%1”…").arg(current->name), this, &DesignsMenu::confirmDelete);
    }
}

// Asks for a name without blocking. m_prompt is set while the dialog is up, so a second request
// does nothing until the finished handler clears it.
void DesignsMenu::askForName()
{
    if (m_prompt)
        return;
    const auto &current = m_model.currentDesign();
    m_prompt = new SaveDesignDialog(current ? current->name : QString(), window());
    m_prompt->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_prompt, &QDialog::finished, this, [this](int result) {
        // Read the field before clearing m_prompt, which is the way to reach the dialog here.
        // WA_DeleteOnClose disposes of the dialog itself.
        const QString name = m_prompt->nameField()->text();
        m_prompt = nullptr;
        if (result == QDialog::Accepted)
            m_model.saveDesign(name); // the model trims it and ignores a blank name
    });
    m_prompt->open();
}

// Works like askForName: m_confirmation allows one box at a time, and the model is called from the
// finished handler.
void DesignsMenu::confirmDelete()
{
    if (m_confirmation)
        return;
    const auto &current = m_model.currentDesign();
    const QString name = current ? current->name : QString();
    m_confirmation = new QMessageBox(window());
    m_confirmation->setWindowTitle(tr("Delete Design"));
    m_confirmation->setIcon(QMessageBox::Warning);
    // Plain text shows a design name such as "<b>Box</b>" as typed instead of rendering it as
    // markup.
    m_confirmation->setTextFormat(Qt::PlainText);
    m_confirmation->setText(tr("Delete “%1”?").arg(name));
    m_confirmation->setInformativeText(
        tr("The design moves to the Trash. Your labels and contacts aren’t affected."));
    QPushButton *trash = m_confirmation->addButton(tr("Move to Trash"), QMessageBox::DestructiveRole);
    QPushButton *cancel = m_confirmation->addButton(QMessageBox::Cancel);
    // Enter and Escape both land on Cancel, so deleting takes a deliberate choice of the other
    // button.
    m_confirmation->setDefaultButton(cancel);
    m_confirmation->setEscapeButton(cancel);
    m_confirmation->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_confirmation, &QMessageBox::finished, this, [this, trash] {
        // Compares the clicked button because the result code of a custom button has no documented
        // meaning. Any other way of closing counts as a refusal.
        const bool confirmed = m_confirmation->clickedButton() == trash;
        m_confirmation = nullptr;
        if (confirmed)
            m_model.deleteCurrentDesign();
    });
    m_confirmation->open();
}

// The height follows the font but never drops below 30: a font height of 16 gives 30, one of 24
// gives 36.
QSize DesignsMenu::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {200, qMax(30, metrics.height() + 12)};
}

// Draws the whole button without calling the base class, so the text, icon, arrow and focus ring
// appear only because they are painted here.
void DesignsMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1-wide outline on the pixel row, which keeps it sharp and
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = palette().color(QPalette::Button);
    if (isDown() || m_menu->isVisible())
        fill = fill.darker(108);
    else if (underMouse())
        fill = fill.lighter(104);
    painter.setPen(QPen(Theme::boundary(this), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 6, 6);
    if (hasFocus()) {
        painter.setPen(QPen(Theme::focusRing(this), 2));
        painter.setBrush(Qt::NoBrush);
        // The ring's centre line lies 1 inside the edge, so its width of 2 covers 0 to 2 and isn't
        // clipped.
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
    const QColor textColour = palette().color(QPalette::ButtonText);
    const qreal ratio = devicePixelRatioF();
    painter.drawPixmap(10, (height() - 16) / 2, Icons::pixmap(u"square.stack"_s, 16, textColour, ratio));
    painter.drawPixmap(width() - 24, (height() - 14) / 2,
                       Icons::pixmap(u"chevron.down"_s, 14, Theme::secondary(this), ratio));
    // At a width of 200 the text runs from 34 to 172, leaving 8 after the left icon and 4 before
    // the chevron at 176.
    const QRect textBox(34, 0, width() - 34 - 28, height());
    painter.setPen(textColour);
    painter.setFont(font());
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(font()).elidedText(text(), Qt::ElideMiddle, textBox.width()));
}

// The painted colours come from the palette, so a theme switch needs a repaint. The checkmark
// picks up its new colour at the next rebuild.
void DesignsMenu::changeEvent(QEvent *event)
{
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        update();
}
