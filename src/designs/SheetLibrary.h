// SPDX-License-Identifier: MIT
#pragma once

#include "core/Result.h"
#include "labels/LabelTemplate.h"

#include <QList>
#include <QString>
#include <QStringList>

// The user's own label sheets: one small JSON file each (CustomSheet) in
// "<XDG data home>/Quillo/Sheets", beside the designs folder. Nothing is cached: every call
// looks at the folder afresh. Paths are local file paths.
namespace SheetLibrary {

// The sheets folder, created (with its parents) on every call.
QString folder();

// The readable sheet files of the folder (*.json), sorted by their names as the user sees
// them (Text::localizedStandardCompare). Files that are not sheets are passed over; of two
// files with the same id the first in that order counts. Makes no folder.
QList<LabelTemplate> sheets();

// The file of the sheet with that id: the id with every character other than a letter, a
// digit, "-", "_" and "." turned into "-" (and a leading dot into "-"), then ".json".
QString path(const QString &id);

// A new id for a sheet named `name`: "custom-" and the name in lower-case letters and digits
// joined by "-" ("custom-my-labels"), with " -2", "-3", … added when `taken` has it already.
QString newId(const QString &name, const QStringList &taken);

// Writes the sheet to path(sheet.id), replacing any file there, and gives that path. A
// failure gives the system's description of it.
Result<QString> save(const LabelTemplate &sheet);
// Moves path(id) to the Trash; where no Trash can be used the file is removed.
void remove(const QString &id);

} // namespace SheetLibrary
