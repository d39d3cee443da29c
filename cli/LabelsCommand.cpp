// SPDX-License-Identifier: MIT
// quillo-cli labels FILE… -o OUT.pdf|OUT.docx [--template ID] [--sheet FILE]
//                         [--design FILE.quillo] [--repeat [ID]] [--start N] [--copies N]
//                         [--outlines] [--region CC]
//                         [--skip-duplicates] [--only IDS] [--exclude IDS] [--match TEXT]
// The label sheet the window would make of these contact files, by the window's own rule
// (LabelSheet): the chosen contacts with an address, each resolved through the layout,
// labels that come out empty left off; with --repeat one contact fills one sheet, picked
// among all addressed contacts as the window picks it. With nothing to print it fails as
// the window does and writes nothing.
#include "CliSupport.h"

#include "core/Text.h"
#include "core/WholeFile.h"
#include "designs/SavedDesign.h"
#include "labels/CustomSheet.h"
#include "labels/GLabelsTemplates.h"
#include "labels/LabelDocx.h"
#include "labels/LabelPDF.h"
#include "labels/LabelSheet.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The command line, as given.
struct LabelsOptions
{
    QStringList files;
    QString output;
    QString templateId;
    QString sheetPath; // a sheet file of one's own or a gLabels template file
    QString designPath;
    QString region;
    bool repeat = false;
    QString repeatId; // "" for the first addressed contact
    bool outlines = false;
    Cli::ChoiceOptions choice;
    std::optional<qint64> start;  // --start N, checked against the sheet once it is known
    qint64 copies = 1;
};

// The sheet to make: the default design, or the design file's, with the options on top.
struct SheetDesign
{
    LabelStyle style;
    LabelTemplate labelTemplate = LabelTemplate::named(QString());
    bool repeat = false;
};

// Reads the options, or gives the usage error that stops the command.
std::optional<int> parseOptions(QStringList args, LabelsOptions &options)
{
    QString error;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == u"-o" || arg == u"--output") {
            if (!Cli::takeValue(args, arg, options.output, error))
                return Cli::usage(error);
        } else if (arg == u"--template") {
            if (!Cli::takeValue(args, arg, options.templateId, error))
                return Cli::usage(error);
        } else if (arg == u"--sheet") {
            if (!Cli::takeValue(args, arg, options.sheetPath, error))
                return Cli::usage(error);
        } else if (arg == u"--design") {
            if (!Cli::takeValue(args, arg, options.designPath, error))
                return Cli::usage(error);
        } else if (arg == u"--region") {
            if (!Cli::takeRegion(args, options.region, error))
                return Cli::usage(error);
        } else if (arg == u"--repeat") {
            options.repeat = true;
            // The contact id is optional; a number right after --repeat is one.
            if (!args.isEmpty() && Cli::isContactId(args.first()))
                options.repeatId = args.takeFirst();
        } else if (arg == u"--outlines") {
            options.outlines = true;
        } else if (arg == u"--start" || arg == u"--copies") {
            QString value;
            if (!Cli::takeValue(args, arg, value, error))
                return Cli::usage(error);
            bool ok = false;
            const qint64 number = value.toLongLong(&ok);
            if (arg == u"--start") {
                if (!ok || number < 1)
                    return Cli::usage(
                        QCoreApplication::translate("Cli", "--start takes a label number from 1"));
                options.start = number;
            } else {
                if (!ok || number < 1 || number > LabelSheet::Placement::maxCopies)
                    return Cli::usage(
                        QCoreApplication::translate("Cli", "--copies takes a number from 1 to %1")
                            .arg(LabelSheet::Placement::maxCopies));
                options.copies = number;
            }
        } else if (const Cli::Taken taken = Cli::takeChoiceOption(arg, args, options.choice, error);
                   taken != Cli::Taken::No) {
            if (taken == Cli::Taken::Failed)
                return Cli::usage(error);
        } else if (!Cli::takeFileArgument(arg, args, options.files, error)) {
            return Cli::usage(error);
        }
    }
    if (options.files.isEmpty())
        return Cli::usage(QCoreApplication::translate("Cli", "labels needs at least one contact file"));
    if (options.output.isEmpty())
        return Cli::usage(QCoreApplication::translate("Cli", "labels needs -o OUT.pdf or -o OUT.docx"));
    const QString kind = QFileInfo(options.output).suffix().toLower();
    if (kind != u"pdf" && kind != u"docx")
        return Cli::usage(QCoreApplication::translate("Cli", "the output must end in .pdf or .docx"));
    return std::nullopt;
}

// The sheet `text` names (an id or a product number): among the built-in sheets and the
// user's own first, then among gLabels' (read only when needed).
std::optional<LabelTemplate> findSheet(const QString &text)
{
    if (std::optional<LabelTemplate> found = Cli::catalogue(false).find(text))
        return found;
    return Cli::catalogue().find(text);
}

// The one sheet of `sheets` that `name` names: by id, product number, or brand and number.
std::optional<LabelTemplate> pickSheet(const QList<LabelTemplate> &sheets, const QString &name)
{
    for (const LabelTemplate &t : sheets) {
        if (t.id.compare(name, Qt::CaseInsensitive) == 0 || t.soldAs(name)
            || (t.brand + u' ' + t.part).compare(name, Qt::CaseInsensitive) == 0)
            return t;
    }
    return std::nullopt;
}

// The sheet of --sheet FILE: a sheet file of one's own, or the one sheet of a gLabels
// template file (named by --template when it holds several). A file that cannot be read or
// used fails; a file of several sheets with none (or no such one) named is a usage error.
struct SheetFromFile
{
    std::optional<LabelTemplate> sheet;
    std::optional<QString> failure; // exit 1
    std::optional<QString> usage;   // exit 2
};

SheetFromFile sheetFromFile(const LabelsOptions &options)
{
    const QString &path = options.sheetPath;
    const std::optional<QByteArray> bytes = readWholeFile(path, GLabelsTemplates::maxFileSize);
    if (!bytes)
        return {std::nullopt,
                QCoreApplication::translate("Cli", "Couldn’t read %1.").arg(Text::quotedFileName(path)),
                {}};
    if (CustomSheet::looksLikeSheetFile(*bytes)) {
        Result<LabelTemplate> sheet = CustomSheet::parse(*bytes, path);
        if (!sheet)
            return {std::nullopt, sheet.error().message, {}};
        return {std::move(*sheet), {}, {}};
    }
    const Result<GLabelsTemplates::File> file = GLabelsTemplates::parse(*bytes, path);
    if (!file)
        return {std::nullopt, file.error().message, {}};
    const QList<LabelTemplate> sheets = GLabelsTemplates::resolve({*file}, LabelTemplate::all());
    if (sheets.isEmpty())
        return {std::nullopt, GLabelsTemplates::noUsableSheetMessage(path), {}};
    if (!options.templateId.isEmpty()) {
        if (std::optional<LabelTemplate> named = pickSheet(sheets, options.templateId))
            return {std::move(named), {}, {}};
        return {std::nullopt, {},
                QCoreApplication::translate("Cli", "%1 holds no label sheet %2")
                    .arg(Text::quotedFileName(path), options.templateId)};
    }
    if (sheets.size() > 1) {
        QStringList ids;
        for (const LabelTemplate &t : sheets)
            ids.append(t.id);
        return {std::nullopt, {},
                QCoreApplication::translate("Cli",
                                            "%1 holds %2 label sheets; name one with --template: %3")
                    .arg(Text::quotedFileName(path), QString::number(sheets.size()),
                         ids.join(u", "_s))};
    }
    return {sheets.constFirst(), {}, {}};
}

// The design file's template, repeat choice and style (the defaults without one), with
// --sheet, --template and --repeat taking precedence. A design whose sheet is nowhere here
// prints on the sheet it carries; one that carries none falls back to the first sheet.
Result<SheetDesign> sheetDesign(const LabelsOptions &options, const LabelTemplate *chosen)
{
    SheetDesign sheet;
    if (!options.designPath.isEmpty()) {
        const Result<SavedDesign> design = SavedDesign::read(options.designPath);
        if (!design)
            return design.error();
        sheet.style = design->style;
        if (std::optional<LabelTemplate> known = findSheet(design->labelType))
            sheet.labelTemplate = *known;
        else if (design->sheet)
            sheet.labelTemplate = *design->sheet;
        else
            sheet.labelTemplate = LabelTemplate::named(design->labelType);
        sheet.repeat = design->repeatOneContact;
    }
    if (chosen)
        sheet.labelTemplate = *chosen;
    sheet.repeat = sheet.repeat || options.repeat;
    return sheet;
}

// The id --repeat ID names, which must be one of an addressed contact; none without an id.
std::optional<qint64> repeatedContact(const LabelsOptions &options,
                                      const QList<ContactRecord> &records, QString &error)
{
    if (options.repeatId.isEmpty())
        return std::nullopt;
    const qint64 id = options.repeatId.toLongLong();
    const bool addressed = std::any_of(records.begin(), records.end(), [&](const ContactRecord &r) {
        return r.hasAddress() && r.id == id;
    });
    if (!addressed)
        error = QCoreApplication::translate("Cli", "no contact with an address has id %1").arg(id);
    return id;
}

bool isPDF(const LabelsOptions &options)
{
    return QFileInfo(options.output).suffix().toLower() == u"pdf";
}

// The PDF goes straight into the file as its pages are drawn, each page's labels made as it
// is drawn, so that a long run never holds the document or the lines of all its labels in
// memory; all of it is written, or nothing (an earlier file stays).
bool writePDF(LabelSheet::LabelFeed &labels, const SheetDesign &sheet,
              const LabelsOptions &options, qint64 firstSlot)
{
    const std::optional<LabelImage> image = LabelImage::fromPNG(sheet.style.imagePNG);
    QSaveFile file(options.output);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const LabelPDF::LabelFeed feed = [&labels](qsizetype count) { return labels.take(count); };
    // Flushed before the commit: Qt 6.4's QSaveFile::commit() ignores an error of its own
    // final flush (a full disk, a file size limit) and renames the cut-off file into place.
    if (!LabelPDF::write(file, feed, sheet.labelTemplate, sheet.style, image, options.outlines,
                         firstSlot)
        || !file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool writeDocx(const QList<QStringList> &labels, const SheetDesign &sheet,
               const LabelsOptions &options, qint64 firstSlot)
{
    const std::optional<LabelImage> image = LabelImage::fromPNG(sheet.style.imagePNG);
    const QByteArray bytes =
        LabelDocx::make(labels, sheet.labelTemplate, sheet.style, image, firstSlot);
    return !bytes.isEmpty() && Cli::writeAtomically(options.output, bytes);
}

} // namespace

int runLabels(QStringList args)
{
    LabelsOptions options;
    if (const std::optional<int> stop = parseOptions(std::move(args), options))
        return *stop;

    // The sheet chosen on the command line, if any: --sheet FILE, else --template ID.
    std::optional<LabelTemplate> chosenSheet;
    if (!options.sheetPath.isEmpty()) {
        SheetFromFile fromFile = sheetFromFile(options);
        if (fromFile.usage)
            return Cli::usage(*fromFile.usage);
        if (fromFile.failure)
            return Cli::fail(*fromFile.failure);
        chosenSheet = std::move(fromFile.sheet);
    } else if (!options.templateId.isEmpty()) {
        chosenSheet = findSheet(options.templateId);
        if (!chosenSheet)
            return Cli::usage(QCoreApplication::translate(
                                  "Cli", "unknown template %1 (see quillo-cli templates)")
                                  .arg(options.templateId));
    }

    const Result<SheetDesign> sheet = sheetDesign(options, chosenSheet ? &*chosenSheet : nullptr);
    if (!sheet)
        return Cli::fail(sheet.error().message);
    const qint64 perSheet = sheet->labelTemplate.perSheet();
    if (options.start && *options.start > perSheet)
        return Cli::usage(QCoreApplication::translate(
                              "Cli", "--start %1 is past the last label of %2 (%3 per sheet)")
                              .arg(*options.start)
                              .arg(sheet->labelTemplate.title())
                              .arg(perSheet));
    const LabelSheet::Placement placement{options.start.value_or(1), options.copies};

    const qint64 firstSlot = placement.firstSlot(sheet->labelTemplate);
    // A PDF of every contact, one label each (a mailing), reads its contacts into compact
    // records and makes each page's labels as it is drawn: a list of a million contacts
    // then takes a fraction of the memory it takes as the window's records. The labels are
    // the same as below.
    if (isPDF(options) && !sheet->repeat && Cli::choosesEveryone(options.choice)) {
        const std::optional<PackedFile> packed =
            Cli::loadPackedContacts(options.files, options.region);
        if (!packed)
            return Cli::exitFailure;
        LabelSheet::LabelFeed labels(packed->records, sheet->style, placement);
        if (labels.atEnd())
            return Cli::fail(LabelSheet::noAddressMessage());
        if (!writePDF(labels, *sheet, options, firstSlot))
            return Cli::fail(Cli::couldNotSave(options.output));
        return Cli::exitSuccess;
    }

    std::optional<LoadedFile> loaded = Cli::loadContacts(options.files, options.region);
    if (!loaded)
        return Cli::exitFailure;

    QString error;
    const std::optional<qint64> repeatId = repeatedContact(options, loaded->records, error);
    if (!error.isEmpty())
        return Cli::usage(error);

    const ContactChoice::Mask chosen = Cli::choose(*loaded, options.choice, error);
    if (!error.isEmpty())
        return Cli::usage(error);

    bool written = false;
    if (isPDF(options)) {
        LabelSheet::LabelFeed labels(loaded->records, chosen, sheet->labelTemplate, sheet->style,
                                     sheet->repeat, repeatId, placement);
        if (labels.atEnd())
            return Cli::fail(LabelSheet::emptySheetMessage(loaded->records, chosen, sheet->repeat));
        written = writePDF(labels, *sheet, options, firstSlot);
    } else {
        const QList<QStringList> labels = LabelSheet::labelContents(
            loaded->records, chosen, sheet->labelTemplate, sheet->style, sheet->repeat, repeatId,
            placement);
        if (labels.isEmpty())
            return Cli::fail(LabelSheet::emptySheetMessage(loaded->records, chosen, sheet->repeat));
        // The labels hold all the Word sheet shows: the contacts' memory goes back before
        // the document is made, which for a long run is as much again.
        loaded.reset();
        written = writeDocx(labels, *sheet, options, firstSlot);
    }
    if (!written)
        return Cli::fail(Cli::couldNotSave(options.output));
    return Cli::exitSuccess;
}
