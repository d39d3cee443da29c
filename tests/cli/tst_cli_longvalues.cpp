// SPDX-License-Identifier: MIT
// Contact files with one enormous value (a street of 100 million characters, on one CSV line
// and folded over a million vCard lines): quillo-cli reads them, lists them and lays out
// their labels within a small multiple of the file's size. The files are generated here;
// the peak memory is the child's own, as the kernel counted it.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace {

constexpr qsizetype valueLength = 100'000'000;

// Words and single spaces, no comma: the street is cut from repeats of it.
QByteArray streetBlock()
{
    return QByteArray("Elm Street and Old Settlers Boulevard by the Riverside Park ").repeated(20'000);
}

bool writeCSV(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    bool ok = file.write("Name,Street,City,State,ZIP\r\nAnn Lee,") > 0;
    const QByteArray block = streetBlock();
    for (qsizetype written = 0; ok && written < valueLength; written += block.size())
        ok = file.write(block.first(std::min(block.size(), valueLength - written))) > 0;
    return ok && file.write(",Springfield,IL,62701\r\n") > 0;
}

// The same street in a vCard 3.0 card, folded after every 75 octets.
bool writeVCard(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray line = "ADR;TYPE=HOME:;;";
    const QByteArray block = streetBlock();
    line.reserve(valueLength + 64);
    for (qsizetype written = 0; written < valueLength; written += block.size())
        line.append(block.first(std::min(block.size(), valueLength - written)));
    line.append(";Springfield;IL;62701;USA");
    bool ok = file.write("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann;;;\r\nFN:Ann Lee\r\n") > 0;
    QByteArray folded;
    folded.reserve(line.size() + line.size() / 74 * 3 + 8);
    folded.append(line.first(75));
    for (qsizetype start = 75; start < line.size(); start += 74)
        folded.append("\r\n ").append(QByteArrayView(line).sliced(start, std::min<qsizetype>(74, line.size() - start)));
    line = QByteArray();
    ok = ok && file.write(folded) == folded.size();
    return ok && file.write("\r\nEND:VCARD\r\n") > 0;
}

struct Measured
{
    int status = -1;         // the exit status; -1 when it did not exit normally
    qint64 peakBytes = 0;    // the child's peak resident memory
};

// Runs quillo-cli with `arguments`, standard output and error into the given files, and gives
// its exit status and peak memory.
Measured runMeasured(const QStringList &arguments, const QString &out, const QString &err)
{
    std::vector<QByteArray> storage;
    storage.push_back(QByteArrayLiteral(QUILLO_CLI));
    for (const QString &argument : arguments)
        storage.push_back(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &argument : storage)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const QByteArray outName = QFile::encodeName(out);
    const QByteArray errName = QFile::encodeName(err);

    Measured measured;
    const pid_t child = ::fork();
    if (child < 0)
        return measured;
    if (child == 0) {
        const int outFile = ::open(outName.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFile = ::open(errName.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (outFile < 0 || errFile < 0 || ::dup2(outFile, 1) < 0 || ::dup2(errFile, 2) < 0)
            ::_exit(127);
        // A fault that brings the old gigabytes back ends here rather than on the machine.
        const rlimit addressSpace{8ULL << 30, 8ULL << 30};
        ::setrlimit(RLIMIT_AS, &addressSpace);
        ::execv(argv.front(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child)
        return measured;
    measured.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    measured.peakBytes = qint64(usage.ru_maxrss) * 1024;
    return measured;
}

} // namespace

class TestCliLongValues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void peakMemory_data();
    void peakMemory();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestCliLongValues::initTestCase()
{
#ifdef QUILLO_SANITIZED
    QSKIP("Peak memory means nothing under the sanitizers' own allocator");
#endif
    QVERIFY(m_dir.isValid());
    QVERIFY(writeCSV(path("street.csv")));
    QVERIFY(writeVCard(path("street.vcf")));
}

void TestCliLongValues::peakMemory_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    QTest::newRow("CSV, contacts") << QStringList{"contacts", "--region", "US"} << "street.csv";
    QTest::newRow("CSV, labels") << QStringList{"labels", "--region", "US", "-o", "@out.pdf"}
                                 << "street.csv";
    QTest::newRow("CSV, labels as Word")
        << QStringList{"labels", "--region", "US", "-o", "@out.docx"} << "street.csv";
    QTest::newRow("vCard, contacts") << QStringList{"contacts", "--region", "US"} << "street.vcf";
    QTest::newRow("vCard, labels") << QStringList{"labels", "--region", "US", "-o", "@out.pdf"}
                                   << "street.vcf";
}

void TestCliLongValues::peakMemory()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QString output;
    for (QString &argument : arguments) {
        if (argument.startsWith(u'@')) {
            output = path(argument.mid(1));
            argument = output;
        }
    }
    arguments.append(path(file));
    const qint64 fileSize = QFileInfo(path(file)).size();
    QVERIFY(fileSize > valueLength);

    const Measured run = runMeasured(arguments, output.isEmpty() ? QStringLiteral("/dev/null") : path("stdout"),
                                     path("stderr"));
    QFile err(path("stderr"));
    QVERIFY(err.open(QIODevice::ReadOnly));
    QVERIFY2(run.status == 0, err.readAll().constData());

    // The record keeps the street twice (its own column and the full address), two bytes a
    // character: four times the file. Reading adds the decoded text and one working copy.
    // Before the long-value work these runs took 14 to 40 times the file.
    const qint64 bound = 12 * fileSize;
    qInfo("peak %lld MB for a file of %lld MB", run.peakBytes >> 20, fileSize >> 20);
    QVERIFY2(run.peakBytes <= bound,
             qPrintable(QStringLiteral("peak %1 MB, bound %2 MB")
                            .arg(run.peakBytes >> 20)
                            .arg(bound >> 20)));
    // The label's line is cut long before it leaves the label: the sheet stays small.
    if (!output.isEmpty()) {
        QVERIFY2(QFileInfo(output).size() < (1 << 20),
                 qPrintable(QString::number(QFileInfo(output).size())));
        QFile::remove(output);
    }
}

QTEST_GUILESS_MAIN(TestCliLongValues)
#include "tst_cli_longvalues.moc"
