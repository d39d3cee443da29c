// SPDX-License-Identifier: MIT
#pragma once

#include "model/DialogService.h"
#include "ui/QtPrintService.h"

#include <QStringList>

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

private:
    QWidget *m_parent = nullptr;
    QtPrintService m_printer;
};
