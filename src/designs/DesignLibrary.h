// SPDX-License-Identifier: MIT
#pragma once

#include "core/Result.h"
#include "designs/SavedDesign.h"

#include <QString>
#include <QStringList>

#include <variant>

// The designs folder: the user's saved designs, one design file each, in
// "<XDG data home>/Quillo/Designs" (QStandardPaths::GenericDataLocation). Nothing is cached:
// every call looks at the folder afresh. Paths are local file paths.
namespace DesignLibrary {

// The design file extension, compared exactly: "Club.QUILLO" is not a design file here.
inline const QString fileExtension = QStringLiteral("quillo");

// The designs folder, created (with its parents) on every call. A folder that cannot be
// created is not reported; the read or write that follows fails on its own.
QString folder();

// The names stored inside the readable design files of the folder, sorted with
// Text::localizedStandardCompare (stable, so equal names keep the folder's order). Files that
// are not designs are left out without a word; two files with the same inside name give the
// name twice.
QStringList names();

// The file for a design name: every "/", ":" and NUL becomes "-", then ".quillo" is added,
// inside folder(). "a/b:c" is kept in "a-b-c.quillo". A name that would leave no usable file
// name (empty, or only dots, which would make a hidden "..quillo" or ".quillo") is stored as
// "Untitled.quillo" (empty) or with each dot turned into "-" ("--.quillo" for "..").
QString url(const QString &name);

// The design in the file at `path`; every failure is "“name.quillo” isn’t a Quillo design."
Result<SavedDesign> read(const QString &path);
// read(url(name)).
Result<SavedDesign> load(const QString &name);
// Writes the design to url(design.name), replacing any file there, and gives that path. A
// failure gives the system's description of it.
Result<QString> save(const SavedDesign &design);
// Writes the design file at `path` atomically: the file is replaced whole or left as it was.
// A failure gives the system's description of it.
Result<std::monostate> write(const SavedDesign &design, const QString &path);
// Moves url(name) to the Trash; where no Trash can be used the file is removed. Failures are
// not reported (the file may already be gone).
void remove(const QString &name);
// Moves the file at `path` to the Trash in the same way (the sheets folder uses it too).
void moveToTrash(const QString &path);

} // namespace DesignLibrary
