// SPDX-License-Identifier: MIT
#include "model/AppModel.h"

#include "designs/SheetLibrary.h"
#include "labels/Fonts.h"
#include "labels/LabelLayout.h"
#include "labels/LabelPDF.h"
#include "labels/LabelSheet.h"
#include "labels/SheetPainter.h"
#include "model/Settings.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

bool anyAddressed(const std::optional<LoadedFile> &file)
{
    return file
        && std::any_of(file->records.cbegin(), file->records.cend(),
                       [](const ContactRecord &record) { return record.hasAddress(); });
}

} // namespace

// Everything a preview render needs, copied from the model when the render is requested so
// the worker never reads the model. The record list is shared, not copied.
struct AppModel::PreviewRender
{
    quint64 generation = 0;
    QList<ContactRecord> records;
    ContactChoice::Mask chosen;
    LabelStyle style;
    LabelTemplate labelTemplate;
    bool repeatOne = false;
    std::optional<qint64> repeatContactID;
    std::optional<LabelImage> image;
    LabelSheet::Placement placement;
    // For the pages in view, drawn first: which records give a label, how many labels
    // there are, and the pages.
    QList<bool> labelled;
    qsizetype labelCount = 0;
    qint64 focusFirst = 0;
    qint64 focusLast = 0;
};

// What a render reports: first, for a long sheet, the pages in view (`whole` false), then
// the whole sheet.
struct AppModel::Rendered
{
    std::optional<QByteArray> pdf;
    bool undrawable = false;
    bool whole = true;
    qint64 firstPage = 0; // the page of the sheet the document starts with
};

AppModel::AppModel(QObject *parent) : AppModel(Options{}, parent) {}

AppModel::AppModel(const Options &options, QObject *parent)
    : QObject(parent),
      m_settings(std::make_unique<Settings>(options.settingsPath)),
      m_homeRegion(options.homeRegion),
      m_loadContacts(options.loadContacts ? options.loadContacts : ContactLoader::load),
      m_renderPool(options.renderPool ? options.renderPool : QThreadPool::globalInstance())
{
    // The order matters: the repeat choice follows the template, and the first preview needs
    // the style and its picture.
    m_catalogue.setCustom(SheetLibrary::sheets());
    m_templateID = settings().templateID().value_or(LabelTemplate::all().constFirst().id);
    m_includeWithoutAddress = settings().includeWithoutAddress();
    m_style = settings().labelStyle();
    m_labelImage = LabelImage::fromPNG(m_style.imagePNG);
    m_repeatOne = labelTemplate().suggestsRepeating();
    refreshPreview();
    restoreDesigns();
}

AppModel::~AppModel() = default;

AppModel &AppModel::shared()
{
    // Owned by the application object, so it goes before the application does and never
    // outlives the fonts and threads it renders with.
    static QPointer<AppModel> instance;
    if (!instance)
        instance = new AppModel(QCoreApplication::instance());
    return *instance;
}

void AppModel::setDialogService(DialogService *dialogs)
{
    m_dialogs = dialogs;
}

// ---- Label design --------------------------------------------------------------------------

void AppModel::setTemplateID(const QString &idOrNumber)
{
    const std::optional<LabelTemplate> known = m_catalogue.find(idOrNumber);
    const QString id = known ? known->id : idOrNumber;
    if (id == m_templateID)
        return;
    m_templateID = id;
    settings().setTemplateID(id);
    emit templateIDChanged();
    // Return-address templates suggest repeating; every template change follows the
    // suggestion, overriding a choice made by hand for the previous template.
    const bool suggested = labelTemplate().suggestsRepeating();
    if (suggested != m_repeatOne) {
        m_repeatOne = suggested;
        emit repeatOneChanged();
    }
    // The start stays on the new sheet.
    const qint64 start = std::clamp<qint64>(m_placement.start, 1,
                                            std::max<qint64>(labelTemplate().perSheet(), 1));
    if (start != m_placement.start) {
        m_placement.start = start;
        emit placementChanged();
    }
    refreshPreview();
}

void AppModel::setStartLabel(qint64 start)
{
    start = std::clamp<qint64>(start, 1, std::max<qint64>(labelTemplate().perSheet(), 1));
    if (start == m_placement.start)
        return;
    m_placement.start = start;
    emit placementChanged();
    refreshPreview();
}

void AppModel::setCopies(qint64 copies)
{
    copies = std::clamp<qint64>(copies, 1, LabelSheet::Placement::maxCopies);
    if (copies == m_placement.copies)
        return;
    m_placement.copies = copies;
    emit placementChanged();
    refreshPreview();
}

void AppModel::setRepeatOne(bool repeatOne)
{
    if (repeatOne == m_repeatOne)
        return;
    m_repeatOne = repeatOne;
    emit repeatOneChanged();
    refreshPreview();
}

void AppModel::setRepeatContactID(std::optional<qint64> id)
{
    if (id == m_repeatContactID)
        return;
    m_repeatContactID = id;
    emit repeatContactIDChanged();
    refreshPreview();
}

void AppModel::setStyle(const LabelStyle &style)
{
    if (style == m_style)
        return;
    settings().setLabelStyle(style);
    const bool pictureChanged = style.imagePNG != m_style.imagePNG;
    m_style = style;
    if (pictureChanged)
        m_labelImage = LabelImage::fromPNG(m_style.imagePNG);
    emit styleChanged();
    refreshPreview();
}

void AppModel::setIncludeWithoutAddress(bool include)
{
    if (include == m_includeWithoutAddress)
        return;
    m_includeWithoutAddress = include;
    settings().setIncludeWithoutAddress(include);
    emit includeWithoutAddressChanged();
}

// ---- Plain state ---------------------------------------------------------------------------

void AppModel::setFile(const std::optional<LoadedFile> &file)
{
    applyFile(file, file ? ContactFacts::of(file->records) : ContactFacts{});
}

void AppModel::applyFile(std::optional<LoadedFile> file, ContactFacts facts)
{
    // LoadedFile has no equality of its own; a new file is always a change.
    std::optional<LoadedFile> old = std::exchange(m_file, std::move(file));
    m_duplicateOf = std::move(facts.duplicateOf);
    m_fingerprints = std::move(facts.fingerprints);
    m_labelledLayout.reset();
    restoreChoice();
    updateSummary(); // the count is known at once; the preview follows when asked for
    emit fileChanged();
    emit choiceChanged();
    // Freeing tens of thousands of records takes tens of milliseconds; a worker does it so
    // the window does not stutter when a large list is replaced. (A preview render that still
    // holds the records frees them itself when it ends.)
    if (old && old->records.size() >= 1000)
        QThreadPool::globalInstance()->start([old = std::move(old)]() mutable { old.reset(); });
}

void AppModel::setLoading(bool loading)
{
    if (loading == m_isLoading)
        return;
    m_isLoading = loading;
    emit loadingChanged();
}

void AppModel::setErrorMessage(const std::optional<QString> &message)
{
    if (message == m_errorMessage)
        return;
    m_errorMessage = message;
    emit errorMessageChanged();
}

void AppModel::setSaved(const std::optional<QString> &path)
{
    if (path == m_saved)
        return;
    m_saved = path;
    emit savedChanged();
}

QList<ContactRecord> AppModel::addressedRecords() const
{
    QList<ContactRecord> result;
    if (!m_file)
        return result;
    for (const ContactRecord &record : m_file->records) {
        if (record.hasAddress())
            result.append(record);
    }
    return result;
}

// ---- Labels and preview --------------------------------------------------------------------

QList<QStringList> AppModel::labelContents() const
{
    if (!m_file)
        return {};
    return LabelSheet::labelContents(m_file->records, m_chosen, labelTemplate(), m_style,
                                     m_repeatOne, m_repeatContactID, m_placement);
}

const QList<bool> &AppModel::labelledRecords()
{
    if (m_labelledLayout != m_style.layout) {
        m_labelled = m_file ? LabelSheet::labelled(m_file->records, m_style) : QList<bool>();
        m_labelledLayout = m_style.layout;
    }
    return m_labelled;
}

void AppModel::updateSummary()
{
    // Only a new list or a new layout goes through every record's columns; a change of the
    // choice, the sheet or the placement counts the flags kept from then.
    const LabelTemplate sheet = labelTemplate();
    const qsizetype count =
        m_file ? LabelSheet::labelCount(m_file->records, labelledRecords(), m_chosen, sheet,
                                        m_repeatOne, m_repeatContactID, m_placement)
               : 0;
    const QString summary =
        LabelSheet::previewSummary(count, sheet.perSheet(), m_placement.firstSlot(sheet));
    if (count == m_labelCount && summary == m_previewSummary)
        return;
    m_labelCount = count;
    m_previewSummary = summary;
    emit previewSummaryChanged();
}

void AppModel::refreshPreview()
{
    const quint64 generation = ++m_previewGeneration;
    m_waitingRender.reset();
    updateSummary();
    // A render still running draws an outdated state: it stops at its next page.
    if (m_runningRender)
        m_runningRender->cancel();
    if (!anyAddressed(m_file)) {
        // Nothing can become a label: no render needed, and any render still running is
        // now outdated and will be dropped.
        m_undrawable = false;
        if (m_previewDraft || m_previewDraftCurrent) {
            m_previewDraft.reset();
            m_previewDraftCurrent = false;
            emit previewDraftChanged();
        }
        setPreviewPDF(std::nullopt);
        setPreviewPending(false);
        return;
    }
    if (m_previewDraftCurrent) {
        m_previewDraftCurrent = false; // it still shows the latest pages drawn
        emit previewDraftChanged();
    }

    PreviewRender render{generation,      m_file->records, m_chosen,          m_style,
                         labelTemplate(), m_repeatOne,     m_repeatContactID, m_labelImage,
                         m_placement,     m_labelled,      m_labelCount,      m_focusFirst,
                         m_focusLast};
    setPreviewPending(true);
    if (m_renderRunning)
        m_waitingRender = std::make_unique<PreviewRender>(std::move(render));
    else
        startRender(std::move(render));
}

void AppModel::setPreviewFocus(qint64 firstPage, qint64 lastPage)
{
    m_focusFirst = std::max<qint64>(firstPage, 0);
    m_focusLast = std::max(lastPage, m_focusFirst);
}

namespace {

// The pages drawn first, before the whole sheet: those in view and the one after them, so a
// little scrolling meets drawn pages. None (first > last) when they would be the whole sheet.
std::pair<qint64, qint64> draftPages(qint64 pageCount, qint64 focusFirst, qint64 focusLast)
{
    const qint64 first = std::clamp<qint64>(focusFirst, 0, pageCount - 1);
    const qint64 last = std::clamp<qint64>(focusLast + 1, first, pageCount - 1);
    if (first == 0 && last == pageCount - 1)
        return {1, 0};
    return {first, last};
}

} // namespace

void AppModel::startRender(PreviewRender render)
{
    m_renderRunning = true;
    const quint64 generation = render.generation;
    auto *watcher = new QFutureWatcher<Rendered>(this);
    m_runningRender = watcher;
    connect(watcher, &QFutureWatcherBase::resultReadyAt, this, [this, watcher, generation](int index) {
        const Rendered rendered = watcher->resultAt(index);
        if (!rendered.whole && rendered.pdf)
            draftFinished(generation, *rendered.pdf, rendered.firstPage);
    });
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        if (m_runningRender == watcher)
            m_runningRender = nullptr;
        // A stopped render has no whole sheet; it was overtaken, so nothing shows it.
        Rendered whole;
        for (int i = 0; i < watcher->future().resultCount(); ++i) {
            if (watcher->resultAt(i).whole)
                whole = watcher->resultAt(i);
        }
        renderFinished(generation, whole.pdf, whole.undrawable);
    });
    watcher->setFuture(QtConcurrent::run(m_renderPool, [render = std::move(render)](
                                                           QPromise<Rendered> &promise) {
        const auto stopped = [&promise] { return promise.isCanceled(); };
        const LabelTemplate &sheet = render.labelTemplate;
        const qint64 firstSlot = render.placement.firstSlot(sheet);
        const qint64 pageCount = SheetPainter::pageCount(render.labelCount, sheet, firstSlot);
        const auto [first, last] = draftPages(pageCount, render.focusFirst, render.focusLast);
        if (render.labelCount > 0 && first <= last) {
            const qint64 perSheet = std::max<qint64>(sheet.perSheet(), 1);
            const QList<QStringList> labels = LabelSheet::labelsInSlots(
                render.records, render.labelled, render.chosen, sheet, render.style,
                render.repeatOne, render.repeatContactID, render.placement, first * perSheet,
                (last - first + 1) * perSheet);
            // Only those pages, whatever the length of the list: the window places them.
            QByteArray pdf = LabelPDF::makePages(labels, sheet, render.style, render.image, true,
                                                 firstSlot, first, last - first + 1, stopped);
            if (!pdf.isEmpty())
                promise.addResult(Rendered{std::move(pdf), false, false, first});
        }
        if (stopped())
            return;
        const QList<QStringList> labels = LabelSheet::labelContents(
            render.records, render.chosen, sheet, render.style, render.repeatOne,
            render.repeatContactID, render.placement);
        if (labels.isEmpty() || stopped()) {
            promise.addResult(Rendered());
            return;
        }
        QByteArray pdf = LabelPDF::make(labels, sheet, render.style, render.image, true,
                                        firstSlot, stopped);
        if (pdf.isEmpty()) {
            promise.addResult(Rendered());
            return;
        }
        // Characters no font has print as empty boxes; the window says so. The regular face
        // stands for the bold one: a family's faces cover the same characters.
        const bool undrawable =
            Fonts::hasUndrawableCharacters(labels, LabelLayout::font(render.style, 12, false));
        promise.addResult(Rendered{std::move(pdf), undrawable, true});
    }));
}

void AppModel::draftFinished(quint64 generation, const QByteArray &pdf, qint64 firstPage)
{
    if (generation != m_previewGeneration)
        return; // overtaken by a newer change
    m_previewDraft = pdf;
    m_previewDraftFirstPage = firstPage;
    m_previewDraftCurrent = true;
    emit previewDraftChanged();
}

void AppModel::renderFinished(quint64 generation, const std::optional<QByteArray> &pdf,
                              bool undrawable)
{
    m_renderRunning = false;
    if (m_waitingRender) {
        PreviewRender next = std::move(*m_waitingRender);
        m_waitingRender.reset();
        startRender(std::move(next));
    }
    if (generation != m_previewGeneration)
        return; // overtaken by a newer change
    m_undrawable = pdf && undrawable;
    // The whole sheet replaces the pages in view without a signal of the draft's own: the
    // window takes the draft's going with the new sheet.
    m_previewDraft.reset();
    m_previewDraftCurrent = false;
    setPreviewPDF(pdf);
    setPreviewPending(false);
}

void AppModel::setPreviewPDF(const std::optional<QByteArray> &pdf)
{
    // A finished render is always news; comparing the bytes of a thousand-page PDF would
    // cost the main thread more than redrawing.
    if (!pdf && !m_previewPDF)
        return;
    m_previewPDF = pdf;
    emit previewPDFChanged();
}

void AppModel::setPreviewPending(bool pending)
{
    if (pending == m_previewPending)
        return;
    m_previewPending = pending;
    emit previewPendingChanged();
}
