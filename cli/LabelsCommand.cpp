// SPDX-License-Identifier: MIT
// quillo-cli labels FILE… -o OUT.pdf|OUT.docx [--template ID] [--design FILE.quillo]
//                         [--repeat [ID]] [--outlines] [--region CC]
// The label sheet the window would make of these contact files: addressed contacts only,
// each resolved through the layout, labels that come out empty left off; with --repeat one
// contact fills one sheet.
#include "CliSupport.h"

#include "designs/SavedDesign.h"
#include "labels/LabelDocx.h"
#include "labels/LabelLayout.h"
#include "labels/LabelPDF.h"

#include <QFileInfo>

#include <algorithm>

namespace {

bool isContactId(const QString &text)
{
    return !text.isEmpty() && text.size() <= 18
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool isKnownTemplate(const QString &id)
{
    const QList<LabelTemplate> &all = LabelTemplate::all();
    return std::any_of(all.begin(), all.end(), [&](const LabelTemplate &t) { return t.id == id; });
}

} // namespace

int runLabels(QStringList args)
{
    QStringList files;
    QString output;
    QString templateId;
    QString designPath;
    QString region;
    bool repeat = false;
    QString repeatId;
    bool outlines = false;
    QString error;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == u"-o" || arg == u"--output") {
            if (!Cli::takeValue(args, arg, output, error))
                return Cli::usage(error);
        } else if (arg == u"--template") {
            if (!Cli::takeValue(args, arg, templateId, error))
                return Cli::usage(error);
            if (!isKnownTemplate(templateId))
                return Cli::usage(QStringLiteral("unknown template %1 (see quillo-cli templates)")
                                      .arg(templateId));
        } else if (arg == u"--design") {
            if (!Cli::takeValue(args, arg, designPath, error))
                return Cli::usage(error);
        } else if (arg == u"--region") {
            if (!Cli::takeRegion(args, region, error))
                return Cli::usage(error);
        } else if (arg == u"--repeat") {
            repeat = true;
            // The contact id is optional; a number right after --repeat is one.
            if (!args.isEmpty() && isContactId(args.first()))
                repeatId = args.takeFirst();
        } else if (arg == u"--outlines") {
            outlines = true;
        } else if (!Cli::takeFileArgument(arg, args, files, error)) {
            return Cli::usage(error);
        }
    }
    if (files.isEmpty())
        return Cli::usage(QStringLiteral("labels needs at least one contact file"));
    if (output.isEmpty())
        return Cli::usage(QStringLiteral("labels needs -o OUT.pdf or -o OUT.docx"));
    const QString kind = QFileInfo(output).suffix().toLower();
    if (kind != u"pdf" && kind != u"docx")
        return Cli::usage(QStringLiteral("the output must end in .pdf or .docx"));

    LabelStyle style;
    LabelTemplate labelTemplate = LabelTemplate::named(QString());
    if (!designPath.isEmpty()) {
        const Result<SavedDesign> design = SavedDesign::read(designPath);
        if (!design)
            return Cli::fail(design.error().message);
        style = design->style;
        labelTemplate = LabelTemplate::named(design->labelType);
        repeat = repeat || design->repeatOneContact;
    }
    if (!templateId.isEmpty())
        labelTemplate = LabelTemplate::named(templateId);

    const std::optional<LoadedFile> loaded = Cli::loadContacts(files, region);
    if (!loaded)
        return Cli::exitFailure;

    QList<const ContactRecord *> addressed;
    for (const ContactRecord &record : loaded->records) {
        if (record.hasAddress)
            addressed.append(&record);
    }
    if (repeat && !repeatId.isEmpty()) {
        const qint64 id = repeatId.toLongLong();
        const auto found = std::find_if(addressed.begin(), addressed.end(),
                                        [&](const ContactRecord *r) { return r->id == id; });
        if (found == addressed.end())
            return Cli::usage(QStringLiteral("no contact with an address has id %1").arg(id));
        addressed = {*found};
    }

    QList<QStringList> labels;
    if (repeat) {
        if (!addressed.isEmpty()) {
            const QStringList lines = LabelLayout::resolve(style.layout, addressed.first()->row);
            if (!lines.isEmpty())
                labels = QList<QStringList>(labelTemplate.perSheet(), lines);
        }
    } else {
        labels.reserve(addressed.size());
        for (const ContactRecord *record : addressed) {
            QStringList lines = LabelLayout::resolve(style.layout, record->row);
            if (!lines.isEmpty())
                labels.append(std::move(lines));
        }
    }

    const std::optional<LabelImage> image = LabelImage::fromPNG(style.imagePNG);
    const QByteArray bytes = kind == u"pdf"
                                 ? LabelPDF::make(labels, labelTemplate, style, image, outlines)
                                 : LabelDocx::make(labels, labelTemplate, style, image);
    if (bytes.isEmpty() || !Cli::writeAtomically(output, bytes))
        return Cli::fail(Cli::couldNotSave(output));
    return Cli::exitSuccess;
}
