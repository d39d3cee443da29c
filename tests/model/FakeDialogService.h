// SPDX-License-Identifier: MIT
#pragma once

#include "model/DialogService.h"

#include <QList>
#include <QStringList>

#include <optional>

// A dialog service that plays back scripted answers and remembers what it was asked. A dialog
// nobody scripted counts as cancelled and is counted in `unscripted`, so a test can tell an
// unexpected dialog from a cancelled one.
class FakeDialogService : public DialogService
{
public:
    QList<QStringList> openAnswers;
    QList<std::optional<SaveDialogResult>> saveAnswers;
    QList<PrintOutcome> printAnswers;
    QList<std::optional<LabelTemplate>> sheetAnswers;

    QList<OpenDialogRequest> openRequests;
    QList<SaveDialogRequest> saveRequests;
    QList<PrintJob> printJobs;
    QList<LabelSheetRequest> sheetRequests;
    int unscripted = 0;

    QStringList chooseFilesToOpen(const OpenDialogRequest &request) override
    {
        openRequests.append(request);
        if (openAnswers.isEmpty()) {
            ++unscripted;
            return {};
        }
        return openAnswers.takeFirst();
    }

    std::optional<SaveDialogResult> chooseSaveLocation(const SaveDialogRequest &request) override
    {
        saveRequests.append(request);
        if (saveAnswers.isEmpty()) {
            ++unscripted;
            return std::nullopt;
        }
        return saveAnswers.takeFirst();
    }

    PrintOutcome print(const PrintJob &job) override
    {
        printJobs.append(job);
        if (printAnswers.isEmpty()) {
            ++unscripted;
            return PrintOutcome::Cancelled;
        }
        return printAnswers.takeFirst();
    }

    std::optional<LabelTemplate> editLabelSheet(const LabelSheetRequest &request) override
    {
        sheetRequests.append(request);
        if (sheetAnswers.isEmpty()) {
            ++unscripted;
            return std::nullopt;
        }
        return sheetAnswers.takeFirst();
    }
};
