// SPDX-License-Identifier: MIT
#include "ui/WidgetDialogs.h"

#include "core/Text.h"
#include "ui/LabelSheetDialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Runs the file, replace, print and label sheet dialogs on behalf of callers that pass in a
// request and get back a plain result. For files, each type becomes a name filter, and the
// position of a filter in its list is also the position of its type in the request, which is how
// the user's choice is turned back into a type. Saving loops through the dialog and settledPath()
// until a path is agreed or the user cancels. Cancelling shows up as an empty list or nullopt.
QString typeName(FileType type)
{
    switch (type) {
    case FileType::VCard:
        return QCoreApplication::translate("WidgetDialogs", "vCard");
    case FileType::CommaSeparated:
        return QCoreApplication::translate("WidgetDialogs", "Comma-separated text");
    case FileType::TabSeparated:
        return QCoreApplication::translate("WidgetDialogs", "Tab-separated text");
    case FileType::Workbook:
        return QCoreApplication::translate("WidgetDialogs", "Excel workbook");
    case FileType::Image:
        return QCoreApplication::translate("WidgetDialogs", "Image");
    case FileType::PDF:
        return QCoreApplication::translate("WidgetDialogs", "PDF");
    case FileType::WordDocument:
        return QCoreApplication::translate("WidgetDialogs", "Word Document");
    case FileType::Design:
        return QCoreApplication::translate("WidgetDialogs", "Quillo design");
    case FileType::GLabelsTemplates:
        return QCoreApplication::translate("WidgetDialogs", "gLabels template file");
    }
    // Reached only by a value outside the cases above. Without a default label, compilers can warn
    // when a new type isn't handled.
    return {};
}

} // namespace

WidgetDialogs::WidgetDialogs(QWidget *parent) : m_parent(parent), m_printer(parent) {}

// Builds the form QFileDialog parses: a description, then the patterns in brackets, separated by
// spaces.
QString WidgetDialogs::nameFilter(FileType type)
{
    return typeName(type) + u" ("_s + filePatterns(type).join(u' ') + u")"_s;
}

QStringList WidgetDialogs::openFilters(const OpenDialogRequest &request)
{
    QStringList filters;
    // The combined filter goes first because the dialog starts on the first one, showing every
    // readable file. With a single type it would only repeat that type's filter.
    if (request.types.size() > 1) {
        QStringList all;
        for (FileType type : request.types)
            all.append(filePatterns(type));
        filters.append(QCoreApplication::translate("WidgetDialogs", "All readable files") + u" ("_s
                       + all.join(u' ') + u")"_s);
    }
    for (FileType type : request.types)
        filters.append(nameFilter(type));
    return filters;
}

QString WidgetDialogs::pathWithExtension(const QString &path, FileType type)
{
    const QString extension = fileExtension(type);
    // The comparison ignores case, so for the extension "pdf" a name ending in ".PDF" is kept as
    // typed.
    if (extension.isEmpty() || path.endsWith(u"."_s + extension, Qt::CaseInsensitive))
        return path;
    const QFileInfo info(path);
    // Only the file name is rewritten, so dots in folder names are left alone.
    return info.dir().filePath(nameWithExtension(info.fileName(), type));
}

QStringList WidgetDialogs::chooseFilesToOpen(const OpenDialogRequest &request)
{
    QFileDialog dialog(m_parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.multipleFiles ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setNameFilters(openFilters(request));
    // A folder that no longer exists is ignored and the dialog opens at its own default place.
    if (!request.directory.isEmpty() && QFileInfo(request.directory).isDir())
        dialog.setDirectory(request.directory);
    if (!request.prompt.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, request.prompt);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

// Settles the final path after the save dialog closes. The dialog's own replace question covered
// only `selected`; if adding the extension leads to a different file that exists, the user must be
// asked about that one. nullopt means they declined, not that they cancelled the save.
std::optional<QString> WidgetDialogs::settledPath(const QString &selected, FileType type,
                                                 const std::function<bool(const QString &)> &confirmReplace)
{
    const QString path = pathWithExtension(selected, type);
    if (path != selected && QFileInfo::exists(path) && !confirmReplace(path))
        return std::nullopt;
    return path;
}

bool WidgetDialogs::confirmReplace(const QString &path, const QString &title) const
{
    const QString question = QCoreApplication::translate(
        "WidgetDialogs", "%1 already exists. Do you want to replace it?");
    QMessageBox box(QMessageBox::Warning,
                    title.isEmpty() ? QCoreApplication::translate("WidgetDialogs", "Save") : title,
                    question.arg(Text::quotedFileName(path)), QMessageBox::NoButton, m_parent);
    QPushButton *replace = box.addButton(QCoreApplication::translate("WidgetDialogs", "Replace"),
                                         QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(QCoreApplication::translate("WidgetDialogs", "Cancel"),
                                        QMessageBox::RejectRole);
    // Enter therefore picks the harmless answer, and an existing file is replaced only after a
    // deliberate click on Replace.
    box.setDefaultButton(cancel);
    box.exec();
    return box.clickedButton() == replace;
}

std::optional<SaveDialogResult> WidgetDialogs::chooseSaveLocation(const SaveDialogRequest &request)
{
    if (request.types.isEmpty())
        return std::nullopt;
    QString directory = request.directory;
    QString proposedName = request.proposedName;
    // Clamps a bad index into the list: with three types, 7 becomes 2 and -1 becomes 0. The upper
    // bound needs at least one type, which the check above ensures.
    qsizetype initial = qBound<qsizetype>(0, request.initialType, request.types.size() - 1);
    // Open again, on the name it settled on, until the user saves to a name they were asked
    // about (or cancels).
    for (;;) {
        QFileDialog dialog(m_parent);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!request.title.isEmpty())
            dialog.setWindowTitle(request.title);
        if (!request.prompt.isEmpty())
            dialog.setLabelText(QFileDialog::Accept, request.prompt);
        if (!request.canCreateFolders)
            dialog.setOption(QFileDialog::ReadOnly);
        // With a format choice the file name follows the chosen filter; only Qt's own dialog
        // lets us rewrite the typed name when the filter changes.
        const bool formatChoice = request.types.size() > 1;
        if (formatChoice)
            dialog.setOption(QFileDialog::DontUseNativeDialog);
        QStringList filters;
        for (FileType type : request.types)
            filters.append(nameFilter(type));
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.at(initial));
        // Qt's own dialog adds the suffix to a bare name before it asks about replacing a file.
        dialog.setDefaultSuffix(fileExtension(request.types.at(initial)));
        if (!directory.isEmpty())
            dialog.setDirectory(directory);
        dialog.selectFile(proposedName);

        if (formatChoice) {
            // The captures are references to locals of this pass of the loop. They stay valid
            // because the signal comes only from `dialog`, which is gone before the pass ends.
            QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString &filter) {
                const qsizetype index = filters.indexOf(filter);
                if (index < 0)
                    return;
                // Looks up the name field by its object name inside Qt's own dialog. Should it not
                // be found, the proposed name is renamed and selected instead.
                auto *nameEdit = dialog.findChild<QLineEdit *>(u"fileNameEdit"_s);
                const QString current = nameEdit ? nameEdit->text() : proposedName;
                const QString renamed = nameWithExtension(current, request.types.at(index));
                dialog.setDefaultSuffix(fileExtension(request.types.at(index)));
                if (nameEdit)
                    nameEdit->setText(renamed);
                else
                    dialog.selectFile(renamed);
            });
        }

        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
        // A dialog may report a filter text that isn't in the list; the type it opened with is
        // then used.
        if (chosen < 0)
            chosen = initial;
        const FileType type = request.types.at(chosen);
        const QString selected = dialog.selectedFiles().constFirst();
        const std::optional<QString> path = settledPath(
            selected, type, [&](const QString &p) { return confirmReplace(p, request.title); });
        if (path)
            return SaveDialogResult{*path, type};
        // The replacement was declined. The next dialog opens in the same folder with the full
        // name including its extension, and with the chosen format, so the user can change the
        // name or accept it again.
        const QString settled = pathWithExtension(selected, type);
        directory = QFileInfo(settled).absolutePath();
        proposedName = QFileInfo(settled).fileName();
        initial = chosen;
    }
}

PrintOutcome WidgetDialogs::print(const PrintJob &job)
{
    return m_printer.print(job);
}

std::optional<LabelTemplate> WidgetDialogs::editLabelSheet(const LabelSheetRequest &request)
{
    LabelSheetDialog dialog(request.sheet, request.isNew, m_parent);
    // Accepting isn't enough: while the dialog still reports a problem, its sheet is withheld and
    // the caller sees the same result as for a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.problem())
        return std::nullopt;
    return dialog.sheet();
}
