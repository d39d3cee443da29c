// SPDX-License-Identifier: MIT
#include "ui/TipBanner.h"

#include "ui/Controls.h"
#include "ui/Icons.h"
#include "ui/Theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The round "xmark" button: a faint filled circle with the cross in the secondary colour.
class CloseCircleButton : public QPushButton
{
public:
    explicit CloseCircleButton(QWidget *parent) : QPushButton(parent)
    {
        setFixedSize(22, 22);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // The base class isn't called, so the style draws neither a button panel nor a focus ring;
    // both have to be painted here.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // Pressed wins over hovered, since the pointer is normally over the button in both cases.
        painter.setBrush(Theme::primary(this, isDown() ? 0.16 : underMouse() ? 0.12 : 0.08));
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        if (hasFocus()) {
            painter.setPen(QPen(Theme::focusRing(this), 1.5));
            painter.setBrush(Qt::NoBrush);
            // Half of the 1.5 pen width is taken off each side, which keeps the ring inside the
            // widget.
            painter.drawEllipse(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75));
        }
        // Centres the 10-pixel cross in the 22-pixel button: (22 - 10) / 2 = 6. Change these
        // numbers together.
        painter.drawPixmap(6, 6, Icons::pixmap(u"xmark"_s, 10, Theme::secondary(this), devicePixelRatioF()));
    }
};

} // namespace

// Lays out picture, texts and buttons in one row and passes the two clicks on as signals. The
// banner neither plays the video nor hides itself; that is left to whoever receives the signals.
// Child widgets are owned by the banner.
VideoTipBanner::VideoTipBanner(QWidget *parent) : QWidget(parent)
{
    setAccessibleName(tr("New to Quillo?"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(14);

    // The clapper board, drawn from a bundled picture: the emoji font is not on every desktop.
    auto *clapper = new QLabel(this);
    clapper->setPixmap(QIcon(u":/quillo/icons/clapper.svg"_s).pixmap(32, 32));
    clapper->setAccessibleName(tr("Video"));
    row->addWidget(clapper);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = new QLabel(tr("New to Quillo?"), this);
    title->setFont(Theme::headline(font()));
    auto *body = new QLabel(
        tr("Watch a short video that walks you through making your first sheet of labels."), this);
    body->setFont(Theme::callout(font()));
    body->setForegroundRole(QPalette::PlaceholderText);
    body->setWordWrap(true);
    texts->addWidget(title);
    texts->addWidget(body);
    // The stretch of 1 gives the spare width to the texts, so the buttons keep their size at the
    // right edge.
    row->addLayout(texts, 1);
    row->addSpacing(12);

    auto *watch = new ProminentButton(tr("Watch Video"), this);
    watch->setMinimumHeight(34);
    m_watch = watch;
    row->addWidget(m_watch);

    m_hide = new CloseCircleButton(this);
    m_hide->setToolTip(tr("Hide this tip"));
    m_hide->setAccessibleName(tr("Hide this tip"));
    row->addWidget(m_hide);

    connect(m_watch, &QPushButton::clicked, this, &VideoTipBanner::watchRequested);
    connect(m_hide, &QPushButton::clicked, this, &VideoTipBanner::dismissRequested);
}

// Both accent tints are translucent, so what lies behind the banner shows through. They are read
// from the palette at each paint.
void VideoTipBanner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Theme::paintRoundedPanel(painter, rect(), 14, Theme::accent(this, 0.09),
                             Theme::accent(this, 0.25), 1);
}

void VideoTipBanner::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // No colours are cached, so a repaint is enough to pick up a new scheme.
    if (event->type() == QEvent::PaletteChange)
        update();
}
