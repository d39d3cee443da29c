// SPDX-License-Identifier: MIT
// The contact readers and the workbook writers, step by step, on the generated data that
// bench/peers.py writes (100,000 US contacts as CSV and as a LibreOffice-saved workbook,
// 50,000 as vCards). Hand-run:
//
//   /usr/bin/python3 bench/peers.py --generate-only          # once: writes the data folder
//   quillo-bench-readers [--data DIR] [--runs N] [--benchmark_filter=REGEX] …
//
// Each case reads its input into memory first, so the figure is the step alone; CPU time
// (user + system, every thread of the process) is what to compare on a shared machine. The
// counters: "MB/s" of input where a reader has a natural input size, "peak_MB" the process's
// peak resident memory after the case (inputs included), "step_MB" how much the case raised
// that peak. Both memory counters mean something only when the case runs alone in a fresh
// process (one --benchmark_filter per run, as peers.py does).
#include "contacts/CSVReader.h"
#include "contacts/ContactLoader.h"
#include "contacts/SpreadsheetImporter.h"
#include "contacts/VCardConverter.h"
#include "contacts/VCardReader.h"
#include "contacts/XLSXReader.h"
#include "export/ContactSpreadsheet.h"
#include "export/XLSXWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

// The data folder and the number of repetitions, from the command line.
QString dataFolder;
int runs = 5;

// Home region of every load, whatever the machine's locale.
const QString region = QStringLiteral("US");

// The generated files, named as bench/peers.py names them.
constexpr const char *csvName = "contacts-100000.csv";
constexpr const char *workbookName = "contacts-100000-libreoffice.xlsx";
constexpr const char *vCardName = "contacts-50000.vcf";

QString dataPath(const char *name)
{
    return QDir(dataFolder).filePath(QString::fromUtf8(name));
}

QByteArray readData(const char *name)
{
    QFile file(dataPath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "quillo-bench-readers: can't read %s\n",
                     qPrintable(file.fileName()));
        std::exit(1);
    }
    return file.readAll();
}

template <typename T>
T orDie(Result<T> result, const char *what)
{
    if (!result) {
        std::fprintf(stderr, "quillo-bench-readers: %s failed: %s\n", what,
                     qPrintable(result.error().message));
        std::exit(1);
    }
    return std::move(result).value();
}

// Peak resident memory of this process so far, in MB.
double peakMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Sets the memory counters after the timed loop; `before` is peakMB() taken just before
// it; `key` names the case. The rise is measured from the first repetition's start: later repetitions reach the
// same peak again and would otherwise show none.
void memoryCounters(benchmark::State &state, double before, const std::string &key)
{
    static std::map<std::string, double> firstStart;
    const double start = firstStart.try_emplace(key, before).first->second;
    const double after = peakMB();
    state.counters["peak_MB"] = after;
    state.counters["step_MB"] = after - start;
}

// The reader's input rate, in (decimal) MB of input per CPU second.
void rate(benchmark::State &state, qsizetype bytes)
{
    state.counters["MB/s"] =
        benchmark::Counter(double(bytes) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

// Inputs shared by several cases, read on first use.
const QByteArray &csvBytes()
{
    static const QByteArray bytes = readData(csvName);
    return bytes;
}

const Table &csvTable()
{
    static const Table table = orDie(CSVReader::rows(csvBytes(), dataPath(csvName)), "CSV");
    return table;
}

const QList<ContactRecord> &csvRecords()
{
    static const QList<ContactRecord> records =
        orDie(ContactLoader::load({dataPath(csvName)}, region), "load").records;
    return records;
}

// ---- Steps ----

// CSV reader: decoding and splitting 100,000 rows (about 11 MB) held in memory.
void csvReader(benchmark::State &state)
{
    const QByteArray &bytes = csvBytes();
    const double before = peakMB();
    qsizetype rows = 0;
    for (auto _ : state) {
        const Table table = orDie(CSVReader::rows(bytes, dataPath(csvName)), "CSV");
        rows = table.size();
        benchmark::DoNotOptimize(table.constData());
    }
    memoryCounters(state, before, __func__);
    rate(state, bytes.size());
    state.counters["rows"] = double(rows);
}

// CSV reader as the loader uses it: the same bytes decoded and split into rows whose cells
// are views into the decoded text, with no table of copied cells.
void csvRows(benchmark::State &state)
{
    const QByteArray &bytes = csvBytes();
    const double before = peakMB();
    qsizetype rows = 0;
    for (auto _ : state) {
        QString text = orDie(CSVReader::text(bytes, dataPath(csvName)), "CSV");
        rows = 0;
        CSVReader::forEachRow(text, CSVReader::guessDelimiter(text), [&rows](CSVReader::Row row) {
            rows += row.empty() ? 0 : 1;
            return true;
        });
        benchmark::DoNotOptimize(rows);
    }
    memoryCounters(state, before, __func__);
    rate(state, bytes.size());
    state.counters["rows"] = double(rows);
}

// Workbook reader: the first sheet of LibreOffice's save of the same 100,000 rows.
void workbookReader(benchmark::State &state)
{
    const QByteArray bytes = readData(workbookName);
    const double before = peakMB();
    qsizetype rows = 0;
    for (auto _ : state) {
        const Table table = orDie(XLSXReader::firstSheet(bytes, dataPath(workbookName)), "XLSX");
        rows = table.size();
        benchmark::DoNotOptimize(table.constData());
    }
    memoryCounters(state, before, __func__);
    rate(state, bytes.size());
    state.counters["rows"] = double(rows);
}

// Workbook reader as the contact loader uses it: the same sheet read into its cells with a
// text, then every row handed over as texts.
void workbookRows(benchmark::State &state)
{
    const QByteArray bytes = readData(workbookName);
    const double before = peakMB();
    qsizetype rows = 0;
    for (auto _ : state) {
        const XLSXReader::Sheet sheet =
            orDie(XLSXReader::sheet(bytes, dataPath(workbookName)), "XLSX");
        qsizetype walked = 0;
        sheet.forEachRow([&walked](XLSXReader::Sheet::Row row) {
            benchmark::DoNotOptimize(row.data());
            ++walked;
            return true;
        });
        rows = walked;
    }
    memoryCounters(state, before, __func__);
    rate(state, bytes.size());
    state.counters["rows"] = double(rows);
}

// Heading importer: the CSV's table, already read, into 100,000 contact records.
void headingImporter(benchmark::State &state)
{
    const Table &table = csvTable();
    const double before = peakMB();
    qsizetype records = 0;
    for (auto _ : state) {
        const QList<ContactRecord> list =
            orDie(SpreadsheetImporter::records(table, QString::fromUtf8(csvName), region),
                  "import");
        records = list.size();
        benchmark::DoNotOptimize(list.constData());
    }
    memoryCounters(state, before, __func__);
    state.counters["records"] = double(records);
}

// vCard reader alone: 50,000 cards' bytes into cards of properties.
void vCardReader(benchmark::State &state)
{
    const QByteArray bytes = readData(vCardName);
    const double before = peakMB();
    qsizetype cards = 0;
    for (auto _ : state) {
        const auto parsed = VCardReader::parse(bytes);
        cards = parsed ? parsed->size() : 0;
        benchmark::DoNotOptimize(parsed);
    }
    memoryCounters(state, before, __func__);
    rate(state, bytes.size());
    state.counters["cards"] = double(cards);
}

// vCard reader and converter: 50,000 cards into records, unsorted.
void vCardRecords(benchmark::State &state)
{
    const QByteArray bytes = readData(vCardName);
    const double before = peakMB();
    qsizetype records = 0;
    for (auto _ : state) {
        const QList<ContactRecord> list =
            orDie(VCardConverter::vCardRecords(bytes, dataPath(vCardName), region), "vCard");
        records = list.size();
        benchmark::DoNotOptimize(list.constData());
    }
    memoryCounters(state, before, __func__);
    rate(state, bytes.size());
    state.counters["records"] = double(records);
}

// The loader, as `quillo-cli` runs it: the file read, imported, sorted and numbered.
void loadFile(benchmark::State &state, const char *name)
{
    const QString path = dataPath(name);
    const double before = peakMB();
    qsizetype records = 0;
    for (auto _ : state) {
        const LoadedFile loaded = orDie(ContactLoader::load({path}, region), "load");
        records = loaded.records.size();
        benchmark::DoNotOptimize(loaded.records.constData());
    }
    memoryCounters(state, before, name);
    state.counters["records"] = double(records);
}

void loaderCSV(benchmark::State &state)
{
    loadFile(state, csvName);
}

void loaderVCards(benchmark::State &state)
{
    loadFile(state, vCardName);
}

// The contact spreadsheet's bytes for the 100,000 loaded CSV contacts.
void contactSpreadsheet(benchmark::State &state)
{
    const QList<ContactRecord> &records = csvRecords();
    const QDateTime date(QDate(2024, 1, 1), QTime(12, 0));
    const double before = peakMB();
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray workbook = ContactSpreadsheet::make(records, false, date);
        bytes = workbook.size();
        benchmark::DoNotOptimize(workbook.constData());
    }
    memoryCounters(state, before, __func__);
    state.counters["bytes"] = double(bytes);
}

// The workbook writer as `quillo-cli table -o` uses it: the CSV's 100,000 rows of eleven
// columns, the first row as headings.
void workbookWriter(benchmark::State &state)
{
    const Table &table = csvTable();
    const QStringList headers = table.value(0);
    const QList<QStringList> body = table.mid(1);
    const QList<double> widths(headers.size(), 20.0);
    const QDateTime date(QDate(2024, 1, 1), QTime(12, 0));
    const double before = peakMB();
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray workbook = XLSXWriter::make(headers, body, widths, {},
                                                     QStringLiteral("Sheet1"), date);
        bytes = workbook.size();
        benchmark::DoNotOptimize(workbook.constData());
    }
    memoryCounters(state, before, __func__);
    state.counters["bytes"] = double(bytes);
}

void registerCases()
{
    const std::pair<const char *, void (*)(benchmark::State &)> cases[] = {
        {"csvReader", csvReader},
        {"csvRows", csvRows},
        {"workbookReader", workbookReader},
        {"workbookRows", workbookRows},
        {"headingImporter", headingImporter},
        {"vCardReader", vCardReader},
        {"vCardRecords", vCardRecords},
        {"loaderCSV", loaderCSV},
        {"loaderVCards", loaderVCards},
        {"contactSpreadsheet", contactSpreadsheet},
        {"workbookWriter", workbookWriter},
    };
    for (const auto &[name, function] : cases) {
        benchmark::RegisterBenchmark(name, function)
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime()
            ->Iterations(1)
            ->Repetitions(runs)
            ->ReportAggregatesOnly(true);
    }
}

// Takes our own options (--data DIR, --runs N) out of argv before Google Benchmark sees it.
void takeOptions(int &argc, char **argv)
{
    dataFolder = qEnvironmentVariable("QUILLO_BENCH_DATA", QStringLiteral(QUILLO_BENCH_DATA));
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--data") == 0 && hasValue) {
            dataFolder = QString::fromLocal8Bit(argv[++i]);
        } else if (std::strcmp(argv[i], "--runs") == 0 && hasValue) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    takeOptions(argc, argv);
    QCoreApplication app(argc, argv);
    for (const char *name : {csvName, workbookName, vCardName}) {
        if (!QFile::exists(dataPath(name))) {
            std::fprintf(stderr,
                         "quillo-bench-readers: no %s in %s.\n"
                         "Generate the data first: /usr/bin/python3 bench/peers.py "
                         "--generate-only --data %s\n",
                         name, qPrintable(dataFolder), qPrintable(dataFolder));
            return 1;
        }
    }
    registerCases();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
