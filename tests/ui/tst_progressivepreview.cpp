// SPDX-License-Identifier: MIT
// A long sheet in the preview: the pages in view are drawn first, then the whole sheet; a
// newer change drops the drawing of an older one; a new sheet keeps the reading position and
// keeps the old pages in sight until its own are drawn.
#include "ModelTestSupport.h"
#include "RenderGate.h"
#include "labels/LabelPDF.h"
#include "labels/LabelSheet.h"
#include "labels/LabelTemplate.h"
#include "model/AppModel.h"
#include "ui/MainWindow.h"
#include "ui/PreviewPane.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPdfView>
#include <QScrollBar>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <memory>

using namespace Qt::StringLiterals;
using ModelTest::person;

namespace {

// `count` people with an address, named "Person 0001"… in order.
LoadedFile people(int count)
{
    QList<ContactRecord> records;
    for (int i = 0; i < count; ++i) {
        records.append(person(i, u"Person"_s, QString::number(i + 1).rightJustified(4, u'0'),
                              QString::number(i + 1) + u" Main St"_s, u"Salem"_s, u"97301"_s));
    }
    return ModelTest::loaded(records);
}

// The text of each page of a PDF, as the preview's PDF library reads it.
QStringList pageTexts(const QByteArray &pdf)
{
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    QStringList texts;
    for (int page = 0; page < document.pageCount(); ++page)
        texts.append(document.getAllText(page).text().simplified());
    return texts;
}

// What the model published, in order: each draft of the pages in view and each whole sheet.
struct Published
{
    bool whole = false;
    QByteArray pdf;
    qint64 firstPage = 0; // the page of the sheet the document starts with
};

} // namespace

class TestProgressivePreview : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pagesInViewComeFirst_data();
    void pagesInViewComeFirst();
    void shortSheetIsDrawnWhole();
    void newerChangeDropsTheDrawingInProgress();
    void readingPositionIsKept_data();
    void readingPositionIsKept();
    void oldPagesStayUntilTheNewAreDrawn();
    void longSheetIsReadAside();
    void windowSaysWhichPagesAreInView();

private:
    void startModel(QThreadPool *renderPool = nullptr);
    // Records what the model publishes from now on.
    void record();
    // A document of `labels` labels on Avery 5160 (30 a sheet), with outlines.
    static QByteArray sheet(int labels, int offset = 0);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppModel> m_model;
    QList<Published> m_published;
};

void TestProgressivePreview::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    startModel();
}

void TestProgressivePreview::cleanup()
{
    m_model.reset();
    m_dir.reset();
    m_published.clear();
}

void TestProgressivePreview::startModel(QThreadPool *renderPool)
{
    m_model.reset();
    m_model = std::make_unique<AppModel>(AppModel::Options{
        .settingsPath = m_dir->filePath(u"settings.ini"_s), .homeRegion = u"US"_s,
        .renderPool = renderPool});
    QTRY_VERIFY(!m_model->isPreviewPending());
}

void TestProgressivePreview::record()
{
    connect(m_model.get(), &AppModel::previewDraftChanged, this, [this] {
        if (m_model->previewDraft() && m_model->isPreviewDraftCurrent())
            m_published.append({false, *m_model->previewDraft(), m_model->previewDraftFirstPage()});
    });
    connect(m_model.get(), &AppModel::previewPDFChanged, this, [this] {
        if (m_model->previewPDF())
            m_published.append({true, *m_model->previewPDF()});
    });
}

QByteArray TestProgressivePreview::sheet(int labels, int offset)
{
    QList<QStringList> lines;
    for (int i = 0; i < labels; ++i)
        lines.append({u"Label %1"_s.arg(i + offset), u"1 Main St"_s});
    return LabelPDF::make(lines, LabelTemplate::named(u"5160"_s), LabelStyle(), std::nullopt, true);
}

void TestProgressivePreview::pagesInViewComeFirst_data()
{
    QTest::addColumn<int>("focusFirst");
    QTest::addColumn<int>("focusLast");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("copies");
    QTest::addColumn<int>("drawnFirst"); // the pages the first document draws
    QTest::addColumn<int>("drawnLast");
    // 300 people on Avery 5160: 10 sheets (11 with a start past the first slot, 20 with two
    // copies). The page after those in view is drawn with them.
    QTest::newRow("the first page") << 0 << 0 << qint64(1) << qint64(1) << 0 << 1;
    QTest::newRow("a page in the middle") << 4 << 4 << qint64(1) << qint64(1) << 4 << 5;
    QTest::newRow("two pages in view") << 4 << 5 << qint64(1) << qint64(1) << 4 << 6;
    QTest::newRow("the last page") << 9 << 9 << qint64(1) << qint64(1) << 9 << 9;
    QTest::newRow("a page past the end: the last") << 40 << 41 << qint64(1) << qint64(1) << 9 << 9;
    QTest::newRow("a used first sheet") << 0 << 0 << qint64(7) << qint64(1) << 0 << 1;
    QTest::newRow("a used first sheet, later pages") << 5 << 5 << qint64(7) << qint64(1) << 5 << 6;
    QTest::newRow("copies") << 13 << 13 << qint64(1) << qint64(2) << 13 << 14;
}

void TestProgressivePreview::pagesInViewComeFirst()
{
    QFETCH(int, focusFirst);
    QFETCH(int, focusLast);
    QFETCH(qint64, start);
    QFETCH(qint64, copies);
    QFETCH(int, drawnFirst);
    QFETCH(int, drawnLast);
    m_model->setTemplateID(u"5160"_s);
    m_model->setStartLabel(start);
    m_model->setCopies(copies);
    m_model->setFile(people(300));
    m_model->setPreviewFocus(focusFirst, focusLast);
    record();
    m_model->refreshPreview();
    QTRY_VERIFY(!m_model->isPreviewPending());
    QVERIFY(!m_model->previewDraft());
    QVERIFY(!m_model->isPreviewDraftCurrent());

    // The pages in view first, then the whole sheet, nothing else.
    QCOMPARE(m_published.size(), 2);
    QVERIFY(!m_published.at(0).whole);
    QVERIFY(m_published.at(1).whole);
    QCOMPARE(m_published.at(1).pdf, *m_model->previewPDF());
    const QStringList draft = pageTexts(m_published.at(0).pdf);
    const QStringList whole = pageTexts(m_published.at(1).pdf);
    // Those pages alone, drawn as in the whole sheet, with the page they start on.
    QCOMPARE(m_published.at(0).firstPage, drawnFirst);
    QCOMPARE(draft.size(), drawnLast - drawnFirst + 1);
    for (int page = 0; page < draft.size(); ++page) {
        QVERIFY2(!draft.at(page).isEmpty(), qPrintable(u"page %1"_s.arg(page)));
        QCOMPARE(draft.at(page), whole.at(drawnFirst + page));
    }
}

void TestProgressivePreview::shortSheetIsDrawnWhole()
{
    // Two sheets fit in the pages drawn first: the whole sheet comes at once.
    m_model->setTemplateID(u"5160"_s);
    m_model->setFile(people(31));
    record();
    m_model->refreshPreview();
    QTRY_VERIFY(!m_model->isPreviewPending());
    QCOMPARE(m_published.size(), 1);
    QVERIFY(m_published.at(0).whole);
    QCOMPARE(ModelTest::pageCount(m_published.at(0).pdf), 2);
}

void TestProgressivePreview::newerChangeDropsTheDrawingInProgress()
{
    RenderGate renders;
    startModel(renders.pool());
    m_model->setTemplateID(u"5160"_s);
    m_model->setFile(people(300));
    m_model->refreshPreview();
    QTRY_VERIFY(!m_model->isPreviewPending());
    record();

    // Three changes while the render thread is held: the first is running when the others
    // come, the second is overtaken while it waits. Only the last one's sheet is published.
    renders.hold();
    m_model->setTemplateID(u"8662"_s); // 14 a sheet: 22 pages
    m_model->setTemplateID(u"5161"_s); // 20 a sheet: 15 pages
    m_model->setTemplateID(u"5163"_s); // 10 a sheet: 30 pages
    QVERIFY(m_model->isPreviewPending());
    QVERIFY(!m_model->isPreviewDraftCurrent());
    renders.release();
    QTRY_VERIFY(!m_model->isPreviewPending());
    QCOMPARE(m_published.size(), 2);
    QVERIFY(!m_published.at(0).whole);
    QVERIFY(m_published.at(1).whole);
    const QByteArray wanted = LabelPDF::make(m_model->labelContents(), m_model->labelTemplate(),
                                             m_model->style(), std::nullopt, true);
    QCOMPARE(pageTexts(m_published.at(1).pdf), pageTexts(wanted));
    QCOMPARE(pageTexts(m_published.at(0).pdf).size(), 2); // the first page and the next

    // A change while the pages in view are shown and the rest is drawn: the drawing stops
    // and the newer sheet comes; the older whole sheet is never published.
    m_published.clear();
    renders.hold();
    m_model->setTemplateID(u"5160"_s);
    m_model->setStartLabel(2);
    renders.release();
    QTRY_VERIFY(!m_model->isPreviewPending());
    QCOMPARE(m_published.size(), 2);
    QCOMPARE(ModelTest::pageCount(m_published.at(1).pdf), 11);
    QCOMPARE(ModelTest::pageCount(m_published.at(0).pdf), 2);
}

void TestProgressivePreview::readingPositionIsKept_data()
{
    QTest::addColumn<int>("oldLabels");
    QTest::addColumn<int>("page");
    QTest::addColumn<double>("within");
    QTest::addColumn<int>("newLabels");
    QTest::addColumn<int>("newFirstPage"); // the page of the sheet the new document starts with
    QTest::addColumn<int>("expectedPage");
    // Avery 5160: 30 labels a sheet.
    QTest::newRow("the same pages") << 300 << 4 << 0.25 << 300 << 0 << 4;
    QTest::newRow("the top") << 300 << 0 << 0.0 << 300 << 0 << 0;
    QTest::newRow("a longer sheet") << 300 << 6 << 0.5 << 600 << 0 << 6;
    QTest::newRow("a shorter sheet: its last page") << 600 << 15 << 0.1 << 300 << 0 << 9;
    QTest::newRow("the pages in view drawn first") << 600 << 15 << 0.3 << 90 << 15 << 15;
    QTest::newRow("pages drawn first, further down") << 600 << 16 << 0.6 << 90 << 15 << 16;
}

void TestProgressivePreview::readingPositionIsKept()
{
    QFETCH(int, oldLabels);
    QFETCH(int, page);
    QFETCH(double, within);
    QFETCH(int, newLabels);
    QFETCH(int, newFirstPage);
    QFETCH(int, expectedPage);
    PDFPreview preview;
    preview.resize(500, 600);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    preview.setData(sheet(oldLabels));
    QTRY_VERIFY(preview.view()->isVisible() && preview.position().has_value());
    preview.setPosition({page, within});
    QTRY_COMPARE(preview.position()->page, page);

    preview.setData(sheet(newLabels, 1), newFirstPage);
    QTRY_COMPARE(preview.document()->pageCount(), (newLabels + 29) / 30);
    QCOMPARE(preview.firstPage(), newFirstPage);
    QTRY_VERIFY(preview.position().has_value() && !preview.isCovered());
    const PDFPreview::Position now = *preview.position();
    QCOMPARE(now.page, expectedPage);
    if (expectedPage == page) // one pixel of rounding
        QVERIFY2(std::abs(now.within - within) < 0.01, qPrintable(QString::number(now.within)));
}

void TestProgressivePreview::oldPagesStayUntilTheNewAreDrawn()
{
    PDFPreview preview;
    preview.resize(500, 600);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    preview.setData(sheet(300));
    QTRY_VERIFY(preview.view()->isVisible() && preview.position().has_value()
                && !preview.isCovered());
    QTest::qWait(100); // the pages in view drawn
    const QImage before = preview.grab().toImage();

    // At once the picture is the old sheet's, the new sheet waits underneath.
    preview.setData(sheet(300, 1));
    QVERIFY(preview.isCovered());
    QCOMPARE(preview.grab().toImage(), before);
    // Then the new pages show, drawn.
    QTRY_VERIFY(!preview.isCovered());
    QTRY_VERIFY(preview.grab().toImage() != before);
}

void TestProgressivePreview::longSheetIsReadAside()
{
    PDFPreview preview;
    preview.resize(500, 600);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    preview.setData(sheet(300));
    QPdfDocument *shown = preview.document();
    QCOMPARE(shown->pageCount(), 10);

    // A long sheet is read on a worker thread while the old one stays; of two that come one
    // after the other only the second is shown.
    QSignalSpy documents(&preview, &PDFPreview::documentShown);
    const QByteArray longer = sheet(6000);
    const QByteArray longest = sheet(9000);
    QVERIFY(longer.size() > 256 * 1024);
    preview.setData(longer);
    preview.setData(longest);
    QVERIFY(preview.isReading());
    QCOMPARE(preview.document(), shown);
    QCOMPARE(preview.lastData(), longest);
    QTRY_VERIFY(!preview.isReading());
    QCOMPARE(documents.size(), 1);
    QCOMPARE(preview.document()->pageCount(), 300);
    QCOMPARE(preview.document()->thread(), preview.thread());
    QCOMPARE(preview.document()->parent(), &preview);

    // A sheet still being read when the view goes is dropped with it.
    auto gone = std::make_unique<PDFPreview>();
    gone->setData(longer);
    QVERIFY(gone->isReading());
    gone.reset();
}

void TestProgressivePreview::windowSaysWhichPagesAreInView()
{
    MainWindow window(*m_model, [] { return 1'750'000'000.0; });
    window.resize(1200, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    m_model->setTemplateID(u"5160"_s);
    m_model->setFile(people(300));
    m_model->refreshPreview();
    QTRY_VERIFY(!m_model->isPreviewPending());
    PDFPreview *preview = window.findChild<PDFPreview *>();
    QVERIFY(preview);
    QTRY_VERIFY(preview->position().has_value());
    QCOMPARE(m_model->previewFocusFirst(), 0);

    preview->setPosition({6, 0.1});
    QTRY_COMPARE(m_model->previewFocusFirst(), 6);
    QVERIFY(m_model->previewFocusLast() >= 6);
    QCOMPARE(preview->pagesInView()->first, 6);

    // The next change draws those pages first, and the view stays on them.
    record();
    m_model->setTemplateID(u"5161"_s); // 20 a sheet: 15 pages
    QTRY_VERIFY(!m_model->isPreviewPending());
    QVERIFY(!m_published.isEmpty() && !m_published.at(0).whole);
    QCOMPARE(m_published.at(0).firstPage, 6);
    QCOMPARE(pageTexts(m_published.at(0).pdf).at(0), pageTexts(*m_model->previewPDF()).at(6));
    QTRY_VERIFY(!preview->isCovered());
    QCOMPARE(preview->position()->page, 6);
}

QTEST_MAIN(TestProgressivePreview)
#include "tst_progressivepreview.moc"
