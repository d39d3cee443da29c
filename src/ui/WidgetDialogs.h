// SPDX-License-Identifier: MIT
#pragma once

#include "model/DialogService.h"
#include "ui/QtPrintService.h"

#include <QStringList>

#include <functional>
#include <optional>

class QFileDialog;
class QWidget;

// The model's dialogs as Qt Widgets: file dialogs for opening and saving, and the print
// dialog. All are modal to the window.
class WidgetDialogs : public DialogService
{
public:
    explicit WidgetDialogs(QWidget *parent = nullptr);

    QStringList chooseFilesToOpen(const OpenDialogRequest &request) override;
    std::optional<SaveDialogResult> chooseSaveLocation(const SaveDialogRequest &request) override;
    PrintOutcome print(const PrintJob &job) override;
    std::optional<LabelTemplate> editLabelSheet(const LabelSheetRequest &request) override;

    // The dialog's name filter for a file type: "vCard (*.vcf *.vcard)".
    static QString nameFilter(FileType type);
    // The name filters of an open request: one filter that takes every allowed type first
    // (so all of them show at once), then one per type.
    static QStringList openFilters(const OpenDialogRequest &request);
    // The file a confirmed save dialog writes: `path` with the extension of the chosen type
    // when its name does not already end in that extension.
    static QString pathWithExtension(const QString &path, FileType type);
    // The file a confirmed save dialog may write, for the file `selected` the dialog asked
    // about replacing: pathWithExtension(selected, type). When that is another name and a file
    // of that name exists, `confirmReplace` is asked about it first; nothing is given when the
    // user would not replace it (the dialog then opens again). So no save ever replaces a file
    // nobody was asked about: "victim.docx" typed with PDF chosen becomes "victim.pdf", and an
    // existing "victim.pdf" is asked about.
    static std::optional<QString> settledPath(const QString &selected, FileType type,
                                              const std::function<bool(const QString &)> &confirmReplace);

private:
    // Asks whether to replace the existing file `path`.
    bool confirmReplace(const QString &path, const QString &title) const;

    QWidget *m_parent = nullptr;
    QtPrintService m_printer;
};
