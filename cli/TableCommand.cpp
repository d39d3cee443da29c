// SPDX-License-Identifier: MIT
// quillo-cli table FILE [-o OUT.xlsx]: the table a spreadsheet-like file reads into, as
// JSON, or written back as a workbook whose first row is the heading row.
#include "CliSupport.h"

#include "contacts/CSVReader.h"
#include "contacts/XLSXReader.h"
#include "export/XLSXWriter.h"

#include <QFileInfo>
#include <QJsonArray>

#include <algorithm>

namespace {

Result<Table> readTable(const QString &path)
{
    if (QFileInfo(path).suffix().toLower() == u"xlsx")
        return XLSXReader::firstSheet(path);
    return CSVReader::rows(path);
}

// Wide enough for most contact fields without turning the sheet into a banner.
constexpr double columnWidth = 20.0;

} // namespace

int runTable(QStringList args)
{
    QString output;
    QString input;
    QString error;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == u"-o" || arg == u"--output") {
            if (!Cli::takeValue(args, arg, output, error))
                return Cli::usage(error);
        } else if (arg.startsWith(u'-') && arg.size() > 1) {
            return Cli::usage(QStringLiteral("unknown option %1").arg(arg));
        } else if (input.isEmpty()) {
            input = arg;
        } else {
            return Cli::usage(QStringLiteral("table reads one file"));
        }
    }
    if (input.isEmpty())
        return Cli::usage(QStringLiteral("table needs a file"));

    const Result<Table> result = readTable(input);
    if (!result)
        return Cli::fail(result.error().message);
    const Table &rows = *result;

    if (output.isEmpty()) {
        QJsonArray array;
        for (const QStringList &row : rows)
            array.append(QJsonArray::fromStringList(row));
        Cli::printJson(QJsonDocument(array));
        return Cli::exitSuccess;
    }

    const QStringList headers = rows.value(0);
    const QList<QStringList> body = rows.mid(1);
    qsizetype columns = headers.size();
    for (const QStringList &row : body)
        columns = std::max(columns, row.size());
    const QList<double> widths(columns, columnWidth);
    if (!Cli::writeAtomically(output, XLSXWriter::make(headers, body, widths)))
        return Cli::fail(Cli::couldNotSave(output));
    return Cli::exitSuccess;
}
