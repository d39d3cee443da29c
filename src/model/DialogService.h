// SPDX-License-Identifier: MIT
#pragma once

#include "labels/LabelStyle.h"
#include "labels/LabelTemplate.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The kinds of file the model asks the user for. The window turns them into file-dialog
// name filters (see filePatterns()); the model never sees a filter string.
enum class FileType {
    VCard,          // .vcf, .vcard
    CommaSeparated, // .csv
    TabSeparated,   // .tsv
    Workbook,       // .xlsx
    Image,          // any picture Qt can read
    PDF,            // .pdf
    WordDocument,   // .docx
    Design,         // .quillo
    GLabelsTemplates, // gLabels' template files, .xml
};

// The file name patterns of a type ("*.vcf", "*.vcard"); the image patterns are those of the
// formats Qt can read. Shared by the window and the tests so both agree on what a type means.
QStringList filePatterns(FileType type);
// The file name extension written for a type, without the dot ("xlsx"); "" for Image.
QString fileExtension(FileType type);

// What the model asks of an open dialog.
struct OpenDialogRequest
{
    QList<FileType> types;     // allowed kinds of file, in the order the dialog offers them
    bool multipleFiles = false; // several files may be chosen
    QString prompt;            // the confirm button's text: "Open", "Import", "Choose"
    QString directory;         // the folder the dialog starts in; "" for the dialog's own choice
};

// What the model asks of a save dialog. When `types` holds more than one type the dialog
// offers them as a format choice (the label sheet's PDF or Word); `types` is never empty.
struct SaveDialogRequest
{
    QString title;             // may be empty: the dialog's own title
    QList<FileType> types;     // the formats offered, in order
    qsizetype initialType = 0; // index into `types` selected when the dialog opens
    QString directory;         // starting folder; "" for the dialog's own choice
    // The proposed file name. The dialog keeps its extension in step with the chosen type
    // (see nameWithExtension()).
    QString proposedName;
    bool canCreateFolders = true;
    bool extensionHidden = false;
    QString prompt;            // may be empty: the dialog's own confirm text
};

// A confirmed save dialog: where to write and in which of the offered types.
struct SaveDialogResult
{
    QString path;
    FileType type = FileType::PDF;

    friend bool operator==(const SaveDialogResult &, const SaveDialogResult &) = default;
};

// `name` with the extension of `type`: a trailing ".pdf" or ".docx" (letter case ignored, at
// most one of them) is removed first, then "." and the type's extension appended. So
// "labels.PDF" becomes "labels.docx" for Word and "labels.txt" becomes "labels.txt.docx".
QString nameWithExtension(const QString &name, FileType type);

// One print job: the labels of the current sheet as the model resolved them (each a list of
// lines, in slot order), drawn without outlines at actual size on the template's page.
struct PrintJob
{
    QList<QStringList> labels;
    LabelTemplate labelTemplate;
    LabelStyle style;
    std::optional<LabelImage> image;
    QString title; // the job title the print queue shows: "Friends – Avery 5160"
    qint64 firstSlot = 0; // slots of the first sheet left empty (a partly used sheet)
};

// What the model asks of the label sheet dialog: a sheet to start from (for a new sheet the
// chosen one, whose geometry it takes; else the user's sheet to edit).
struct LabelSheetRequest
{
    LabelTemplate sheet;
    bool isNew = true;
};

enum class PrintOutcome {
    Printed,
    Cancelled,
    Failed, // no print job could be set up; the model says "Couldn’t start printing."
};

// Every dialog the model opens goes through this one interface. The window implements it with
// Qt Widgets (src/ui); tests script it. All calls are modal and made on the main thread; a
// cancelled dialog gives nothing and the model then does nothing.
class DialogService
{
public:
    virtual ~DialogService() = default;

    // The chosen files in the dialog's order; empty when cancelled.
    virtual QStringList chooseFilesToOpen(const OpenDialogRequest &request) = 0;
    // The chosen location and type; nothing when cancelled.
    virtual std::optional<SaveDialogResult>
    chooseSaveLocation(const SaveDialogRequest &request) = 0;
    // Shows the print dialog and prints the job at actual size (100%, no margins, no centring).
    virtual PrintOutcome print(const PrintJob &job) = 0;
    // The label sheet dialog: the sheet as the user entered it (name, page and geometry),
    // nothing when cancelled. A service without one cancels.
    virtual std::optional<LabelTemplate> editLabelSheet(const LabelSheetRequest &request)
    {
        Q_UNUSED(request);
        return std::nullopt;
    }
};
