// SPDX-License-Identifier: MIT
// quillo-cli on hostile workbooks: files of a few hundred kilobytes that expand to millions of
// rows, cells or shared strings, or name a cell far beyond Excel's sheet. Each is made here,
// run through `contacts`, `labels` and `table` as a child process, and the child's peak memory (its
// maximum resident set, from wait4) must stay within a generous bound, with the workbook read
// or refused with its own message.
//
// Skipped under the sanitizers, whose shadow memory and quarantine make a peak meaningless.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <zlib.h>

#include <functional>

extern char **environ;

using namespace Qt::StringLiterals;

namespace {

// About a gigabyte: the most any contact file may take Quillo to. Before the workbook reader
// kept only the cells with a text and bounded them, these inputs took 1.1 to 9 GB.
constexpr qint64 memoryBoundKiB = 1024 * 1024;

// Gives the pieces of a part's content, one after another, to the function it is handed.
using Pieces = std::function<void(const std::function<void(QByteArrayView)> &)>;

// Writes a ZIP archive of deflated entries straight to a file, the content of each entry
// coming in pieces, so that hundreds of megabytes of sheet XML are never held here.
class ZipFile
{
public:
    explicit ZipFile(const QString &path) : m_file(path) { m_ok = m_file.open(QIODevice::WriteOnly); }

    void add(const QByteArray &name, const Pieces &pieces)
    {
        const qint64 offset = m_file.pos();
        QByteArray header;
        put32(header, 0x04034B50);
        put16(header, 20);
        put16(header, 0);
        put16(header, 8); // deflated
        put32(header, 0);
        put32(header, 0); // CRC-32, compressed and uncompressed size: patched below
        put32(header, 0);
        put32(header, 0);
        put16(header, name.size());
        put16(header, 0);
        m_file.write(header + name);

        z_stream stream{};
        deflateInit2(&stream, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        quint32 crc = quint32(crc32(0, nullptr, 0));
        qint64 size = 0;
        QByteArray out(1 << 16, '\0');
        const auto deflateSome = [&](QByteArrayView data, int flush) {
            stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
            stream.avail_in = uInt(data.size());
            do {
                stream.next_out = reinterpret_cast<Bytef *>(out.data());
                stream.avail_out = uInt(out.size());
                deflate(&stream, flush);
                m_file.write(out.constData(), out.size() - qsizetype(stream.avail_out));
            } while (stream.avail_out == 0);
        };
        pieces([&](QByteArrayView piece) {
            crc = quint32(crc32(crc, reinterpret_cast<const Bytef *>(piece.data()), uInt(piece.size())));
            size += piece.size();
            deflateSome(piece, Z_NO_FLUSH);
        });
        deflateSome({}, Z_FINISH);
        const qint64 compressed = qint64(stream.total_out);
        deflateEnd(&stream);

        const qint64 end = m_file.pos();
        QByteArray sizes;
        put32(sizes, crc);
        put32(sizes, compressed);
        put32(sizes, size);
        m_file.seek(offset + 14);
        m_file.write(sizes);
        m_file.seek(end);

        put32(m_central, 0x02014B50);
        put16(m_central, 20);
        put16(m_central, 20);
        put16(m_central, 0);
        put16(m_central, 8);
        put32(m_central, 0);
        m_central += sizes;
        put16(m_central, name.size());
        put16(m_central, 0);
        put16(m_central, 0);
        put16(m_central, 0);
        put16(m_central, 0);
        put32(m_central, 0);
        put32(m_central, offset);
        m_central += name;
        ++m_count;
    }

    void add(const QByteArray &name, const QByteArray &content)
    {
        add(name, [&content](const auto &give) { give(content); });
    }

    bool finish()
    {
        const qint64 start = m_file.pos();
        QByteArray end;
        put32(end, 0x06054B50);
        put16(end, 0);
        put16(end, 0);
        put16(end, m_count);
        put16(end, m_count);
        put32(end, m_central.size());
        put32(end, start);
        put16(end, 0);
        m_file.write(m_central + end);
        return m_ok && m_file.error() == QFileDevice::NoError && m_file.flush();
    }

private:
    static void put16(QByteArray &out, qint64 value)
    {
        out.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF));
    }
    static void put32(QByteArray &out, qint64 value)
    {
        put16(out, value & 0xFFFF);
        put16(out, (value >> 16) & 0xFFFF);
    }

    QFile m_file;
    QByteArray m_central;
    int m_count = 0;
    bool m_ok = false;
};

const QByteArray sheetStart = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                              "<worksheet xmlns=\"http://schemas.openxmlformats.org/"
                              "spreadsheetml/2006/main\"><sheetData>";
const QByteArray sheetEnd = "</sheetData></worksheet>";

QByteArray text(const QByteArray &value, const QByteArray &reference = {})
{
    const QByteArray where = reference.isEmpty() ? QByteArray() : " r=\"" + reference + "\"";
    return "<c" + where + " t=\"inlineStr\"><is><t>" + value + "</t></is></c>";
}

// `piece` `count` times, a thousand at a time.
void repeat(const std::function<void(QByteArrayView)> &give, const QByteArray &piece, qint64 count)
{
    const QByteArray block = piece.repeated(1000);
    for (; count >= 1000; count -= 1000)
        give(block);
    give(piece.repeated(count));
}

bool writeWorkbook(const QString &path, const Pieces &sheet, const Pieces &strings = {})
{
    ZipFile zip(path);
    zip.add("xl/worksheets/sheet1.xml", [&](const auto &give) {
        give(sheetStart);
        sheet(give);
        give(sheetEnd);
    });
    if (strings) {
        zip.add("xl/sharedStrings.xml", [&](const auto &give) {
            give("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<sst xmlns=\""
                 "http://schemas.openxmlformats.org/spreadsheetml/2006/main\">");
            strings(give);
            give("</sst>");
        });
    }
    return zip.finish();
}

const QByteArray headings = "<row>" + text("Name") + text("Street") + "</row>";

// Headings, then `rows` rows of one number each, as compact as a sheet gets (no references).
Pieces oneCellRows(qint64 rows)
{
    return [rows](const auto &give) {
        give(headings);
        repeat(give, "<row><c><v>1</v></c></row>", rows);
    };
}

// The workbooks, by name.
bool writeInput(const QString &name, const QString &path)
{
    if (name == u"rows-10m")
        return writeWorkbook(path, oneCellRows(10'000'000));
    if (name == u"rows-2.6m")
        return writeWorkbook(path, oneCellRows(2'600'000));
    if (name == u"rows-645k")
        return writeWorkbook(path, oneCellRows(645'000));
    if (name == u"rows-500k") // with the heading row, 500,000 rows with a text
        return writeWorkbook(path, oneCellRows(499'999));
    if (name == u"shared-16m") {
        // 16 million shared strings, the last million and a half empty; the sheet uses one.
        return writeWorkbook(
            path, [](const auto &give) { give(headings + "<row><c t=\"s\"><v>0</v></c></row>"); },
            [](const auto &give) {
                repeat(give, "<si><t>a</t></si>", 14'500'000);
                repeat(give, "<si><t/></si>", 1'500'000);
            });
    }
    if (name == u"columns-100k") {
        // 100,000 cells without references on each of 150 rows: past column XFD.
        return writeWorkbook(path, [](const auto &give) {
            give("<row>" + text("Name") + text("Street"));
            repeat(give, "<c><v>1</v></c>", 100'000 - 2);
            give("</row>");
            for (int row = 1; row < 150; ++row) {
                give("<row>");
                repeat(give, "<c><v>1</v></c>", 100'000);
                give("</row>");
            }
        });
    }
    if (name == u"columns-a-xfd") {
        // A name in column A and a street in column XFD on 3,000 rows.
        return writeWorkbook(path, [](const auto &give) {
            give("<row r=\"1\">" + text("Name", "A1") + text("Street", "XFD1") + "</row>");
            for (int row = 2; row <= 3000; ++row) {
                const QByteArray n = QByteArray::number(row);
                give("<row r=\"" + n + "\">" + text("Ann", "A" + n) + text("1 Elm St", "XFD" + n)
                     + "</row>");
            }
        });
    }
    if (name == u"column-ax-1m") {
        // A million rows with one name each, in column AX.
        return writeWorkbook(path, [](const auto &give) {
            give("<row r=\"1\">" + text("Street", "AW1") + text("Name", "AX1") + "</row>");
            for (int row = 2; row <= 1'000'000; ++row) {
                const QByteArray n = QByteArray::number(row);
                give("<row r=\"" + n + "\">" + text("Ann", "AX" + n) + "</row>");
            }
        });
    }
    if (name == u"far-cell") {
        // Headings in row 1 and one name in row 25,000,000.
        return writeWorkbook(path, [](const auto &give) {
            give("<row r=\"1\">" + text("Name", "A1") + text("Street", "B1") + "</row><row r=\""
                 "25000000\">" + text("Ann", "A25000000") + "</row>");
        });
    }
    return false;
}

struct Child
{
    int exitCode = -1; // -1 when it did not end normally
    qint64 peakKiB = 0;
    double cpuSeconds = 0; // user and system
    QString err;
};

// Runs quillo-cli to its end with standard output discarded; its peak memory from wait4.
Child runMeasured(const QStringList &arguments, const QString &errorFile)
{
    QList<QByteArray> args = {QByteArray(QUILLO_CLI)};
    for (const QString &argument : arguments)
        args.append(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const QByteArray errorPath = QFile::encodeName(errorFile);
    posix_spawn_file_actions_addopen(&actions, 2, errorPath.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    Child child;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return child;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return child;
    child.peakKiB = usage.ru_maxrss;
    child.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
                       + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    if (WIFEXITED(status))
        child.exitCode = WEXITSTATUS(status);
    QFile err(errorFile);
    if (err.open(QIODevice::ReadOnly))
        child.err = QString::fromUtf8(err.readAll());
    return child;
}

} // namespace

class TestCliMemory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void workbooks_data();
    void workbooks();

private:
    QTemporaryDir m_dir;
    QString m_input; // the input written last, kept for the next row that runs it
};

void TestCliMemory::initTestCase()
{
#if defined(QUILLO_SANITIZED) || defined(__SANITIZE_ADDRESS__)
    QSKIP("peak memory means nothing under the sanitizers");
#endif
    QVERIFY(m_dir.isValid());
}

void TestCliMemory::workbooks_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("message"); // empty: exit 0 without a word

    const QString refused = u"“book.xlsx” doesn’t look like a valid Excel file."_s;
    enum Outcome { readByAll, refusedByAll, refusedAsTable };
    const struct
    {
        const char *input;
        const char *title;
        Outcome outcome;
    } inputs[] = {
        {"rows-10m", "10 million one-cell rows", refusedByAll},
        {"rows-2.6m", "2.6 million one-cell rows", refusedByAll},
        {"rows-645k", "645,000 one-cell rows", refusedByAll},
        {"shared-16m", "16 million shared strings", refusedByAll},
        {"columns-100k", "100,000 columns on 150 rows", refusedByAll},
        // Contacts are read from the cells with a text; the rectangular table of `table`
        // would be 49 million texts.
        {"columns-a-xfd", "columns A and XFD on 3,000 rows", refusedAsTable},
        {"column-ax-1m", "a million rows with a cell at AX", refusedByAll},
        {"far-cell", "one cell in row 25,000,000", refusedByAll},
        // As many rows as a sheet may hold, all of them read.
        {"rows-500k", "500,000 one-cell rows, the most read", readByAll},
    };
    for (const auto &input : inputs) {
        for (const char *command : {"contacts", "labels", "table"}) {
            const bool isRead = input.outcome == readByAll
                                || (input.outcome == refusedAsTable && qstrcmp(command, "table") != 0);
            // Read, its 500,000 contacts are loaded; they are numbers under "Name" and no
            // street, so there is no label to make.
            const QString readMessage = qstrcmp(command, "labels") == 0 && input.outcome == readByAll
                                            ? u"None of these contacts have a mailing address."_s
                                            : QString();
            QTest::addRow("%s: %s", input.title, command)
                << QString::fromLatin1(input.input) << QString::fromLatin1(command)
                << (isRead ? readMessage : refused);
        }
    }
}

void TestCliMemory::workbooks()
{
    QFETCH(QString, input);
    QFETCH(QString, command);
    QFETCH(QString, message);

    const QString book = m_dir.filePath(u"book.xlsx"_s);
    if (m_input != input) {
        QVERIFY(writeInput(input, book));
        m_input = input;
    }
    QStringList arguments = {command, book};
    if (command == u"labels")
        arguments << u"-o"_s << m_dir.filePath(u"labels.pdf"_s);
    const Child child = runMeasured(arguments, m_dir.filePath(u"stderr.txt"_s));

    qInfo("%s %s: peak %lld MiB, %.2f s CPU", qPrintable(input), qPrintable(command),
          child.peakKiB / 1024, child.cpuSeconds);
    QVERIFY2(child.peakKiB > 0, "quillo-cli did not run");
    QVERIFY2(child.peakKiB < memoryBoundKiB,
             qPrintable(u"peak %1 MiB"_s.arg(child.peakKiB / 1024)));
    if (message.isEmpty()) {
        QCOMPARE(child.err, QString());
        QCOMPARE(child.exitCode, 0);
    } else {
        QCOMPARE(child.err, message + u"\n"_s);
        QCOMPARE(child.exitCode, 1);
    }
}

QTEST_GUILESS_MAIN(TestCliMemory)
#include "tst_cli_memory.moc"
