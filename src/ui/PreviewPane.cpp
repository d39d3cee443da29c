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

} // namespace

// ---- PDFPreview --------------------------------------------------------------------------------

PDFPreview::PDFPreview(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new QPdfView(this);
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_view->setPageSpacing(18);
    m_view->setDocumentMargins(QMargins(22, 22, 22, 22));
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setAccessibleName(tr("Label sheet preview"));
    m_view->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(m_view);
    updateBackground();

    // After a reload the scroll range is known only once the view has laid the new pages out.
    connect(m_view->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { restorePosition(); });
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

    QPdfDocument *old = m_document;
    m_document = document;
    m_view->setDocument(document);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    if (old)
        old->deleteLater();
    restorePosition();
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
        updateBackground();
}

void PDFPreview::updateBackground()
{
    QPalette p = m_view->palette();
    const QColor under = underPageColour(this);
    p.setColor(QPalette::Dark, under);
    p.setColor(QPalette::Window, under);
    p.setColor(QPalette::Base, under);
    m_view->setPalette(p);
    m_view->viewport()->setAutoFillBackground(false);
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
    auto *bar = new QHBoxLayout(m_summaryBar);
    bar->setContentsMargins(16, 8, 16, 8);
    m_summary = new QLabel(m_summaryBar);
    Theme::makeSecondary(m_summary);
    auto *scale = new QLabel(tr("Print at 100% scale"), m_summaryBar);
    Theme::makeSecondary(scale);
    bar->addWidget(m_summary);
    bar->addStretch(1);
    bar->addWidget(scale);
    column->addWidget(m_summaryBar);

    updateIcon();
    connect(&m_model, &AppModel::previewPDFChanged, this, &PreviewPane::refresh);
    connect(&m_model, &AppModel::fileChanged, this, &PreviewPane::refresh);
    connect(&m_model, &AppModel::templateIDChanged, this, &PreviewPane::refresh);
    // The placeholder says why there are no labels; a shown sheet waits for its new render.
    connect(&m_model, &AppModel::choiceChanged, this, [this] {
        if (!m_model.previewPDF())
            refresh();
    });
    refresh();
}

void PreviewPane::refresh()
{
    const auto &pdf = m_model.previewPDF();
    if (pdf) {
        m_pdf->setData(*pdf);
        m_stack->setCurrentWidget(m_pdf);
        m_summary->setText(m_model.previewPDFSummary());
    } else {
        const bool noneChosen = !m_model.repeatOne() && m_model.addressedCount() > 0
                                && m_model.chosenCount() == 0;
        m_placeholderText->setText(!m_model.file() ? tr("Your labels will appear here")
                                   : noneChosen    ? tr("No contacts are selected")
                                                   : tr("None of these contacts have a mailing address"));
        m_stack->setCurrentWidget(m_placeholder);
    }
    m_summaryDivider->setVisible(pdf.has_value());
    m_summaryBar->setVisible(pdf.has_value());
}

void PreviewPane::updateIcon()
{
    QPalette p = m_placeholder->palette();
    p.setColor(QPalette::Window, underPageColour(this));
    m_placeholder->setPalette(p);
    m_placeholderIcon->setPixmap(Icons::pixmap(u"rectangle.grid.3x2"_s, 44, Theme::secondary(this),
                                               devicePixelRatioF()));
}

void PreviewPane::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        updateIcon();
}
