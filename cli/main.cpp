// SPDX-License-Identifier: MIT
// quillo-cli: the program's jobs without a window. Output is UTF-8. Exit status 0 on
// success, 1 when the job fails (the user-facing message on standard error), 2 for a
// usage error. Nothing partial is ever written.
#include "contacts/CSVReader.h"
#include "contacts/Text.h"
#include "contacts/XLSXReader.h"
#include "export/XLSXWriter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>

namespace {

constexpr int exitFailure = 1;
constexpr int exitUsage = 2;

const char usageText[] =
    "usage: quillo-cli table FILE [-o OUT.xlsx]\n";

int usage(const QString &problem = {})
{
    if (!problem.isEmpty())
        std::fprintf(stderr, "quillo-cli: %s\n", qUtf8Printable(problem));
    std::fputs(usageText, stderr);
    return exitUsage;
}

int fail(const QString &message)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(message));
    return exitFailure;
}

void printJson(const QJsonDocument &document)
{
    const QByteArray bytes = document.toJson(QJsonDocument::Compact);
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
}

// Writes all of `bytes` or nothing: a failed write leaves any earlier file untouched.
bool writeAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString couldNotSave(const QString &path)
{
    return QStringLiteral("Couldn\u2019t save ") + Text::quotedFileName(path) + QLatin1Char('.');
}

Result<Table> readTable(const QString &path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == u"xlsx")
        return XLSXReader::firstSheet(path);
    return CSVReader::rows(path);
}

// A column wide enough for most contact fields without turning the sheet into a banner.
constexpr double tableColumnWidth = 20.0;

int table(QStringList args)
{
    QString output;
    QString input;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == u"-o" || arg == u"--output") {
            if (args.isEmpty())
                return usage(QStringLiteral("%1 needs a file name").arg(arg));
            output = args.takeFirst();
        } else if (arg.startsWith(u'-') && arg.size() > 1) {
            return usage(QStringLiteral("unknown option %1").arg(arg));
        } else if (input.isEmpty()) {
            input = arg;
        } else {
            return usage(QStringLiteral("table reads one file"));
        }
    }
    if (input.isEmpty())
        return usage(QStringLiteral("table needs a file"));

    const Result<Table> result = readTable(input);
    if (!result)
        return fail(result.error().message);
    const Table &rows = *result;

    if (output.isEmpty()) {
        QJsonArray array;
        for (const QStringList &row : rows)
            array.append(QJsonArray::fromStringList(row));
        printJson(QJsonDocument(array));
        return 0;
    }

    const QStringList headers = rows.isEmpty() ? QStringList() : rows.first();
    const QList<QStringList> body = rows.isEmpty() ? QList<QStringList>() : rows.mid(1);
    qsizetype columns = headers.size();
    for (const QStringList &row : body)
        columns = std::max(columns, row.size());
    const QList<double> widths(columns, tableColumnWidth);
    if (!writeAtomically(output, XLSXWriter::make(headers, body, widths)))
        return fail(couldNotSave(output));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quillo"));
    QCoreApplication::setApplicationName(QStringLiteral("Quillo"));

    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    if (command == u"table")
        return table(args);
    if (command == u"-h" || command == u"--help" || command == u"help") {
        std::fputs(usageText, stdout);
        return 0;
    }
    return usage(QStringLiteral("unknown command %1").arg(command));
}
