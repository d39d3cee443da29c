// SPDX-License-Identifier: MIT
#pragma once

#include "contacts/ContactRecord.h"
#include "contacts/PackedRecords.h"
#include "core/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

// The contact files currently loaded and their sorted, numbered records.
struct LoadedFile
{
    QStringList sources;           // file paths in the order they were handed over; never empty
    QList<ContactRecord> records;

    // The first source's file name without its extension.
    QString baseName() const;
    // One source: its file name; several: "3 files".
    QString title() const;
    qsizetype addressedCount() const;
    // "12 contacts · 10 with an address"
    QString summary() const;
};

// The same records held compactly (PackedRecords), for a run that reads them in order a
// few at a time: the batch command's label sheet of a long list.
struct PackedFile
{
    QStringList sources;
    PackedRecords records; // sorted and numbered as LoadedFile::records
};

// The one way a set of contact files becomes the program's list of records.
namespace ContactLoader {

// Reads every file in order (.vcf/.vcard as vCard, anything else through the spreadsheet
// importer), joins the records (each knowing its file: ContactRecord::source), sorts them
// stably by sort key in the localized standard order and numbers them from 0. The first
// file that fails ends the load with its error; no records at all give "No contacts were
// found in that file.". `homeRegion` is the upper-case region code addresses are formatted
// for (AddressFormat::homeRegion() in the program). Safe to call from any thread.
Result<LoadedFile> load(const QStringList &paths, const QString &homeRegion);

// The same records in the same order, with the same errors, held compactly: a spreadsheet
// or text file's records are packed as they are read, never all held as ContactRecords.
Result<PackedFile> loadPacked(const QStringList &paths, const QString &homeRegion);

} // namespace ContactLoader
