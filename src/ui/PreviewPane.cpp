// SPDX-License-Identifier: MIT
#include "ui/PreviewPane.h"

#include "model/AppModel.h"
#include "ui/Controls.h"
#include "ui/Icons.h"
#include "ui/Theme.h"

#include <QBuffer>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The colour behind the pages: a little darker than the window in light mode, darker still
// in dark mode, so white sheets stand out.
QColor underPageColour(const QWidget *widget)
{
    const QColor window = widget->palette().color(QPalette::Window);
    return window.lightness() < 110 ? window.darker(135) : window.darker(108);
}

// A translucent layer of the window colour over an out-of-date sheet. Clicks and the wheel
// pass through to the view below.
class Veil : public QWidget
{
public:
    explicit Veil(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QColor colour = palette().color(QPalette::Window);
        colour.setAlphaF(0.45);
        QPainter(this).fillRect(rect(), colour);
    }
};

// The focus ring of the preview: a rounded frame in the focus colour along the inside of the
// view, drawn over the pages while the view has keyboard focus (arrow keys and Page Down
// scroll it then).
class FocusFrame : public QWidget
{
public:
    explicit FocusFrame(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Theme::focusRing(this), 2));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
};

} // namespace

// ---- PDFPreview --------------------------------------------------------------------------------

PDFPreview::PDFPreview(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = makeView();
    layout->addWidget(m_view);
    m_veil = new Veil(this);
    m_focusFrame = new FocusFrame(this);
}

QPdfView *PDFPreview::makeView()
{
    auto *view = new QPdfView(this);
    view->setPageMode(QPdfView::PageMode::MultiPage);
    view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    view->setPageSpacing(18);
    view->setDocumentMargins(QMargins(22, 22, 22, 22));
    view->setFrameShape(QFrame::NoFrame);
    view->setAccessibleName(tr("Label sheet preview"));
    view->setFocusPolicy(Qt::StrongFocus);
    view->installEventFilter(this);
    updateBackground(view);
    // After a reload the scroll range is known only once the view has laid the new pages out.
    connect(view->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { restorePosition(); });
    return view;
}

PDFPreview::~PDFPreview()
{
    m_view->setDocument(nullptr);
}

void PDFPreview::setData(const QByteArray &bytes)
{
    if (m_lastData && *m_lastData == bytes)
        return;
    m_lastData = bytes;
    ++m_loadCount;

    QScrollBar *bar = m_view->verticalScrollBar();
    m_pendingFraction = bar->maximum() > 0 ? double(bar->value()) / bar->maximum() : 0;

    // The document reads from the buffer for as long as it lives, so it owns it.
    auto *document = new QPdfDocument(this);
    auto *buffer = new QBuffer(document);
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    document->load(buffer);

    // Each sheet gets a view of its own. A view files the page images its worker threads draw
    // by page number and size alone, so a page of the previous sheet still being drawn when
    // this one arrived would be taken for this sheet's page, and stay on screen.
    QPdfView *oldView = m_view;
    const bool hadFocus = oldView->hasFocus();
    m_view = makeView();
    m_view->setDocument(document);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    delete layout()->replaceWidget(oldView, m_view); // the old view's layout item is ours
    QWidget::setTabOrder(oldView, m_view); // the new view takes the old one's place for Tab
    m_veil->raise();
    m_focusFrame->raise();
    if (hadFocus)
        m_view->setFocus(Qt::OtherFocusReason);
    oldView->setDocument(nullptr);
    oldView->hide();
    oldView->deleteLater();

    QPdfDocument *old = m_document;
    m_document = document;
    if (old)
        old->deleteLater();
    restorePosition();
}

void PDFPreview::setDimmed(bool dimmed)
{
    m_veil->setGeometry(rect());
    m_veil->raise();
    m_veil->setVisible(dimmed);
}

bool PDFPreview::isDimmed() const
{
    return m_veil->isVisibleTo(this);
}

void PDFPreview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_veil->setGeometry(rect());
    m_focusFrame->setGeometry(rect());
}

bool PDFPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        m_focusFrame->setGeometry(rect());
        m_focusFrame->raise();
        m_focusFrame->setVisible(event->type() == QEvent::FocusIn);
    }
    return QWidget::eventFilter(watched, event);
}

void PDFPreview::restorePosition()
{
    if (m_pendingFraction < 0)
        return;
    QScrollBar *bar = m_view->verticalScrollBar();
    if (bar->maximum() <= 0 && m_pendingFraction > 0)
        return; // not laid out yet; rangeChanged brings us back
    bar->setValue(qRound(m_pendingFraction * bar->maximum()));
    m_pendingFraction = -1;
}

void PDFPreview::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        updateBackground(m_view);
}

void PDFPreview::updateBackground(QPdfView *view)
{
    QPalette p = view->palette();
    const QColor under = underPageColour(this);
    p.setColor(QPalette::Dark, under);
    p.setColor(QPalette::Window, under);
    p.setColor(QPalette::Base, under);
    view->setPalette(p);
    view->viewport()->setAutoFillBackground(false);
}

// ---- PreviewPane -------------------------------------------------------------------------------

PreviewPane::PreviewPane(AppModel &model, QWidget *parent) : QWidget(parent), m_model(model)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_stack = new QStackedWidget(this);
    m_pdf = new PDFPreview(m_stack);

    m_placeholder = new QWidget(m_stack);
    m_placeholder->setAutoFillBackground(true);
    auto *placeholderLayout = new QVBoxLayout(m_placeholder);
    placeholderLayout->setSpacing(10);
    placeholderLayout->addStretch(1);
    m_placeholderIcon = new QLabel(m_placeholder);
    m_placeholderIcon->setAlignment(Qt::AlignCenter);
    m_placeholderText = new QLabel(m_placeholder);
    m_placeholderText->setAlignment(Qt::AlignCenter);
    m_placeholderText->setWordWrap(true);
    m_placeholderText->setForegroundRole(QPalette::PlaceholderText);
    placeholderLayout->addWidget(m_placeholderIcon);
    placeholderLayout->addWidget(m_placeholderText);
    placeholderLayout->addStretch(1);

    m_stack->addWidget(m_placeholder);
    m_stack->addWidget(m_pdf);
    column->addWidget(m_stack, 1);

    m_summaryDivider = makeDivider(Qt::Horizontal, this);
    column->addWidget(m_summaryDivider);
    m_summaryBar = new QWidget(this);
    auto *barRows = new QVBoxLayout(m_summaryBar);
    barRows->setContentsMargins(16, 8, 16, 8);
    barRows->setSpacing(6);

    m_glyphWarning = new QWidget(m_summaryBar);
    auto *warning = new QHBoxLayout(m_glyphWarning);
    warning->setContentsMargins(0, 0, 0, 0);
    warning->setSpacing(6);
    m_glyphIcon = new QLabel(m_glyphWarning);
    auto *warningText = new QLabel(tr("Some characters can’t be printed with the installed fonts"),
                                   m_glyphWarning);
    warningText->setWordWrap(true);
    warningText->setFont(Theme::caption(warningText->font()));
    warning->addWidget(m_glyphIcon, 0, Qt::AlignTop);
    warning->addWidget(warningText, 1);
    barRows->addWidget(m_glyphWarning);

    auto *bar = new QHBoxLayout;
    bar->setSpacing(6);
    m_pending = new Spinner(m_summaryBar);
    m_pending->setFixedSize(14, 14);
    m_pending->setAccessibleName(tr("Updating the preview"));
    m_pending->setToolTip(tr("Updating the preview"));
    m_pending->hide();
    m_summary = new QLabel(m_summaryBar);
    Theme::makeSecondary(m_summary);
    auto *scale = new QLabel(tr("Print at 100% scale"), m_summaryBar);
    Theme::makeSecondary(scale);
    bar->addWidget(m_pending);
    bar->addWidget(m_summary);
    bar->addStretch(1);
    bar->addWidget(scale);
    barRows->addLayout(bar);
    column->addWidget(m_summaryBar);

    m_pendingCue.setSingleShot(true);
    m_pendingCue.setInterval(pendingCueDelayMs);
    connect(&m_pendingCue, &QTimer::timeout, this, [this] { showPendingCue(m_model.isPreviewPending()); });

    updateIcon();
    connect(&m_model, &AppModel::previewPDFChanged, this, &PreviewPane::refresh);
    connect(&m_model, &AppModel::fileChanged, this, &PreviewPane::refresh);
    // The placeholder says why there are no labels; a shown sheet waits for its new render.
    connect(&m_model, &AppModel::choiceChanged, this, [this] {
        if (!m_model.previewPDF())
            refresh();
    });
    connect(&m_model, &AppModel::previewSummaryChanged, this, &PreviewPane::refresh);
    connect(&m_model, &AppModel::previewPendingChanged, this, &PreviewPane::followPending);
    refresh();
    followPending();
}

QWidget *PreviewPane::pendingIndicator() const
{
    return m_pending;
}

void PreviewPane::refresh()
{
    const auto &pdf = m_model.previewPDF();
    // Labels to come: the summary already counts them while the first sheet is drawn.
    const bool labels = m_model.file() && m_model.labelCount() > 0;
    if (pdf) {
        m_pdf->setData(*pdf);
        m_stack->setCurrentWidget(m_pdf);
    } else {
        const bool noneChosen = !m_model.repeatOne() && m_model.addressedCount() > 0
                                && m_model.chosenCount() == 0;
        // With labels to come (the first render of a file is still running) the sheet is
        // about to appear; otherwise the placeholder says why there are none.
        m_placeholderText->setText(!m_model.file() || labels ? tr("Your labels will appear here")
                                   : noneChosen ? tr("No contacts are selected")
                                                : tr("None of these contacts have a mailing address"));
        m_stack->setCurrentWidget(m_placeholder);
    }
    m_summary->setText(m_model.previewSummary());
    m_glyphWarning->setVisible(pdf && m_model.previewHasUndrawableCharacters());
    m_summaryDivider->setVisible(pdf || labels);
    m_summaryBar->setVisible(pdf || labels);
}

void PreviewPane::followPending()
{
    if (m_model.isPreviewPending()) {
        if (!m_pendingCue.isActive() && !m_pending->isVisibleTo(this))
            m_pendingCue.start();
    } else {
        m_pendingCue.stop();
        showPendingCue(false);
    }
}

void PreviewPane::showPendingCue(bool shown)
{
    m_pending->setVisible(shown);
    m_pdf->setDimmed(shown);
}

void PreviewPane::updateIcon()
{
    QPalette p = m_placeholder->palette();
    p.setColor(QPalette::Window, underPageColour(this));
    m_placeholder->setPalette(p);
    m_placeholderIcon->setPixmap(Icons::pixmap(u"rectangle.grid.3x2"_s, 44, Theme::secondary(this),
                                               devicePixelRatioF()));
    m_glyphIcon->setPixmap(Icons::pixmap(u"exclamationmark.triangle.fill"_s, 14, Theme::warning(this),
                                         devicePixelRatioF()));
}

void PreviewPane::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        updateIcon();
}
