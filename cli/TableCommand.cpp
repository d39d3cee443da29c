// SPDX-License-Identifier: MIT
// quillo-cli table FILE [-o OUT.xlsx]: the table a spreadsheet-like file reads into, as
// JSON, or written back as a workbook whose first row is the heading row.
#include "CliSupport.h"

#include "contacts/SpreadsheetImporter.h"
#include "export/XLSXWriter.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Wide enough for most contact fields without turning the sheet into a banner.
constexpr double columnWidth = 20.0;

// Appends the text as a JSON string in UTF-8, escaped as QJsonDocument escapes it.
void appendJsonString(std::string &out, QStringView text)
{
    out += '"';
    qsizetype run = 0; // start of the characters not yet written
    const auto flush = [&](qsizetype end) {
        const QStringView piece = text.sliced(run, end - run);
        if (std::all_of(piece.begin(), piece.end(), [](QChar c) { return c.unicode() < 0x80; })) {
            for (const QChar c : piece)
                out += char(c.unicode());
        } else {
            const QByteArray utf8 = piece.toUtf8();
            out.append(utf8.constData(), size_t(utf8.size()));
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x20 && c != u'"' && c != u'\\')
            continue;
        flush(i);
        run = i + 1;
        switch (c) {
        case u'"':
            out += "\\\"";
            break;
        case u'\\':
            out += "\\\\";
            break;
        case u'\b':
            out += "\\b";
            break;
        case u'\f':
            out += "\\f";
            break;
        case u'\n':
            out += "\\n";
            break;
        case u'\r':
            out += "\\r";
            break;
        case u'\t':
            out += "\\t";
            break;
        default: {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(c));
            out += escape;
        }
        }
    }
    flush(text.size());
    out += '"';
}

// Prints the table as compact JSON and a line feed, a row at a time: a table of a million
// texts never exists a second time as JSON values.
void printTable(const Table &rows)
{
    std::string out = "[";
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (r > 0)
            out += ',';
        out += '[';
        const QStringList &row = rows.at(r);
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (c > 0)
                out += ',';
            appendJsonString(out, row.at(c));
        }
        out += ']';
        if (out.size() > (size_t(1) << 20)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    out += "]\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
}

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
            return Cli::usage(QCoreApplication::translate("Cli", "unknown option %1").arg(arg));
        } else if (input.isEmpty()) {
            input = arg;
        } else {
            return Cli::usage(QCoreApplication::translate("Cli", "table reads one file"));
        }
    }
    if (input.isEmpty())
        return Cli::usage(QCoreApplication::translate("Cli", "table needs a file"));

    const Result<Table> result = SpreadsheetImporter::table(input);
    if (!result)
        return Cli::fail(result.error().message);
    const Table &rows = *result;

    if (output.isEmpty()) {
        printTable(rows);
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
