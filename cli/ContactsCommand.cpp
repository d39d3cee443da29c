// SPDX-License-Identifier: MIT
// quillo-cli contacts FILE… [--region CC]: the loaded, sorted records as JSON, one object
// per record with its row keyed by the address column headings and the id of the record it
// duplicates (or null).
#include "CliSupport.h"

#include "contacts/ContactDuplicates.h"


#include <QJsonArray>
#include <QJsonObject>

namespace {

QJsonObject toJson(const ContactRecord &record, qint64 duplicateOf)
{
    QJsonObject row;
    const QStringList &headers = ContactRecord::headings();
    for (qsizetype i = 0; i < headers.size(); ++i)
        row.insert(headers.at(i), record.value(i));
    return QJsonObject{
        {QStringLiteral("id"), record.id},
        {QStringLiteral("displayName"), record.displayName()},
        {QStringLiteral("sortKey"), record.sortKey()},
        {QStringLiteral("hasAddress"), record.hasAddress()},
        {QStringLiteral("labelLines"), QJsonArray::fromStringList(record.labelLines())},
        {QStringLiteral("row"), row},
        {QStringLiteral("duplicateOf"), duplicateOf >= 0 ? QJsonValue(duplicateOf) : QJsonValue()},
    };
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
            if (!Cli::takeRegion(args, region, error))
                return Cli::usage(error);
        } else if (!Cli::takeFileArgument(arg, args, files, error)) {
            return Cli::usage(error);
        }
    }
    if (files.isEmpty())
        return Cli::usage(QStringLiteral("contacts needs at least one file"));

    const std::optional<LoadedFile> loaded = Cli::loadContacts(files, region);
    if (!loaded)
        return Cli::exitFailure;

    const QList<qint64> duplicateOf = ContactDuplicates::find(loaded->records);
    QJsonArray array;
    for (qsizetype i = 0; i < loaded->records.size(); ++i)
        array.append(toJson(loaded->records.at(i), duplicateOf.at(i)));
    Cli::printJson(QJsonDocument(array));
    return Cli::exitSuccess;
}
