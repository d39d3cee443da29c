// SPDX-License-Identifier: MIT
// The contact spreadsheet, the one atomic write step every saved document goes through, and
// the picture and style actions.
#include "model/AppModel.h"

#include "core/AtomicFile.h"
#include "core/Text.h"
#include "core/WholeFile.h"
#include "export/ContactSpreadsheet.h"
#include "model/DialogService.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// Pictures are read whole before they are decoded. A file this large is no picture anyone
// means to put on a label, and reading it would only exhaust memory.
constexpr qint64 maxPictureFileSize = qint64(256) * 1024 * 1024;

} // namespace

bool AppModel::write(const QByteArray &bytes, const QString &path)
{
    if (!AtomicFile::write(path, bytes)) {
        setErrorMessage(tr("Couldn’t save %1.").arg(Text::quotedFileName(path)));
        return false;
    }
    setSaved(path);
    return true;
}

void AppModel::saveSpreadsheet()
{
    if (!m_file || !m_dialogs)
        return;
    // Nothing to write because of the choice: said at once, without a dialog, as for the
    // label sheet. (With no addressed contact at all the workbook is its heading row.)
    if (ContactChoice::leavesNothing(m_file->records, m_chosen, m_includeWithoutAddress)) {
        setErrorMessage(ContactChoice::noneChosenMessage());
        return;
    }
    SaveDialogRequest request;
    request.title = tr("Save Spreadsheet");
    request.types = {FileType::Workbook};
    request.directory = saveFolder();
    request.proposedName = m_file->baseName() + u".xlsx"_s;
    request.canCreateFolders = true;
    const std::optional<SaveDialogResult> chosen = m_dialogs->chooseSaveLocation(request);
    if (!chosen || chosen->path.isEmpty())
        return;
    // The dialog may have run an event loop; read the state as it is now.
    if (!m_file)
        return;
    write(ContactSpreadsheet::make(ContactChoice::chosen(m_file->records, m_chosen),
                                   m_includeWithoutAddress),
          chosen->path);
}

void AppModel::chooseImage()
{
    if (!m_dialogs)
        return;
    const QStringList paths =
        m_dialogs->chooseFilesToOpen(OpenDialogRequest{{FileType::Image}, false, tr("Choose"), {}});
    if (!paths.isEmpty())
        setImage(paths.constFirst());
}

void AppModel::setImage(const QString &path)
{
    std::optional<QByteArray> png;
    if (const std::optional<QByteArray> bytes = readWholeFile(path, maxPictureFileSize))
        png = LabelImage::normalizedPNG(*bytes, 512);
    if (!png) {
        setErrorMessage(tr("%1 couldn’t be used as a picture.").arg(Text::quotedFileName(path)));
        return;
    }
    LabelStyle style = m_style;
    style.imagePNG = std::move(png);
    setStyle(style);
}

void AppModel::removeImage()
{
    LabelStyle style = m_style;
    style.imagePNG.reset();
    setStyle(style);
}

void AppModel::resetStyle()
{
    setStyle(LabelStyle{});
}
