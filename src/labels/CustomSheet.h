// SPDX-License-Identifier: MIT
#pragma once

#include "core/Result.h"
#include "labels/LabelTemplate.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// A label sheet of the user's own as JSON: the small files in the sheets folder
// (SheetLibrary), the sheet a design carries so that it opens on another machine, and what
// `quillo-cli labels --sheet` reads.
//
// One JSON object: "format" ("quillo-sheet"), "version" (1), "id", "name", and the geometry
// in points (1/72 inch) under the names `quillo-cli templates` uses: "pageWidth",
// "pageHeight", "columns", "rows", "labelWidth", "labelHeight", "left", "top", "hPitch",
// "vPitch"; optionally "brand", "part", "alsoSoldAs" (an array), "kind" and "cornerRadius".
// The font limit and padding are not stored: they follow the label size by the one rule
// (LabelTemplate::automaticSizing). Unknown keys are ignored.
namespace CustomSheet {

const QString &formatTag(); // "quillo-sheet"

// The object of a sheet; lengths rounded to a millionth of a point, so that a sheet written,
// read and written again gives the same text.
QJsonObject toJson(const LabelTemplate &sheet);
// The sheet in such an object (source Custom), or why not: a key missing or of the wrong
// type gives `notASheet`; a geometry that cannot be printed gives "`notASheet` The labels
// run off …" with the geometry's own sentence (LabelTemplate::geometryProblem).
Result<LabelTemplate> fromJson(const QJsonObject &object, const QString &path);

// The bytes of a sheet file, indented, keys sorted.
QByteArray toBytes(const LabelTemplate &sheet);
// The sheet in a file's bytes: also "format" must be "quillo-sheet". Every failure names the
// file, `path`.
Result<LabelTemplate> parse(const QByteArray &bytes, const QString &path);
// parse() of the file at `path`; a missing, unreadable or oversized file gives
// notASheetMessage.
Result<LabelTemplate> read(const QString &path);

// True when the bytes look like a sheet file rather than something else (a gLabels template
// file): a JSON object, whatever is in it.
bool looksLikeSheetFile(const QByteArray &bytes);

// "“name” isn’t a Quillo label sheet."
QString notASheetMessage(const QString &path);

// Geometry equal to within a millionth of a point, and the same id, name, brand, part, kind
// and corner: what a design compares its sheet by, so that the rounding of the file's
// numbers never makes a design look edited.
bool sameSheet(const LabelTemplate &a, const LabelTemplate &b);

} // namespace CustomSheet
