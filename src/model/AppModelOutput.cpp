// SPDX-License-Identifier: MIT
// Label sheets as output: printing through the dialog service, saving as PDF or Word.
#include "model/AppModel.h"

#include "core/Text.h"
#include "labels/LabelDocx.h"
#include "labels/LabelPDF.h"
#include "labels/LabelSheet.h"
#include "model/DialogService.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// "Friends – Avery 5160": the first source's name without its extension, an en dash, the
// template's title. Names both the print job and the proposed file.
QString sheetTitle(const LoadedFile &file, const LabelTemplate &labelTemplate)
{
    //: The print job's title and the proposed file name: "Friends – Avery 5160"
    return AppModel::tr("%1 – %2").arg(file.baseName(), labelTemplate.title());
}

} // namespace

void AppModel::printLabels()
{
    if (!m_file)
        return;
    PrintJob job;
    job.labels = labelContents();
    if (job.labels.isEmpty()) {
        setErrorMessage(emptySheetMessage());
        return;
    }
    job.labelTemplate = labelTemplate();
    job.style = m_style;
    job.image = m_labelImage;
    job.firstSlot = m_placement.firstSlot(job.labelTemplate);
    job.title = sheetTitle(*m_file, job.labelTemplate);
    if (!m_dialogs)
        return;
    if (m_dialogs->print(job) == PrintOutcome::Failed)
        setErrorMessage(tr("Couldn’t start printing."));
}

void AppModel::saveLabelSheet()
{
    if (!m_file)
        return;
    const QList<QStringList> labels = labelContents();
    if (labels.isEmpty()) {
        setErrorMessage(emptySheetMessage());
        return;
    }
    const LabelTemplate sheetTemplate = labelTemplate();
    const LabelStyle style = m_style;
    const std::optional<LabelImage> image = m_labelImage;
    const qint64 firstSlot = m_placement.firstSlot(sheetTemplate);

    SaveDialogRequest request;
    request.title = tr("Save Label Sheet");
    request.types = {FileType::PDF, FileType::WordDocument};
    request.initialType = 0;
    request.directory = saveFolder();
    // The dialog opens on PDF, so the proposed name carries ".pdf"; choosing Word there
    // turns it into ".docx" (nameWithExtension).
    request.proposedName = nameWithExtension(sheetTitle(*m_file, sheetTemplate), FileType::PDF);
    request.canCreateFolders = true;
    request.extensionHidden = false;
    if (!m_dialogs)
        return;
    const std::optional<SaveDialogResult> chosen = m_dialogs->chooseSaveLocation(request);
    if (!chosen || chosen->path.isEmpty())
        return;

    const QByteArray bytes =
        chosen->type == FileType::WordDocument
            ? LabelDocx::make(labels, sheetTemplate, style, image, firstSlot)
            : LabelPDF::make(labels, sheetTemplate, style, image, false, firstSlot);
    // An empty result means the PDF output could not be set up; an empty file is no sheet,
    // so it is reported like any other failed save and nothing is written.
    if (bytes.isEmpty()) {
        setErrorMessage(tr("Couldn’t save %1.").arg(Text::quotedFileName(chosen->path)));
        return;
    }
    write(bytes, chosen->path);
}
