// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <utility>

class AppModel;
class QLabel;
class QPdfDocument;
template<typename T>
class QFutureWatcher;
class QPdfView;
class QStackedWidget;
class Spinner;

// The PDF view of the preview: pages one below the other, fitted to the width. It reloads only
// when the bytes differ from the ones it shows, so re-showing the same sheet keeps the scroll
// position and zoom. A new sheet keeps the reading position: the page at the top of the view
// and how far into it the view is scrolled (the last page when the new sheet is shorter).
// The old pages stay on screen until the new sheet's pages in view are drawn, so a new sheet
// never flashes blank pages.
class PDFPreview : public QWidget
{
    Q_OBJECT
public:
    explicit PDFPreview(QWidget *parent = nullptr);
    ~PDFPreview() override;

    // Where the view is: the page of the sheet at its top (from 0) and how far down that page
    // its top is, as a fraction of the distance from one page's top to the next.
    struct Position
    {
        int page = 0;
        double within = 0;
    };

    // Shows the PDF in `bytes`, whose first page is page `firstPage` of the sheet (a few
    // pages drawn ahead of the whole sheet). A long one is read on a worker thread first (the
    // old sheet stays meanwhile; documentShown says when it is in); a short one at once.
    void setData(const QByteArray &bytes, int firstPage = 0);
    // The page of the sheet the document shown starts with.
    int firstPage() const { return m_firstPage; }
    // The reading position, and the first and last page in view; none before the pages are
    // laid out.
    std::optional<Position> position() const;
    std::optional<std::pair<int, int>> pagesInView() const;
    // Scrolls to a reading position (kept for the next layout when there is none yet).
    void setPosition(const Position &position);
    // True while the previous sheet's picture still covers a new sheet whose pages in view
    // are being drawn.
    bool isCovered() const;
    // The bytes last loaded; none before the first load.
    const std::optional<QByteArray> &lastData() const { return m_lastData; }
    // How many times a document was made from bytes.
    int loadCount() const { return m_loadCount; }
    // True while the last bytes are being read and the previous document still shows.
    bool isReading() const { return !m_reading.isEmpty(); }
    QPdfView *view() const { return m_view; }
    QPdfDocument *document() const { return m_document; }
    // Veils the sheet while it no longer shows the current state. Scrolling still works.
    void setDimmed(bool dimmed);
    bool isDimmed() const;

signals:
    // The pages in view changed (scrolled, resized, a new sheet).
    void pagesInViewChanged(int first, int last);
    // The document of the last bytes given is in the view.
    void documentShown();

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A view set up for the preview, showing no document yet.
    QPdfView *makeView();
    void showDocument(QPdfDocument *document, int firstPage);
    void restorePosition();
    void updateBackground(QPdfView *view);
    void reportPagesInView();
    void pageDrawn(int page, QSize imageSize);
    void uncover();

    QPdfView *m_view = nullptr;
    QWidget *m_veil = nullptr;
    QWidget *m_focusFrame = nullptr;
    class Cover;
    Cover *m_cover = nullptr;     // the previous sheet's picture, while the new one is drawn
    QSet<int> m_drawnPages;       // the new sheet's pages drawn at their present size
    QTimer m_coverTimeout;
    QPdfDocument *m_document = nullptr;
    std::optional<QByteArray> m_lastData;
    int m_loadCount = 0;
    quint64 m_loadGeneration = 0;
    int m_lastFirstPage = 0; // of the last bytes
    int m_firstPage = 0;     // of the document shown
    QList<QFutureWatcher<QPdfDocument *> *> m_reading; // documents read on worker threads
    std::optional<Position> m_pendingPosition; // to restore once the new sheet is laid out
    bool m_positionApplied = false; // at least once, to the new sheet's layout
    bool m_restoring = false;
    std::pair<int, int> m_reportedPages{-1, -1};
};

// The middle column: the live preview of the sheet, or a placeholder, and the summary bar.
// The summary always describes the current state. While the sheet shown is out of date (a
// large list takes seconds to draw) and a little longer than a quick render takes, a busy
// indicator turns in the summary bar and the old sheet is veiled; a quick render shows
// neither, so nothing flickers.
class PreviewPane : public QWidget
{
    Q_OBJECT
public:
    explicit PreviewPane(AppModel &model, QWidget *parent = nullptr);

    // How long a render may take before the pane shows that the sheet is out of date.
    static constexpr int pendingCueDelayMs = 300;

    PDFPreview *pdfPreview() const { return m_pdf; }
    QLabel *placeholderText() const { return m_placeholderText; }
    QWidget *summaryBar() const { return m_summaryBar; }
    QLabel *summaryLabel() const { return m_summary; }
    // The busy indicator of the summary bar.
    QWidget *pendingIndicator() const;
    // "Some characters can’t be printed with the installed fonts", shown when they can't.
    QWidget *glyphWarning() const { return m_glyphWarning; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    void followPending();
    void showPendingCue(bool shown);
    void updateIcon();

    AppModel &m_model;
    QStackedWidget *m_stack = nullptr;
    PDFPreview *m_pdf = nullptr;
    QWidget *m_placeholder = nullptr;
    QLabel *m_placeholderIcon = nullptr;
    QLabel *m_placeholderText = nullptr;
    QWidget *m_summaryDivider = nullptr;
    QWidget *m_summaryBar = nullptr;
    QLabel *m_summary = nullptr;
    Spinner *m_pending = nullptr;
    QWidget *m_glyphWarning = nullptr;
    QLabel *m_glyphIcon = nullptr;
    QTimer m_pendingCue;
};
