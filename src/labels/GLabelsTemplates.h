// SPDX-License-Identifier: MIT
#pragma once

#include "core/Result.h"
#include "labels/LabelTemplate.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// gLabels' template files: the XML database of label products that gLabels 3 and glabels-qt
// install (root element "Glabels-templates", one "Template" element per product). Quillo
// takes the rectangular sheets with one grid of labels from them; round, elliptic and CD
// labels, sheets with several grids, sheets whose labels leave the page and templates it
// cannot read are left out. A template written as "equiv" of another (the same sheet under
// another product number) gets that template's geometry.
//
// Lengths are gLabels' "%g" followed by a unit: pt (also when there is none), in, mm, cm or
// pc. Pages are named by gLabels' paper ids ("US-Letter", "A4", …) or, for "Other", given
// by the template's own width and height.
namespace GLabelsTemplates {

// One product that names another as the same sheet.
struct Equivalent
{
    QString brand;
    QString part;
    QString equivalentOf; // the part of the same brand whose geometry it shares
};

// What one template file holds: its usable sheets (source GLabels, ids by
// LabelTemplate::productId), the equivalents still to be resolved, and how many templates
// were left out.
struct File
{
    QList<LabelTemplate> sheets;
    QList<Equivalent> equivalents;
    qsizetype skipped = 0;
};

// The largest template file that is read. gLabels' largest is under 1 MB.
constexpr qint64 maxFileSize = qint64(16) * 1024 * 1024;

// The sheets of a template file's bytes. A file that is not well-formed XML or whose root is
// not "Glabels-templates" gives "“name” isn’t a gLabels template file.", `path` naming it.
Result<File> parse(const QByteArray &xml, const QString &path);
// parse() of the file at `path`; a missing, unreadable or oversized file gives the same
// message.
Result<File> read(const QString &path);

// The sheets of all the files, each file's own first, then each equivalent as a sheet of its
// own with the geometry of the sheet it names, looked up among the files' sheets and then in
// `known` (the built-in catalogue, for instance). Equivalents whose sheet is nowhere (or was
// left out) are dropped. The order is the files' order.
QList<LabelTemplate> resolve(const QList<File> &files, const QList<LabelTemplate> &known = {});

// Every template file (*.xml) in the folders, in folder order and by name within a folder,
// equivalents resolved across all of them. Files that are not template files (gLabels keeps
// its paper sizes and categories beside them) and unreadable ones are passed over.
QList<LabelTemplate> readFolders(const QStringList &folders);

// Where gLabels keeps its template files: the user's own folders first
// ($XDG_CONFIG_HOME/libglabels/templates, ~/.glabels), then libglabels-3.0/templates and
// glabels-qt/templates under each of the system's data folders ($XDG_DATA_DIRS, by default
// /usr/local/share and /usr/share). Folders that do not exist are left out.
QStringList standardFolders();

// "“name” isn’t a gLabels template file."
QString notATemplateFileMessage(const QString &path);
// "“name” holds no rectangular label sheet that Quillo can use."
QString noUsableSheetMessage(const QString &path);

} // namespace GLabelsTemplates
