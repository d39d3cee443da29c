// SPDX-License-Identifier: MIT
#include "ui/Controls.h"

#include "ui/Icons.h"
#include "ui/Theme.h"

#include <QPainter>

#include <cmath>
#include <QPainterPath>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

using namespace Qt::StringLiterals;

// ---- LinkButton --------------------------------------------------------------------------------

LinkButton::LinkButton(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Maximum stops a layout from stretching the link, so empty space beside the text is not
    // clickable.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // The name is fixed here; a later setText() would not change it.
    setAccessibleName(text);
}

QSize LinkButton::sizeHint() const
{
    // The margins match the box in paintEvent(), 3 pixels left and right and 2 above and below: a
    // text 50 wide asks for 56. Change both together, or the text is clipped.
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 6, metrics.height() + 4};
}

void LinkButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor colour = isEnabled() ? Theme::accent(this) : Theme::secondary(this, 0.6);
    if (isDown())
        colour = colour.darker(130);
    painter.setFont(font());
    painter.setPen(colour);
    const QRect box = rect().adjusted(3, 2, -3, -2);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text());
    if (hasFocus()) {
        // The stroke is 1.5 wide and its path is inset by half of that, so the ring lies wholly
        // inside the widget instead of being cut at the edge.
        QPen ring(Theme::focusRing(this), 1.5);
        painter.setPen(ring);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 4, 4);
    }
}

// ---- ProminentButton ---------------------------------------------------------------------------

ProminentButton::ProminentButton(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(text);
}

void ProminentButton::setSymbol(const QString &symbol)
{
    m_symbol = symbol;
    // The icon changes sizeHint(), so the layout must be told as well as the button repainted.
    updateGeometry();
    update();
}

QSize ProminentButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    // An icon of 16 and a gap of 6; paintEvent() counts the same 22 pixels.
    const int iconWidth = m_symbol.isEmpty() ? 0 : 16 + 6;
    // This leaves 14 pixels at either end: a text 60 wide with an icon asks for 60 + 22 + 28 =
    // 110. The height is at least 32 and grows with fonts taller than 18.
    return {metrics.horizontalAdvance(text()) + iconWidth + 28, qMax(32, metrics.height() + 14)};
}

void ProminentButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = isEnabled() ? Theme::accent(this) : palette().color(QPalette::Disabled, QPalette::Highlight);
    // Pressed wins over hovered, and a disabled button does not react to the mouse.
    if (isDown())
        fill = fill.darker(115);
    else if (underMouse() && isEnabled())
        fill = fill.lighter(108);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath path;
    path.addRoundedRect(box, 7, 7);
    painter.fillPath(path, fill);
    if (hasFocus()) {
        // An accent ring would vanish on the accent fill: a ring in the text colour inside it.
        const QColor ring = isEnabled() ? palette().color(QPalette::HighlightedText)
                                        : palette().color(QPalette::Disabled, QPalette::ButtonText);
        painter.setPen(QPen(ring, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(3, 3, -3, -3), 5, 5);
    }
    const QColor textColour = isEnabled() ? palette().color(QPalette::HighlightedText)
                                          : palette().color(QPalette::Disabled, QPalette::ButtonText);
    const QFontMetrics metrics(font());
    const int iconWidth = m_symbol.isEmpty() ? 0 : 16 + 6;
    const int contentWidth = metrics.horizontalAdvance(text()) + iconWidth;
    // Icon and text are centred as one block. In a button 120 wide, a text of 58 with its icon
    // makes 80, so the icon starts at 20 and the text at 42.
    int x = (width() - contentWidth) / 2;
    if (!m_symbol.isEmpty()) {
        painter.drawPixmap(x, (height() - 16) / 2,
                           Icons::pixmap(m_symbol, 16, textColour, devicePixelRatioF()));
        x += iconWidth;
    }
    painter.setPen(textColour);
    painter.setFont(font());
    painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

// ---- Spinner -----------------------------------------------------------------------------------

Spinner::Spinner(QWidget *parent) : QWidget(parent)
{
    // Twelve steps of 80 ms make one turn in just under a second.
    m_timer.setInterval(80);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % 12;
        update();
    });
    setAccessibleName(tr("Loading"));
}

void Spinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    // The 2 pixels spared leave room for the round caps, which reach 1.2 beyond the line's end. At
    // 28 by 28 the spokes run from 6 to 12 pixels off the centre.
    const qreal radius = qMin(width(), height()) / 2.0 - 2;
    for (int i = 0; i < 12; ++i) {
        // The age counts steps since a spoke was the leading one; adding 12 keeps it from going
        // negative. At step 2, spoke 5 has age (2 - 5 + 12) % 12 = 9.
        const int age = (m_step - i + 12) % 12;
        // Dividing by 14 rather than 12 keeps the oldest spoke, age 11, visible at about 0.21
        // opacity.
        QColor colour = Theme::secondary(this, 1.0 - age / 14.0);
        painter.setPen(QPen(colour, 2.4, Qt::SolidLine, Qt::RoundCap));
        const qreal angle = i * 30.0 * M_PI / 180.0;
        // Spoke 0 points up and the numbers run clockwise, as y grows downwards: spoke 3, at 90
        // degrees, gives (1, 0), to the right.
        const QPointF direction(std::sin(angle), -std::cos(angle));
        painter.drawLine(centre + direction * radius * 0.5, centre + direction * radius);
    }
}

void Spinner::showEvent(QShowEvent *)
{
    // The step is not reset, so the spinner goes on from where it was hidden.
    m_timer.start();
}

void Spinner::hideEvent(QHideEvent *)
{
    m_timer.stop();
}

// ---- ElidedLabel -------------------------------------------------------------------------------

ElidedLabel::ElidedLabel(QWidget *parent) : QLabel(parent)
{
    // The width must not depend on the text: updateElided() changes the text to suit the width,
    // and a width following the text would feed back into it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // File names may hold characters that look like markup; as plain text they are shown as they
    // are.
    setTextFormat(Qt::PlainText);
}

void ElidedLabel::setFullText(const QString &text)
{
    m_fullText = text;
    setToolTip(text);
    // Without this, assistive tools would read the shortened text.
    setAccessibleName(text);
    updateElided();
}

QSize ElidedLabel::minimumSizeHint() const
{
    // A minimum width of 0 lets a layout squeeze the label below its present text, which then
    // shortens again on the resize.
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    updateElided();
}

void ElidedLabel::updateElided()
{
    const QFontMetrics metrics(font());
    // A label without a width yet keeps its whole text instead of being cut down to nothing.
    const int room = width() > 0 ? width() : 10000;
    // The shortening starts from the full text, not from text(), so letters come back when the
    // label widens.
    setText(metrics.elidedText(m_fullText, Qt::ElideMiddle, room));
}

// ---- Helpers -----------------------------------------------------------------------------------

QFrame *makeDivider(Qt::Orientation orientation, QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    // A plain frame is drawn in the foreground role's colour, so this is what colours the line.
    line->setForegroundRole(QPalette::Mid);
    line->setLineWidth(1);
    line->setFixedSize(orientation == Qt::Horizontal ? QSize(QWIDGETSIZE_MAX, 1) : QSize(1, QWIDGETSIZE_MAX));
    // setFixedSize() has also made the huge length the minimum. The minimum goes back to 0 so that
    // the layout decides the length, while the thickness stays 1.
    if (orientation == Qt::Horizontal) {
        line->setMinimumWidth(0);
        line->setMaximumWidth(QWIDGETSIZE_MAX);
        line->setFixedHeight(1);
    } else {
        line->setFixedWidth(1);
        line->setMinimumHeight(0);
        line->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    return line;
}

QLabel *makeHeading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // The headline is derived from the label's own font. The label belongs to the parent given;
    // without one, the caller has to place or delete it.
    label->setFont(Theme::headline(label->font()));
    return label;
}

QLabel *makeCaption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    Theme::makeSecondary(label);
    return label;
}
