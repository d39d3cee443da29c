// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QTimer>
#include <QWidget>

#include <optional>

class AppModel;
class QLabel;
class QPdfDocument;
class QPdfView;
class QStackedWidget;
class Spinner;

// The PDF view of the preview: pages one below the other, fitted to the width. It reloads only
// when the bytes differ from the ones it shows, so re-showing the same sheet keeps the scroll
// position and zoom; a new sheet keeps the reading position (as a fraction of the document's
// height) where the new document is long enough.
class PDFPreview : public QWidget
{
    Q_OBJECT
public:
    explicit PDFPreview(QWidget *parent = nullptr);
    ~PDFPreview() override;

    void setData(const QByteArray &bytes);
    // The bytes last loaded; none before the first load.
    const std::optional<QByteArray> &lastData() const { return m_lastData; }
    // How many times a document was made from bytes.
    int loadCount() const { return m_loadCount; }
    QPdfView *view() const { return m_view; }
    QPdfDocument *document() const { return m_document; }
    // Veils the sheet while it no longer shows the current state. Scrolling still works.
    void setDimmed(bool dimmed);
    bool isDimmed() const;

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A view set up for the preview, showing no document yet.
    QPdfView *makeView();
    void restorePosition();
    void updateBackground(QPdfView *view);

    QPdfView *m_view = nullptr;
    QWidget *m_veil = nullptr;
    QWidget *m_focusFrame = nullptr;
    QPdfDocument *m_document = nullptr;
    std::optional<QByteArray> m_lastData;
    int m_loadCount = 0;
    double m_pendingFraction = -1; // reading position to restore after a reload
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
