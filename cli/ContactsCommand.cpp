// SPDX-License-Identifier: MIT
// quillo-cli contacts FILE… [--region CC]: the loaded, sorted records as JSON, one object
// per record with its row keyed by the address column headings.
#include "CliSupport.h"

#include "contacts/VCardConverter.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

QJsonObject toJson(const ContactRecord &record)
{
    QJsonObject row;
    const QStringList &headers = VCardConverter::headers();
    for (qsizetype i = 0; i < headers.size(); ++i)
        row.insert(headers.at(i), record.row.value(i));
    return QJsonObject{
        {QStringLiteral("id"), record.id},
        {QStringLiteral("displayName"), record.displayName},
        {QStringLiteral("sortKey"), record.sortKey},
        {QStringLiteral("hasAddress"), record.hasAddress},
        {QStringLiteral("labelLines"), QJsonArray::fromStringList(record.labelLines)},
        {QStringLiteral("row"), row},
    };
}

bool isRegionCode(const QString &text)
{
    return text.size() == 2 && text.at(0).isLetter() && text.at(0).unicode() < 0x80
        && text.at(1).isLetter() && text.at(1).unicode() < 0x80;
}

} // namespace

int runContacts(QStringList args)
{
    QStringList files;
    QString region;
    QString error;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == u"--region") {
            if (!Cli::takeValue(args, arg, region, error))
                return Cli::usage(error);
            if (!isRegionCode(region))
                return Cli::usage(QStringLiteral("--region needs a two-letter region code"));
        } else if (arg == u"--") {
            files += args;
            args.clear();
        } else if (arg.startsWith(u'-') && arg.size() > 1) {
            return Cli::usage(QStringLiteral("unknown option %1").arg(arg));
        } else {
            files.append(arg);
        }
    }
    if (files.isEmpty())
        return Cli::usage(QStringLiteral("contacts needs at least one file"));

    const QString homeRegion = region.isEmpty() ? VCardConverter::homeRegion() : region.toUpper();
    const Result<LoadedFile> loaded = VCardConverter::load(files, homeRegion);
    if (!loaded)
        return Cli::fail(loaded.error().message);

    QJsonArray array;
    for (const ContactRecord &record : loaded->records)
        array.append(toJson(record));
    Cli::printJson(QJsonDocument(array));
    return Cli::exitSuccess;
}
