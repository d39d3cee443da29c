// SPDX-License-Identifier: MIT
// quillo-cli templates: the label catalogue as JSON, in the order the window offers it.
#include "CliSupport.h"

#include "labels/LabelTemplate.h"

#include <QJsonArray>
#include <QJsonObject>

int runTemplates(QStringList args)
{
    if (!args.isEmpty())
        return Cli::usage(QStringLiteral("templates takes no arguments"));
    QJsonArray array;
    for (const LabelTemplate &t : LabelTemplate::all()) {
        array.append(QJsonObject{
            {QStringLiteral("id"), t.id},
            {QStringLiteral("title"), t.title()},
            {QStringLiteral("kind"), t.kind},
            {QStringLiteral("detail"), t.detail()},
        });
    }
    Cli::printJson(QJsonDocument(array));
    return Cli::exitSuccess;
}
