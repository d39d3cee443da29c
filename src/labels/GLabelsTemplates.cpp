// SPDX-License-Identifier: MIT
#include "labels/GLabelsTemplates.h"

#include "core/Text.h"
#include "core/WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace GLabelsTemplates {

namespace {

// A length as gLabels writes it, in points: "2.625in", "63.5mm", "181.4" (points).
std::optional<double> points(QStringView text)
{
    // Static, so the pattern is compiled once. The unit is optional and must be lower case, and
    // white space may stand before it. A sign is accepted, so a negative length gets through here
    // and has to be judged by the caller.
    static const QRegularExpression length(QStringLiteral(
        "^\\s*([-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?)\\s*(pt|in|mm|cm|pc)?\\s*$"));
    const QRegularExpressionMatch m = length.match(text.toString());
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = m.captured(1).toDouble(&ok);
    // A number matching the pattern can still be too large for a double, such as 1e999.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    const QString unit = m.captured(2);
    // Each unit is scaled to points: "2.625in" gives 189 and "63.5mm" gives 180. A centimetre is
    // ten millimetres, hence 720, and a pica is 12 points.
    if (unit == u"in")
        return value * 72;
    if (unit == u"mm")
        return value * 72 / 25.4;
    if (unit == u"cm")
        return value * 720 / 25.4;
    if (unit == u"pc")
        return value * 12;
    // Reached for "pt" and for a bare number.
    return value;
}

// gLabels' paper ids for the pages label sheets come on (inches).
std::optional<QSizeF> paper(const QString &id)
{
    // The lookup is exact, including case. An id that is not in the table is no error yet:
    // readTemplate then tries the page's own width and height.
    static const QHash<QString, QSizeF> papers{
        {QStringLiteral("US-Letter"), {LabelTemplate::letterWidth, LabelTemplate::letterHeight}},
        {QStringLiteral("US-Legal"), {8.5, 14}},
        {QStringLiteral("US-Executive"), {7.25, 10.5}},
        {QStringLiteral("A3"), {297 / 25.4, 420 / 25.4}},
        {QStringLiteral("A4"), {LabelTemplate::a4Width, LabelTemplate::a4Height}},
        {QStringLiteral("A5"), {148 / 25.4, 210 / 25.4}},
        {QStringLiteral("A6"), {105 / 25.4, 148 / 25.4}},
        {QStringLiteral("B5"), {176 / 25.4, 250 / 25.4}},
    };
    const auto it = papers.constFind(id);
    return it == papers.cend() ? std::nullopt : std::optional<QSizeF>(*it);
}

// The program's kinds where gLabels' description names one ("Return Address Labels",
// "Shipping Labels", "Mailing labels"), else the description itself.
QString kindOf(const QString &description)
{
    // The order of the tests matters. "Return Address Labels" also contains "address", so the
    // narrower phrase has to be tried first, and a text naming both shipping and address counts as
    // Shipping.
    const QString lower = description.toLower();
    if (lower.contains(u"return address"))
        return QStringLiteral("Return Address");
    if (lower.contains(u"shipping"))
        return QStringLiteral("Shipping");
    if (lower.contains(u"address") || lower.contains(u"mailing"))
        return QStringLiteral("Address");
    return description.simplified();
}

// What readRectangle collects from one rectangle, with lengths still in points; readTemplate
// converts them to inches. The other fields mean something only while readable is true.
struct Grid
{
    double width = 0, height = 0, round = 0;
    // Counted because each further Layout overwrites the values of the one before; readTemplate
    // accepts exactly one.
    qsizetype layouts = 0;
    double nx = 0, ny = 0, x0 = 0, y0 = 0, dx = 0, dy = 0;
    // Starts true and is only ever cleared, so one bad attribute anywhere in the rectangle spoils
    // the whole grid.
    bool readable = true;
};

// Returns points. An absent optional attribute gives 0 and leaves `readable` alone, but one that
// is present and malformed clears it even when optional.
double lengthAttribute(const QXmlStreamAttributes &attributes, const QString &name,
                       bool &readable, bool required = true)
{
    if (!attributes.hasAttribute(name)) {
        if (required)
            readable = false;
        return 0;
    }
    const std::optional<double> value = points(attributes.value(name));
    if (!value)
        readable = false;
    return value.value_or(0);
}

// A missing attribute is an empty text, which fails the conversion, so it clears `readable` just
// as 0, a negative number or a fraction does.
double countAttribute(const QXmlStreamAttributes &attributes, const QString &name, bool &readable)
{
    bool ok = false;
    const qlonglong value = attributes.value(name).toLongLong(&ok);
    if (!ok || value < 1)
        readable = false;
    return double(value);
}

// A Label-rectangle and its Layout elements. Leaves the reader at its end element.
Grid readRectangle(QXmlStreamReader &xml)
{
    Grid grid;
    // Copied before the loop, because the reader drops an element's attributes once it moves on.
    const QXmlStreamAttributes attributes = xml.attributes();
    grid.width = lengthAttribute(attributes, QStringLiteral("width"), grid.readable);
    grid.height = lengthAttribute(attributes, QStringLiteral("height"), grid.readable);
    // Optional: without it the corners are square.
    grid.round = lengthAttribute(attributes, QStringLiteral("round"), grid.readable, false);
    while (xml.readNextStartElement()) {
        if (xml.name() == u"Layout") {
            ++grid.layouts;
            const QXmlStreamAttributes layout = xml.attributes();
            grid.nx = countAttribute(layout, QStringLiteral("nx"), grid.readable);
            grid.ny = countAttribute(layout, QStringLiteral("ny"), grid.readable);
            grid.x0 = lengthAttribute(layout, QStringLiteral("x0"), grid.readable);
            grid.y0 = lengthAttribute(layout, QStringLiteral("y0"), grid.readable);
            // The steps may be missing, since a grid with a single column or row needs none;
            // readTemplate then uses the label's own size as pitch.
            grid.dx = lengthAttribute(layout, QStringLiteral("dx"), grid.readable, false);
            grid.dy = lengthAttribute(layout, QStringLiteral("dy"), grid.readable, false);
        }
        // Moves to this child's end element, so that the next round finds its sibling and not
        // something nested inside it.
        xml.skipCurrentElement();
    }
    return grid;
}

// One Template element, the reader at its start. Adds a sheet or an equivalent to `file`, or
// counts it as skipped. Leaves the reader at the element's end.
void readTemplate(QXmlStreamReader &xml, File &file)
{
    // Taken now, because the loop below moves the reader past the start element that holds them.
    const QXmlStreamAttributes attributes = xml.attributes();
    const QString brand = attributes.value(u"brand"_s).toString().trimmed();
    const QString part = attributes.value(u"part"_s).toString().trimmed();
    const QString equivalentOf = attributes.value(u"equiv"_s).toString().trimmed();
    // The underscored attribute wins when both are present.
    const QString description = attributes.hasAttribute(u"_description"_s)
                                    ? attributes.value(u"_description"_s).toString()
                                    : attributes.value(u"description"_s).toString();

    std::optional<Grid> grid;
    // Counts label shapes of every kind, not just rectangles, so that a template mixing a
    // rectangle with a round label can be told apart from a plain one.
    qsizetype labelElements = 0;
    while (xml.readNextStartElement()) {
        if (xml.name().startsWith(u"Label-")) {
            ++labelElements;
            if (xml.name() == u"Label-rectangle") {
                grid = readRectangle(xml);
                // readRectangle has already reached the rectangle's end. Skipping once more would
                // swallow the rest of the Template.
                continue;
            }
        }
        xml.skipCurrentElement();
    }

    // Tested only after the loop, so that each early return below leaves the reader at the
    // template's end, as parse expects.
    if (brand.isEmpty() || part.isEmpty()) {
        ++file.skipped;
        return;
    }
    // Only a template without any label shape is a mere reference, stored until resolve can look
    // up its base. One that names an equivalent but brings its own label is treated as a sheet in
    // its own right.
    if (!equivalentOf.isEmpty() && labelElements == 0) {
        file.equivalents.append({brand, part, equivalentOf});
        return;
    }
    // Round, elliptic and CD labels, several label shapes or grids, and what cannot be read.
    if (labelElements != 1 || !grid || !grid->readable || grid->layouts != 1) {
        ++file.skipped;
        return;
    }

    // A known paper id takes precedence over width and height attributes. Those are read in points
    // and divided by 72, because the page size is in inches like the paper table.
    std::optional<QSizeF> page = paper(attributes.value(u"size"_s).toString());
    if (!page && attributes.hasAttribute(u"width"_s) && attributes.hasAttribute(u"height"_s)) {
        const std::optional<double> width = points(attributes.value(u"width"_s));
        const std::optional<double> height = points(attributes.value(u"height"_s));
        if (width && height)
            page = QSizeF(*width / 72, *height / 72);
    }
    // Either the paper id is unknown and no usable width and height stand in for it, or one of the
    // two could not be read.
    if (!page) {
        ++file.skipped;
        return;
    }

    LabelTemplate t;
    t.source = LabelTemplate::Source::GLabels;
    t.brand = brand;
    t.part = part;
    t.id = LabelTemplate::productId(brand, part);
    t.kind = kindOf(description);
    t.pageWidth = page->width();
    t.pageHeight = page->height();
    t.columns = qint64(grid->nx);
    t.rows = qint64(grid->ny);
    // From points to inches, the unit of LabelTemplate's lengths: 189 points become 2.625.
    t.width = grid->width / 72;
    t.height = grid->height / 72;
    t.left = grid->x0 / 72;
    t.top = grid->y0 / 72;
    // A single column or row has no pitch of its own; gLabels often writes 0 there.
    t.hPitch = t.columns == 1 ? t.width : grid->dx / 72;
    // With one row, the pitch equals the label height, whatever dy says.
    t.vPitch = t.rows == 1 ? t.height : grid->dy / 72;
    // The corner radius stays in points, unlike the lengths above.
    t.cornerRadius = std::max(0.0, grid->round);
    // The grid is still in points, which is what automaticSizing takes, so no conversion is
    // needed.
    const LabelTemplate::Sizing sizing = LabelTemplate::automaticSizing(grid->width, grid->height);
    t.maxFontSize = sizing.maxFontSize;
    t.paddingX = sizing.paddingX;
    t.paddingY = sizing.paddingY;
    if (t.geometryProblem()) { // labels off the page, overlapping, or of no size
        ++file.skipped;
        return;
    }
    file.sheets.append(t);
}

// Lower case makes the lookup ignore case. The line break keeps pairs apart that would otherwise
// run together, such as "ab" with "c" and "a" with "bc".
QString key(const QString &brand, const QString &part)
{
    return brand.toLower() + u'\n' + part.toLower();
}

} // namespace

QString notATemplateFileMessage(const QString &path)
{
    return QCoreApplication::translate("GLabelsTemplates", "%1 isn\u2019t a gLabels template file.")
        .arg(Text::quotedFileName(path));
}

// parse does not return this: a well-formed file whose templates were all skipped is a success
// with no sheets, so choosing this message is up to the caller.
QString noUsableSheetMessage(const QString &path)
{
    return QCoreApplication::translate(
               "GLabelsTemplates", "%1 holds no rectangular label sheet that Quillo can use.")
        .arg(Text::quotedFileName(path));
}

// A template that cannot be used is only counted in `skipped`, but an XML fault anywhere rejects
// the whole file, including templates already collected.
Result<File> parse(const QByteArray &bytes, const QString &path)
{
    const ConversionError notATemplateFile{notATemplateFileMessage(path)};
    if (bytes.size() > maxFileSize)
        return notATemplateFile;
    QXmlStreamReader xml(bytes);
    // The root element's name is the test of the file type.
    if (!xml.readNextStartElement() || xml.name() != u"Glabels-templates")
        return notATemplateFile;
    File file;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"Template")
            readTemplate(xml, file);
        else
            xml.skipCurrentElement();
    }
    // Reading on to the end finds any fault after the root element closes.
    while (!xml.atEnd())
        xml.readNext();
    // One check at the end is enough. After a fault the reader finds no further start elements, so
    // the loops here and in readTemplate stop by themselves and the error is still set.
    if (xml.hasError())
        return notATemplateFile;
    return file;
}

Result<File> read(const QString &path)
{
    const std::optional<QByteArray> bytes = readWholeFile(path, maxFileSize);
    if (!bytes)
        return ConversionError{notATemplateFileMessage(path)};
    return parse(*bytes, path);
}

// Works in two passes: first all sheets with a grid of their own, then the equivalents. An
// equivalent may therefore name a base that appears later in the list or in another file.
QList<LabelTemplate> resolve(const QList<File> &files, const QList<LabelTemplate> &known)
{
    QList<LabelTemplate> sheets;
    QHash<QString, qsizetype> byPart; // brand and part → index in `sheets`
    for (const File &file : files) {
        for (const LabelTemplate &sheet : file.sheets) {
            // With the same brand and part twice, both sheets stay in the list, but equivalents
            // are based on the later one, since insert replaces the index.
            byPart.insert(key(sheet.brand, sheet.part), sheets.size());
            sheets.append(sheet);
        }
    }
    // The equivalents appended below get indexes from here on and are not entered in `byPart`, so
    // one equivalent cannot serve as the base of another.
    const qsizetype ownSheets = sheets.size();
    for (const File &file : files) {
        for (const Equivalent &equivalent : file.equivalents) {
            std::optional<LabelTemplate> base;
            // The base is looked up under the equivalent's own brand, as gLabels gives only a part
            // number for it.
            const auto it = byPart.constFind(key(equivalent.brand, equivalent.equivalentOf));
            if (it != byPart.cend() && *it < ownSheets) {
                base = sheets.at(*it);
            } else {
                // Sheets from the files come first; `known` is tried only when they have no match,
                // and its first match wins. soldAs is asked here instead of comparing part numbers
                // directly.
                for (const LabelTemplate &t : known) {
                    if (t.brand.compare(equivalent.brand, Qt::CaseInsensitive) == 0
                        && t.soldAs(equivalent.equivalentOf)) {
                        base = t;
                        break;
                    }
                }
            }
            // An equivalent whose base is not found is left out of the result without any report.
            if (!base)
                continue;
            // Geometry, page, kind and sizing are taken over from the base; what identifies the
            // product is replaced.
            LabelTemplate sheet = *base;
            sheet.source = LabelTemplate::Source::GLabels;
            sheet.brand = equivalent.brand;
            sheet.part = equivalent.part;
            sheet.id = LabelTemplate::productId(equivalent.brand, equivalent.part);
            // These describe the base product and would be wrong under the new brand and part.
            sheet.alsoSoldAs.clear();
            sheet.sizeText.clear();
            sheet.name.clear();
            sheets.append(sheet);
        }
    }
    return sheets;
}

// Files are read in folder order, then by name, which settles which of two sheets with the same
// brand and part resolve uses as a base. A file that fails to parse is passed over and does not
// stop the rest.
QList<LabelTemplate> readFolders(const QStringList &folders)
{
    QList<File> files;
    for (const QString &folder : folders) {
        const QFileInfoList entries = QDir(folder).entryInfoList(
            {QStringLiteral("*.xml")}, QDir::Files | QDir::Readable, QDir::Name);
        for (const QFileInfo &entry : entries) {
            Result<File> file = read(entry.filePath());
            if (file)
                files.append(std::move(*file));
        }
    }
    // Called once for all folders together, so an equivalent in one folder can refer to a sheet in
    // another.
    return resolve(files);
}

// The user's own folders come before the system's. The result holds only folders that exist, each
// once.
QStringList standardFolders()
{
    QStringList candidates{
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/libglabels/templates"),
        QDir::homePath() + QStringLiteral("/.glabels"),
    };
    QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    // The XDG base directory specification prescribes this default for a variable that is unset or
    // empty.
    if (dataDirs.isEmpty())
        dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    // An empty entry, as in "/usr/share::/opt/share", would otherwise yield a path starting at the
    // file system's root.
    for (const QString &dir : dataDirs.split(u':', Qt::SkipEmptyParts)) {
        candidates.append(dir + QStringLiteral("/libglabels-3.0/templates"));
        candidates.append(dir + QStringLiteral("/glabels-qt/templates"));
    }
    QStringList folders;
    for (const QString &candidate : candidates) {
        // Cleaning first lets the duplicate test work: "/usr/share/" and "/usr/share" in the
        // variable lead to the same folder, once with a doubled slash.
        const QString clean = QDir::cleanPath(candidate);
        if (QFileInfo(clean).isDir() && !folders.contains(clean))
            folders.append(clean);
    }
    return folders;
}

} // namespace GLabelsTemplates
