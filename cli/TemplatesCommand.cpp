// SPDX-License-Identifier: MIT
// quillo-cli templates: the label catalogue as JSON, in the order the window offers it: the
// built-in sheets, those of the installed gLabels template files, the user's own sheets.
#include "CliSupport.h"

#include <QCoreApplication>

#include "labels/LabelTemplate.h"
#include "labels/TemplateCatalogue.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace {

// Inches to points, to a ten-thousandth: enough for any sheet, and free of the binary
// noise of the conversion (181.4, not 181.39999999999998).
double points(double inches)
{
    return std::round(inches * 72 * 10000) / 10000;
}

QString sourceName(LabelTemplate::Source source)
{
    switch (source) {
    case LabelTemplate::Source::BuiltIn:
        return QStringLiteral("built-in");
    case LabelTemplate::Source::GLabels:
        return QStringLiteral("gLabels");
    case LabelTemplate::Source::Custom:
        break;
    }
    return QStringLiteral("custom");
}

} // namespace

int runTemplates(QStringList args)
{
    if (!args.isEmpty())
        return Cli::usage(QCoreApplication::translate("Cli", "templates takes no arguments"));
    QJsonArray array;
    // Held in a variable: a loop over templates() of the temporary itself would read a list
    // that is gone.
    const TemplateCatalogue catalogue = Cli::catalogue();
    for (const LabelTemplate &t : catalogue.templates()) {
        array.append(QJsonObject{
            {QStringLiteral("id"), t.id},
            {QStringLiteral("title"), t.title()},
            {QStringLiteral("kind"), t.kind},
            {QStringLiteral("detail"), t.detail()},
            {QStringLiteral("brand"), t.brand},
            {QStringLiteral("part"), t.part},
            {QStringLiteral("alsoSoldAs"), QJsonArray::fromStringList(t.alsoSoldAs)},
            {QStringLiteral("page"), t.pageName()},
            {QStringLiteral("pageWidth"), points(t.pageWidth)},
            {QStringLiteral("pageHeight"), points(t.pageHeight)},
            {QStringLiteral("columns"), t.columns},
            {QStringLiteral("rows"), t.rows},
            {QStringLiteral("labelWidth"), points(t.width)},
            {QStringLiteral("labelHeight"), points(t.height)},
            {QStringLiteral("left"), points(t.left)},
            {QStringLiteral("top"), points(t.top)},
            {QStringLiteral("hPitch"), points(t.hPitch)},
            {QStringLiteral("vPitch"), points(t.vPitch)},
            {QStringLiteral("source"), sourceName(t.source)},
        });
    }
    Cli::printJson(QJsonDocument(array));
    return Cli::exitSuccess;
}
