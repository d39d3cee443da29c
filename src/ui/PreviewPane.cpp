// SPDX-License-Identifier: MIT
#include "ui/PreviewPane.h"

#include "model/AppModel.h"
#include "ui/Controls.h"
#include "ui/Icons.h"
#include "ui/Theme.h"

#include <QBuffer>
#include <QFutureWatcher>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageRenderer>
#include <QPdfView>
#include <QPixmap>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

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

// The page layout of the view (set up in makeView()): pages one below the other, all of one
// size, with these margins around them and this space between them.
constexpr int pageMargin = 22;
constexpr int pageSpacing = 18;

// Where the pages of `view` lie: the distance from one page's top to the next, in pixels, and
// the number of pages. The pages of a sheet are all one size, and the view lays them out as
// margin, then each page followed by the spacing, then margin, so the scroll range gives the
// distance exactly. None while nothing is laid out or everything fits.
struct PageLayout
{
    double stride = 0;
    int pages = 0;
};

std::optional<PageLayout> pageLayout(const QPdfView *view)
{
    const QPdfDocument *document = view->document();
    const QScrollBar *bar = view->verticalScrollBar();
    if (!document || document->pageCount() <= 0 || bar->maximum() <= 0)
        return std::nullopt;
    const int pages = document->pageCount();
    // The scroll range is the pages' height less the viewport's.
    const double content = bar->maximum() + view->viewport()->height() - 2 * pageMargin;
    if (content <= 0)
        return std::nullopt;
    return PageLayout{content / pages, pages};
}

} // namespace

// The picture of the previous sheet as it was on screen, laid over a new sheet until the new
// sheet's pages in view are drawn. It passes clicks and the wheel to the view below.
class PDFPreview::Cover : public QWidget
{
public:
    explicit Cover(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }
    void setPicture(const QPixmap &picture) { m_picture = picture; }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).drawPixmap(0, 0, m_picture); }

private:
    QPixmap m_picture;
};

// ---- PDFPreview --------------------------------------------------------------------------------

PDFPreview::PDFPreview(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = makeView();
    layout->addWidget(m_view);
    m_cover = new Cover(this);
    m_veil = new Veil(this);
    m_focusFrame = new FocusFrame(this);
    // A sheet whose pages take longer to draw shows itself as it comes.
    m_coverTimeout.setSingleShot(true);
    m_coverTimeout.setInterval(400);
    connect(&m_coverTimeout, &QTimer::timeout, this, [this] { uncover(); });
}

QPdfView *PDFPreview::makeView()
{
    auto *view = new QPdfView(this);
    view->setPageMode(QPdfView::PageMode::MultiPage);
    view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    view->setPageSpacing(pageSpacing);
    view->setDocumentMargins(QMargins(pageMargin, pageMargin, pageMargin, pageMargin));
    view->setFrameShape(QFrame::NoFrame);
    view->setAccessibleName(tr("Label sheet preview"));
    view->setFocusPolicy(Qt::StrongFocus);
    view->installEventFilter(this);
    updateBackground(view);
    // After a reload the scroll range is known only once the view has laid the new pages out.
    connect(view->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this, view] {
        if (view != m_view)
            return;
        restorePosition();
        reportPagesInView();
    });
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, view] {
        if (view != m_view)
            return;
        if (!m_restoring) {
            // The user scrolls: this is the reading position now, and the old picture no
            // longer matches.
            m_pendingPosition.reset();
            uncover();
        }
        reportPagesInView();
    });
    // The view draws its pages on threads of its own; the new sheet shows once those in view
    // are there.
    if (auto *renderer = view->findChild<QPdfPageRenderer *>()) {
        connect(renderer, &QPdfPageRenderer::pageRendered, this,
                [this, view](int page, QSize imageSize) {
                    if (view == m_view)
                        pageDrawn(page, imageSize);
                });
    }
    return view;
}

PDFPreview::~PDFPreview()
{
    m_view->setDocument(nullptr);
    // Documents still being read are not wanted any more.
    for (QFutureWatcher<QPdfDocument *> *watcher : std::as_const(m_reading)) {
        watcher->disconnect(this);
        watcher->waitForFinished();
        delete watcher->result();
    }
}

namespace {

// A document made from `bytes`, read whole: every page's size asked for once, which makes the
// PDF library load each page. For a sheet of thousands of pages that takes a good part of a
// second, so long documents are made on a worker thread, and then moved to `home`.
QPdfDocument *readDocument(const QByteArray &bytes, QThread *home)
{
    // The document reads from the buffer for as long as it lives, so it owns it.
    auto *document = new QPdfDocument;
    auto *buffer = new QBuffer(document);
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    document->load(buffer);
    for (int page = 0; page < document->pageCount(); ++page)
        document->pagePointSize(page);
    if (home != QThread::currentThread())
        document->moveToThread(home);
    return document;
}

// Documents up to this size are read at once: a few dozen pages, a few milliseconds.
constexpr qsizetype readAtOnceBytes = 256 * 1024;

} // namespace

void PDFPreview::setData(const QByteArray &bytes, int firstPage)
{
    if (m_lastData && firstPage == m_lastFirstPage && *m_lastData == bytes)
        return;
    m_lastData = bytes;
    m_lastFirstPage = firstPage;
    ++m_loadCount;
    const quint64 load = ++m_loadGeneration;
    if (bytes.size() <= readAtOnceBytes) {
        showDocument(readDocument(bytes, thread()), firstPage);
        return;
    }
    // The old sheet stays meanwhile. A document overtaken by a newer one is dropped.
    auto *watcher = new QFutureWatcher<QPdfDocument *>(this);
    m_reading.append(watcher);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, load, firstPage] {
        m_reading.removeOne(watcher);
        watcher->deleteLater();
        QPdfDocument *document = watcher->result();
        if (load == m_loadGeneration)
            showDocument(document, firstPage);
        else
            delete document;
    });
    watcher->setFuture(QtConcurrent::run([bytes, home = thread()] { return readDocument(bytes, home); }));
}

void PDFPreview::showDocument(QPdfDocument *document, int firstPage)
{
    document->setParent(this);
    // The reading position: the one still being restored from the sheet before, else where
    // the view is.
    if (!m_pendingPosition)
        m_pendingPosition = position().value_or(Position{});
    m_positionApplied = false;
    m_drawnPages.clear();

    // The old pages stay in sight, as a picture, until the new ones in view are drawn.
    if (m_document && m_view->isVisible() && !m_view->size().isEmpty()) {
        if (!m_cover->isVisible()) {
            m_cover->setPicture(m_view->grab());
            m_cover->setGeometry(m_view->geometry());
            m_cover->show();
        }
        m_coverTimeout.start();
    }

    // Each sheet gets a view of its own. A view files the page images its worker threads draw
    // by page number and size alone, so a page of the previous sheet still being drawn when
    // this one arrived would be taken for this sheet's page, and stay on screen.
    QPdfView *oldView = m_view;
    const bool hadFocus = oldView->hasFocus();
    m_view = makeView();
    m_view->setGeometry(oldView->geometry()); // where the layout puts it
    m_view->setDocument(document);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    delete layout()->replaceWidget(oldView, m_view); // the old view's layout item is ours
    QWidget::setTabOrder(oldView, m_view); // the new view takes the old one's place for Tab
    m_cover->raise();
    m_veil->raise();
    m_focusFrame->raise();
    if (hadFocus)
        m_view->setFocus(Qt::OtherFocusReason);
    oldView->setDocument(nullptr);
    oldView->hide();
    oldView->deleteLater();

    QPdfDocument *old = m_document;
    m_document = document;
    m_firstPage = firstPage;
    if (old)
        old->deleteLater();
    restorePosition();
    reportPagesInView();
    emit documentShown();
}

std::optional<PDFPreview::Position> PDFPreview::position() const
{
    const std::optional<PageLayout> layout = pageLayout(m_view);
    if (!layout)
        return std::nullopt;
    const double y = m_view->verticalScrollBar()->value() - pageMargin;
    const int page = std::clamp(int(std::floor(y / layout->stride)), 0, layout->pages - 1);
    return Position{m_firstPage + page, (y - page * layout->stride) / layout->stride};
}

std::optional<std::pair<int, int>> PDFPreview::pagesInView() const
{
    if (!m_view->document() || m_view->document()->pageCount() <= 0)
        return std::nullopt;
    const int pages = m_view->document()->pageCount();
    const std::optional<PageLayout> layout = pageLayout(m_view);
    if (!layout)
        return std::pair(m_firstPage, m_firstPage + pages - 1); // everything fits
    const double top = m_view->verticalScrollBar()->value() - pageMargin;
    const double bottom = top + m_view->viewport()->height() - 1;
    return std::pair(m_firstPage + std::clamp(int(std::floor(top / layout->stride)), 0, pages - 1),
                     m_firstPage + std::clamp(int(std::floor(bottom / layout->stride)), 0, pages - 1));
}

void PDFPreview::setPosition(const Position &position)
{
    m_pendingPosition = position;
    restorePosition();
}

bool PDFPreview::isCovered() const
{
    return m_cover->isVisibleTo(this);
}

void PDFPreview::reportPagesInView()
{
    const std::optional<std::pair<int, int>> pages = pagesInView();
    if (!pages || *pages == m_reportedPages)
        return;
    m_reportedPages = *pages;
    emit pagesInViewChanged(pages->first, pages->second);
}

void PDFPreview::pageDrawn(int page, QSize imageSize)
{
    // Drawn for the width the pages have now (a first layout may have had another).
    const double width = (m_view->viewport()->width() - 2 * pageMargin) * devicePixelRatioF();
    if (std::abs(imageSize.width() - width) > 2)
        return;
    m_drawnPages.insert(m_firstPage + page);
    const std::optional<std::pair<int, int>> pages = pagesInView();
    if (!m_positionApplied || !pages || !isCovered())
        return;
    for (int shown = pages->first; shown <= pages->second; ++shown) {
        if (!m_drawnPages.contains(shown))
            return;
    }
    uncover();
}

void PDFPreview::uncover()
{
    m_coverTimeout.stop();
    if (m_positionApplied)
        m_pendingPosition.reset();
    if (m_cover->isVisible()) {
        m_cover->hide();
        m_cover->setPicture(QPixmap());
    }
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
    if (m_cover->isVisible()) {
        m_cover->hide(); // the picture no longer fits
        m_cover->setPicture(QPixmap());
    }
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
    // Restored only once the view has its size (it fills this widget): the distance between
    // pages follows the width.
    if (!m_pendingPosition || !m_view->isVisible()
        || m_view->testAttribute(Qt::WA_PendingResizeEvent) || m_view->geometry() != rect())
        return;
    // Applied again at each new layout (a scroll bar appearing narrows the pages) until the
    // user scrolls or the pages in view are drawn.
    if (const std::optional<PageLayout> layout = pageLayout(m_view)) {
        const int page = std::clamp(m_pendingPosition->page - m_firstPage, 0, layout->pages - 1);
        m_restoring = true;
        m_view->verticalScrollBar()->setValue(
            qRound(pageMargin + (page + m_pendingPosition->within) * layout->stride));
        m_restoring = false;
    }
    m_positionApplied = true;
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
    // The pages in view of a long sheet come first; once they are current the sheet is not
    // veiled, while the rest is still drawn.
    connect(&m_model, &AppModel::previewDraftChanged, this, [this] {
        refresh();
        if (m_pending->isVisibleTo(this))
            showPendingCue(true);
    });
    connect(m_pdf, &PDFPreview::pagesInViewChanged, this,
            [this](int first, int last) { m_model.setPreviewFocus(first, last); });
    refresh();
    followPending();
}

QWidget *PreviewPane::pendingIndicator() const
{
    return m_pending;
}

void PreviewPane::refresh()
{
    // The pages in view drawn first are newer than the whole sheet, while there are any.
    const bool draft = m_model.previewDraft().has_value();
    const auto &pdf = draft ? m_model.previewDraft() : m_model.previewPDF();
    // Labels to come: the summary already counts them while the first sheet is drawn.
    const bool labels = m_model.file() && m_model.labelCount() > 0;
    if (pdf) {
        m_pdf->setData(*pdf, draft ? int(m_model.previewDraftFirstPage()) : 0);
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
    m_glyphWarning->setVisible(m_model.previewPDF() && m_model.previewHasUndrawableCharacters());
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
    m_pdf->setDimmed(shown && !m_model.isPreviewDraftCurrent());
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
