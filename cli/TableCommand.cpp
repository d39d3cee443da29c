// SPDX-License-Identifier: MIT
// quillo-cli table FILE [-o OUT.xlsx]: the table a spreadsheet-like file reads into, as
// JSON, or written back as a workbook whose first row is the heading row.
#include "CliSupport.h"

#include "contacts/SpreadsheetImporter.h"
#include "contacts/XLSXReader.h"
#include "export/XLSXWriter.h"

#include <QCoreApplication>
#include <QFileInfo>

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

// A workbook's first sheet written again as a workbook: its rows go from the sheet's cells
// to the writer one at a time, as the rectangular table's rows would, without the table.
bool writeSheet(const XLSXReader::Sheet &sheet, const QString &output)
{
    class SheetRows : public XLSXWriter::Rows
    {
    public:
        explicit SheetRows(const XLSXReader::Sheet &sheet)
            : m_reader(sheet)
            , m_count(std::max<qsizetype>(sheet.rowCount() - 1, 0))
        {
        }
        qsizetype count() const override { return m_count; }
        qsizetype cellCount(qsizetype row) const override { return rowAt(row).size(); }
        QStringView cell(qsizetype row, qsizetype column) const override
        {
            return rowAt(row)[size_t(column)];
        }

    private:
        // Body row `row` is the sheet's row row + 1; each is decoded once, when first asked.
        XLSXReader::Sheet::Row rowAt(qsizetype row) const
        {
            if (row != m_at) {
                m_row = m_reader.row(row + 1);
                m_at = row;
            }
            return m_row;
        }

        mutable XLSXReader::Sheet::RowReader m_reader;
        mutable XLSXReader::Sheet::Row m_row;
        mutable qsizetype m_at = -1;
        qsizetype m_count = 0;
    };

    // The heading row as wide as the table, as the table's first row would be.
    QStringList headers;
    if (sheet.rowCount() > 0) {
        XLSXReader::Sheet::RowReader reader(sheet);
        for (const QStringView text : reader.row(0))
            headers.append(text.toString());
        headers.resize(sheet.columnCount());
    }
    XLSXWriter::Sheet layout;
    layout.columnWidths = QList<double>(headers.size(), columnWidth);
    // Deflated like the contact spreadsheet: a tenth of the size, and less to write.
    layout.method = StoredZip::Method::deflated;
    return Cli::writeAtomically(output, XLSXWriter::make(headers, SheetRows(sheet), layout));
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

    if (!output.isEmpty() && QFileInfo(input).suffix().toLower() == u"xlsx") {
        const Result<XLSXReader::Sheet> sheet = XLSXReader::tableSheet(input);
        if (!sheet)
            return Cli::fail(sheet.error().message);
        if (!writeSheet(*sheet, output))
            return Cli::fail(Cli::couldNotSave(output));
        return Cli::exitSuccess;
    }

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
