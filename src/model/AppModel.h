// SPDX-License-Identifier: MIT
#pragma once

#include "contacts/ContactChoice.h"
#include "contacts/ContactLoader.h"
#include "designs/SavedDesign.h"
#include "labels/LabelSheet.h"
#include "labels/LabelStyle.h"
#include "labels/LabelTemplate.h"
#include "labels/TemplateCatalogue.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class DialogService;
class QFutureWatcherBase;
class QThreadPool;
class Settings;

// The one object behind the window: the loaded contacts, the chosen template, the label
// design, the live preview, the last error and the last saved file, and every action the
// window calls. It belongs to the main thread: every getter, setter and action is called
// there, and every signal is emitted there. Only two kinds of work leave it: reading contact
// files and rendering the preview, each on a worker thread whose result comes back to the
// main thread before it touches the model.
//
// Each published property has a getter, a setter that runs the property's change handling,
// and a change signal. Setters return early when the value does not change, so a signal
// always means a new value. The model reaches dialogs only through a DialogService.
//
// The members are grouped by the file that implements them:
//   AppModel.cpp          construction, label design state, live preview
//   AppModelOpen.cpp      opening contact files
//   AppModelChoice.cpp    choosing contacts: the choice, duplicates, remembering the choice
//   AppModelExport.cpp    contact spreadsheet, the atomic write step, picture and style actions
//   AppModelDesigns.cpp   saved designs
//   AppModelOutput.cpp    printing and saving label sheets
//   AppModelSheets.cpp    gLabels' sheets, the user's own sheets, a design's sheet
class AppModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(std::optional<LoadedFile> file READ file WRITE setFile NOTIFY fileChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(std::optional<QByteArray> previewPDF READ previewPDF NOTIFY previewPDFChanged)
    Q_PROPERTY(bool isPreviewPending READ isPreviewPending NOTIFY previewPendingChanged)
    Q_PROPERTY(std::optional<QString> errorMessage READ errorMessage WRITE setErrorMessage
                   NOTIFY errorMessageChanged)
    Q_PROPERTY(std::optional<QString> saved READ saved WRITE setSaved NOTIFY savedChanged)
    Q_PROPERTY(QString templateID READ templateID WRITE setTemplateID NOTIFY templateIDChanged)
    Q_PROPERTY(bool repeatOne READ repeatOne WRITE setRepeatOne NOTIFY repeatOneChanged)
    Q_PROPERTY(qint64 startLabel READ startLabel WRITE setStartLabel NOTIFY placementChanged)
    Q_PROPERTY(qint64 copies READ copies WRITE setCopies NOTIFY placementChanged)
    Q_PROPERTY(std::optional<qint64> repeatContactID READ repeatContactID WRITE
                   setRepeatContactID NOTIFY repeatContactIDChanged)
    Q_PROPERTY(bool skipDuplicates READ skipDuplicates WRITE setSkipDuplicates NOTIFY
                   skipDuplicatesChanged)
    Q_PROPERTY(bool includeWithoutAddress READ includeWithoutAddress WRITE
                   setIncludeWithoutAddress NOTIFY includeWithoutAddressChanged)
    Q_PROPERTY(LabelStyle style READ style WRITE setStyle NOTIFY styleChanged)
    Q_PROPERTY(QStringList designNames READ designNames WRITE setDesignNames NOTIFY
                   designNamesChanged)
    Q_PROPERTY(std::optional<SavedDesign> currentDesign READ currentDesign WRITE
                   setCurrentDesign NOTIFY currentDesignChanged)

public:
    struct Options
    {
        // An INI file to keep the settings in; "" keeps them in the user's own settings
        // (organization "Quillo", application "Quillo"), where the application keeps them.
        QString settingsPath;
        // The region addresses are formatted for; "" takes the user's locale at each load.
        QString homeRegion;
        // How contact files become records, on a worker thread; empty means
        // ContactLoader::load. Tests hand in one that waits, to fix the order in which
        // overlapping loads end.
        std::function<Result<LoadedFile>(const QStringList &paths, const QString &homeRegion)>
            loadContacts = {};
        // The threads preview renders run on; null for the global thread pool. (Tests give
        // a pool of their own to decide when a render may run.)
        QThreadPool *renderPool = nullptr;
    };

    explicit AppModel(QObject *parent = nullptr);
    explicit AppModel(const Options &options, QObject *parent = nullptr);
    ~AppModel() override;

    // The instance the application uses, made on first use (after the QGuiApplication) and
    // owned by the application object.
    static AppModel &shared();

    // ---- Dialogs -------------------------------------------------------------------------

    // The window sets its dialog service once; without one every dialog counts as cancelled.
    // Not owned; it must outlive the model or be unset first.
    void setDialogService(DialogService *dialogs);
    DialogService *dialogService() const { return m_dialogs; }

    // ---- Settings ------------------------------------------------------------------------

    // The store the model keeps its choices in ("templateID", "includeWithoutAddress",
    // "labelStyle", "currentDesignName"); the window keeps its own there too.
    Settings &settings() { return *m_settings; }

    // ---- Contacts (AppModelOpen.cpp) -----------------------------------------------------

    // "vcf", "vcard", "xlsx", "csv", "tsv", "txt": contact files by lower-case extension.
    static const QSet<QString> &readableExtensions();

    // The loaded contact files and their records; none before the first successful load.
    // Setting a file finds its duplicates and restores the choice remembered for its
    // sources (on this thread; a load does that work on the loader's).
    const std::optional<LoadedFile> &file() const { return m_file; }
    void setFile(const std::optional<LoadedFile> &file);
    // True from the start of a load until the most recently started load has ended.
    bool isLoading() const { return m_isLoading; }

    // Opens what the user dropped or chose: design files are imported first, in order; the
    // contact files are then read together off the main thread and replace `file` when the
    // read succeeds; anything else is passed over silently, unless nothing usable was given,
    // which is reported in `errorMessage`. Returns at once. When loads overlap, the most
    // recently started one wins and the results of older ones are dropped.
    void open(const QStringList &paths);
    // Asks for contact files (vCard, CSV, TSV, workbook) and opens them. The dialog starts in
    // the folder the last contact files came from (stored in the settings).
    void chooseFiles();
    // Opens the bundled sample: made-up contacts from several countries, for a first try
    // without a file of one's own.
    void openSampleContacts();
    // ":/quillo/samples/Sample Contacts.vcf"
    static QString sampleContactsPath();
    // Where save dialogs start: the folder of the first contact file, or the user's documents
    // folder for the bundled sample.
    QString saveFolder() const;

    // The records of `file` that have an address, in order.
    QList<ContactRecord> addressedRecords() const;

    // ---- Choosing contacts (AppModelChoice.cpp) ------------------------------------------
    //
    // Which of the loaded records become labels and spreadsheet rows. Every record with an
    // address can be chosen or not; records without an address get no label and cannot be
    // chosen (the contact spreadsheet takes them by includeWithoutAddress). A new list
    // starts with every addressed record chosen, less the duplicates while skipDuplicates
    // is on; the choice is remembered for the set of files and comes back when the same
    // files are opened again, matched by the contacts' contents.

    // For each loaded record, in order, the id of the record it duplicates, or -1
    // (ContactDuplicates::find).
    const QList<qint64> &duplicateOf() const { return m_duplicateOf; }
    qsizetype duplicateCount() const;
    // One flag per loaded record, in order: whether it is used. Records without an address
    // are always true here; whether they are written is includeWithoutAddress's business.
    const ContactChoice::Mask &chosen() const { return m_chosen; }
    // True for a chosen record with an address (what the Contacts view shows checked).
    bool isChosen(qint64 id) const;
    // How many records with an address are chosen, and how many there are.
    qsizetype chosenCount() const;
    qsizetype addressedCount() const;
    // Chooses or leaves out records with an address, by hand (duplicates too); other ids
    // are ignored.
    void setChosen(qint64 id, bool chosen);
    void setChosen(const QList<qint64> &ids, bool chosen);
    // "Select All", "Select None" and "Invert" over the records with these ids (those the
    // Contacts view shows). While skipDuplicates is on, "Select All" and "Invert" leave the
    // duplicates as they are: a duplicate is chosen by hand or not at all.
    void chooseAll(const QList<qint64> &ids);
    void chooseNone(const QList<qint64> &ids);
    void invertChoice(const QList<qint64> &ids);
    // Leave the duplicates out. Turning it on leaves out every duplicate, turning it off
    // chooses them all; either way a duplicate can then be chosen by hand.
    bool skipDuplicates() const { return m_skipDuplicates; }
    void setSkipDuplicates(bool skip);
    // "All 583 contacts", "41 of 583 contacts · 12 duplicates skipped": what the choice
    // holds, counting contacts with an address. "" without contacts.
    QString choiceStatus() const;
    // Why the current sheet has no labels: "No contacts are selected." when the choice left
    // out every addressed record, else "None of these contacts have a mailing address.".
    QString emptySheetMessage() const;

    // ---- Label design --------------------------------------------------------------------

    // The label sheets on offer: the built-in ones, gLabels' and the user's own.
    const TemplateCatalogue &catalogue() const { return m_catalogue; }

    // The chosen template's id, stored in the settings. A product number is taken as the id
    // of the sheet sold under it ("L7160" chooses "7160"); an id that names no template is
    // kept as it is, and labelTemplate() then falls back to the first template.
    const QString &templateID() const { return m_templateID; }
    void setTemplateID(const QString &id);
    LabelTemplate labelTemplate() const { return m_catalogue.named(m_templateID); }

    // Fill the whole sheet with one contact's label. Not stored: every template change sets
    // it to what the template suggests.
    bool repeatOne() const { return m_repeatOne; }
    void setRepeatOne(bool repeatOne);
    // The record repeated while repeatOne is on; none or an unknown id means the first
    // addressed record.
    std::optional<qint64> repeatContactID() const { return m_repeatContactID; }
    void setRepeatContactID(std::optional<qint64> id);

    // Printing on real sheets (not stored: they belong to the sheet in the printer). The slot
    // of the first sheet the first label goes in, from 1: a partly used sheet starts further
    // on. Kept within the chosen template's sheet; a template change brings it back inside.
    qint64 startLabel() const { return m_placement.start; }
    void setStartLabel(qint64 start);
    // Copies of each label, one after another, 1 to 99.
    qint64 copies() const { return m_placement.copies; }
    void setCopies(qint64 copies);
    const LabelSheet::Placement &placement() const { return m_placement; }

    // The label design, stored in the settings on every change.
    const LabelStyle &style() const { return m_style; }
    void setStyle(const LabelStyle &style);
    // The style's picture, decoded; rebuilt only when the picture bytes change.
    const std::optional<LabelImage> &labelImage() const { return m_labelImage; }

    // ---- Live preview --------------------------------------------------------------------

    // The current sheet as a PDF with faint label outlines; none when there are no labels.
    const std::optional<QByteArray> &previewPDF() const { return m_previewPDF; }
    // True while a render of the latest state has not yet reached previewPDF.
    bool isPreviewPending() const { return m_previewPending; }
    // A long sheet is drawn in two steps: first the pages in view (previewFocus), then the
    // whole. The first step gives previewDraft: those pages of the whole (and the one after
    // them) as a document of their own, whose first page is page previewDraftFirstPage of
    // the sheet. It is newer than previewPDF whenever there is one: it goes when the whole
    // arrives. isPreviewDraftCurrent says whether it belongs to the latest state (the pages
    // in view are then up to date).
    const std::optional<QByteArray> &previewDraft() const { return m_previewDraft; }
    qint64 previewDraftFirstPage() const { return m_previewDraftFirstPage; }
    bool isPreviewDraftCurrent() const { return m_previewDraftCurrent; }
    // The pages of the sheet the window shows (from 0), drawn first on the next change.
    void setPreviewFocus(qint64 firstPage, qint64 lastPage);
    qint64 previewFocusFirst() const { return m_focusFirst; }
    qint64 previewFocusLast() const { return m_focusLast; }
    // True when the sheet in previewPDF has characters that no installed font can draw
    // (they print as empty boxes).
    bool previewHasUndrawableCharacters() const { return m_undrawable; }

    // The labels of the current sheet, each a list of lines, in slot order
    // (LabelSheet::labelContents of the loaded records and the current design).
    QList<QStringList> labelContents() const;
    // The number of labels of the current state and its "31 labels · 2 sheets", counted at
    // once on every change (LabelSheet::labelCount is cheap), so they describe the new state
    // while its preview is still being drawn.
    qsizetype labelCount() const { return m_labelCount; }
    const QString &previewSummary() const { return m_previewSummary; }

    // Renders the current state into previewPDF on a worker thread (the pages in view first,
    // into previewDraft, when the sheet has more pages). A newer call stops a render still
    // running, and its results are dropped; at most one render runs while the newest waits
    // for it to stop.
    void refreshPreview();

    // ---- Messages and saved files --------------------------------------------------------

    // A message for the user; the window shows it and sets it to none when dismissed.
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    void setErrorMessage(const std::optional<QString> &message);
    // The file the last save wrote, offered by the saved-file banner.
    const std::optional<QString> &saved() const { return m_saved; }
    void setSaved(const std::optional<QString> &path);

    // ---- Contact spreadsheet (AppModelExport.cpp) ----------------------------------------

    // Whether the contact spreadsheet includes records without an address. Stored in the
    // settings; labels never include them.
    bool includeWithoutAddress() const { return m_includeWithoutAddress; }
    void setIncludeWithoutAddress(bool include);
    // Asks where to save and writes the loaded records as an .xlsx workbook.
    void saveSpreadsheet();

    // ---- Picture and style actions (AppModelExport.cpp) ----------------------------------

    // Asks for one picture and sets it.
    void chooseImage();
    // Makes the picture in the file the label picture (at most 512 pixels on its longer
    // side), or reports that it cannot be used.
    void setImage(const QString &path);
    void removeImage();
    // The default style, without a picture.
    void resetStyle();

    // ---- Saved designs (AppModelDesigns.cpp) ---------------------------------------------

    // The names of the saved designs, as the design library last listed them.
    const QStringList &designNames() const { return m_designNames; }
    void setDesignNames(const QStringList &names);
    // The design the live settings started from (last saved, loaded or imported). Its name
    // is stored in the settings under "currentDesignName", removed when there is none.
    const std::optional<SavedDesign> &currentDesign() const { return m_currentDesign; }
    void setCurrentDesign(const std::optional<SavedDesign> &design);

    // Imports a design file: adds it to the saved designs and applies it.
    void importDesign(const QString &path);

    // The design of the live settings (template, repeat choice, style) under `name`.
    SavedDesign currentDesignSnapshot(const QString &name) const;
    // True when there is a current design and the live settings no longer match it. Changes
    // with currentDesign, templateID, repeatOne and style (no signal of its own).
    bool isDesignEdited() const;
    // "Unsaved Design", the current design's name, or the name followed by " (Edited)".
    QString designMenuTitle() const;

    // Saves the live settings under the trimmed name (a blank name does nothing), replacing
    // a design stored under that name, and makes it the current design.
    void saveDesign(const QString &name);
    void refreshDesignNames();
    // Reads the saved design and applies it; a design that cannot be read is reported and
    // the list of names read again.
    void loadDesign(const QString &name);
    // Takes the design's template (when the catalogue knows it, or the design carries the
    // sheet, which then becomes one of the user's own), repeat choice and style, and makes it
    // the current design.
    void apply(const SavedDesign &design);
    // Applies the current design again, if there is one.
    void revertDesign();
    // Moves the current design's file to the Trash; the live settings stay.
    void deleteCurrentDesign();
    // Asks for design files and imports each, in the dialog's order.
    void importDesignWithPanel();
    // Asks where to and writes the live settings as a design file, under the current
    // design's name or "Label Design". Nothing is added to the saved designs.
    void exportDesign();

    // ---- Label sheets beyond the built-in ones (AppModelSheets.cpp) ----------------------

    // Reads gLabels' template files in these folders off the main thread
    // (GLabelsTemplates::standardFolders() at start-up) and adds their sheets to the
    // catalogue when done (catalogueChanged, then gLabelsSheetsRead). A later call replaces
    // an earlier one still running.
    void readGLabelsSheets(const QStringList &folders);
    // Reads the user's own sheets (the sheets folder) into the catalogue again. The model
    // reads them when it is made.
    void refreshCustomSheets();
    // Asks for a new sheet of the user's own, starting from the chosen sheet's geometry,
    // saves it in the sheets folder and chooses it.
    void newLabelSheet();
    // Asks for changes to one of the user's own sheets and saves them under the same id.
    void editLabelSheet(const QString &id);
    // Moves one of the user's own sheets to the Trash; the first sheet is chosen when it was
    // the chosen one.
    void deleteLabelSheet(const QString &id);
    // Asks for gLabels template files and imports each.
    void importLabelSheetsWithPanel();
    // Makes the sheets of a gLabels template file sheets of the user's own (those the
    // catalogue already has are left as they are) and chooses the first; a file that cannot
    // be read or holds nothing usable is reported.
    void importLabelSheets(const QString &path);

    // ---- Label sheets: printing and saving (AppModelOutput.cpp) --------------------------

    // Hands the current sheet, without outlines, to the print dialog at actual size.
    void printLabels();
    // Asks for a location and a format (PDF or Word) and saves the current sheet there.
    void saveLabelSheet();

signals:
    void fileChanged();
    void loadingChanged();
    void previewPDFChanged();
    void previewPendingChanged();
    void previewDraftChanged();
    void previewSummaryChanged();
    void errorMessageChanged();
    void savedChanged();
    void templateIDChanged();
    void repeatOneChanged();
    void placementChanged();
    void catalogueChanged();
    void gLabelsSheetsRead();
    void repeatContactIDChanged();
    void includeWithoutAddressChanged();
    void skipDuplicatesChanged();
    // The choice of contacts changed (also when a new file brings a new choice).
    void choiceChanged();
    void styleChanged();
    void designNamesChanged();
    void currentDesignChanged();

private:
    struct LoadOutcome;
    struct PreviewRender;
    struct Rendered;
    // What the model keeps about a list of records besides the records, worked out with
    // them on the loader's thread.
    struct ContactFacts
    {
        QList<qint64> duplicateOf;
        QList<quint64> fingerprints;
        static ContactFacts of(const QList<ContactRecord> &records);
    };

    // The last start-up steps: list the saved designs, restore the current one.
    void restoreDesigns();

    void applyFile(std::optional<LoadedFile> file, ContactFacts facts);
    // Replaces the catalogue; when the chosen sheet changes with it (arrives, is edited or
    // goes) the controls and the preview follow.
    void setCatalogue(const TemplateCatalogue &catalogue);
    bool saveCustomSheet(const LabelTemplate &sheet);
    // The chosen sheet when a design must carry it (it is not built in).
    std::optional<LabelTemplate> designSheet() const;
    // Keeps the sheet a design carries as one of the user's own when this machine lacks it.
    void adoptDesignSheet(const SavedDesign &design);
    void setLoading(bool loading);
    void applyLoad(quint64 generation, const QStringList &paths, LoadOutcome outcome);
    QString homeRegion() const;

    // The choice: the position of a record by id (-1 when none has it), what a record's
    // choice is without the user's hand, what the user chose for these files last time, and
    // what follows a change (signal, preview, remembering).
    qsizetype indexOf(qint64 id) const;
    bool chosenByDefault(qsizetype index) const;
    void restoreChoice();
    void choiceEdited();
    void rememberChoice();

    void setPreviewPDF(const std::optional<QByteArray> &pdf);
    void setPreviewPending(bool pending);
    void startRender(PreviewRender render);
    void renderFinished(quint64 generation, const std::optional<QByteArray> &pdf,
                        bool undrawable);
    void draftFinished(quint64 generation, const QByteArray &pdf, qint64 firstPage);
    void updateSummary();
    // LabelSheet::labelled() of the loaded records with the current layout, made again only
    // when the records or the layout change.
    const QList<bool> &labelledRecords();

    // Writes `bytes` to `path` all at once or not at all: `saved` becomes `path` on success;
    // on failure errorMessage says "Couldn’t save “name”." and `saved` stays.
    bool write(const QByteArray &bytes, const QString &path);

    DialogService *m_dialogs = nullptr;
    std::unique_ptr<Settings> m_settings;
    QString m_homeRegion;
    std::function<Result<LoadedFile>(const QStringList &, const QString &)> m_loadContacts;
    QThreadPool *m_renderPool = nullptr;

    std::optional<LoadedFile> m_file;
    bool m_isLoading = false;
    std::optional<QByteArray> m_previewPDF;
    std::optional<QByteArray> m_previewDraft;
    bool m_previewDraftCurrent = false;
    qint64 m_previewDraftFirstPage = 0;
    qint64 m_focusFirst = 0;
    qint64 m_focusLast = 0;
    bool m_undrawable = false;
    qsizetype m_labelCount = 0;
    QList<bool> m_labelled;             // labelledRecords(), for m_labelledLayout
    std::optional<QString> m_labelledLayout; // none when m_labelled is out of date
    QString m_previewSummary;
    std::optional<QString> m_errorMessage;
    std::optional<QString> m_saved;
    TemplateCatalogue m_catalogue;
    QString m_templateID;
    bool m_repeatOne = false;
    std::optional<qint64> m_repeatContactID;
    QList<qint64> m_duplicateOf;   // of m_file's records, in order
    QList<quint64> m_fingerprints; // of m_file's records, in order (ContactChoice::fingerprints)
    ContactChoice::Mask m_chosen;  // of m_file's records, in order
    bool m_skipDuplicates = true;
    LabelSheet::Placement m_placement;
    bool m_includeWithoutAddress = false;
    LabelStyle m_style;
    std::optional<LabelImage> m_labelImage;
    QStringList m_designNames;
    std::optional<SavedDesign> m_currentDesign;

    quint64 m_loadGeneration = 0;      // the most recently started load
    quint64 m_gLabelsGeneration = 0;   // the most recently started read of gLabels' files
    quint64 m_previewGeneration = 0;   // the most recently requested preview
    bool m_renderRunning = false;
    bool m_previewPending = false;
    std::unique_ptr<PreviewRender> m_waitingRender; // the newest request, while one runs
    QFutureWatcherBase *m_runningRender = nullptr;  // to stop it when a newer one comes
};
