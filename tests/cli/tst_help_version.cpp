// SPDX-License-Identifier: MIT
// --help and --version of both programs: what they print, where, and with which status, and that
// the window answers them without a display.
#include "CliRun.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Runs two separately built executables with different arguments and checks the exit code,
// standard output and standard error of each run. The expected statuses are 0 for an answered
// request, 2 for a refused command line and 1 for a job that starts and fails. Table-driven tests
// take their rows from the slot of the same name ending in _data. The build must define
// QUILLO_VERSION, QUILLO_CLI and QUILLO_APP as string literals.
const QString version = QStringLiteral(QUILLO_VERSION);

// The window's program with no display to talk to: only what runs before the toolkit starts
// can answer.
QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"WAYLAND_DISPLAY"_s);
    // Naming xcb overrides an inherited platform such as offscreen, which would let the toolkit
    // start. With both display variables gone, a program that creates its application object
    // before answering aborts instead of printing.
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    return environment;
}

} // namespace

class TestHelpVersion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cliHelp_data();
    void cliHelp();
    void cliVersion();
    void cliUsageErrorsStayOnStandardError_data();
    void cliUsageErrorsStayOnStandardError();
    void cliHelpAfterDoubleDashIsAFileName();
    void windowHelpAndVersion_data();
    void windowHelpAndVersion();
    void windowRefusesUnknownOptions();
};

// Qt Test calls this slot before the others and skips them if it fails, so a missing executable is
// reported once.
void TestHelpVersion::initTestCase()
{
    QVERIFY(QFile::exists(QStringLiteral(QUILLO_CLI)));
    QVERIFY(QFile::exists(QStringLiteral(QUILLO_APP)));
}

void TestHelpVersion::cliHelp_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--help") << QStringList{u"--help"_s};
    QTest::newRow("-h") << QStringList{u"-h"_s};
    QTest::newRow("help command") << QStringList{u"help"_s};
    QTest::newRow("after a command") << QStringList{u"labels"_s, u"--help"_s};
    // people.csv is never created here, so the help has to win before the job opens its input.
    QTest::newRow("after a command's arguments")
        << QStringList{u"table"_s, u"people.csv"_s, u"-o"_s, u"out.xlsx"_s, u"-h"_s};
    QTest::newRow("before --version") << QStringList{u"--help"_s, u"--version"_s};
}

void TestHelpVersion::cliHelp()
{
    QFETCH(QStringList, arguments);
    const Run run = runCli(arguments);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    QVERIFY2(run.out.startsWith("usage: quillo-cli table FILE"), run.out.constData());
    QVERIFY(run.out.contains("quillo-cli templates\n"));
    QVERIFY(run.out.contains("quillo-cli --help | --version\n"));
}

void TestHelpVersion::cliVersion()
{
    const Run run = runCli({u"--version"_s});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    QCOMPARE(QString::fromUtf8(run.out), u"quillo-cli "_s + version + u"\n"_s);
}

void TestHelpVersion::cliUsageErrorsStayOnStandardError_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("problem"); // empty: the usage alone

    QTest::newRow("nothing") << QStringList{} << QString();
    QTest::newRow("unknown command") << QStringList{u"--versions"_s}
                                     << u"quillo-cli: unknown command --versions\n"_s;
    // Unlike --help, --version is not honoured after a command: it counts there as an ordinary
    // argument, which templates refuses.
    QTest::newRow("--version after a command")
        << QStringList{u"templates"_s, u"--version"_s}
        << u"quillo-cli: templates takes no arguments\n"_s;
}

void TestHelpVersion::cliUsageErrorsStayOnStandardError()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, problem);

    const Run run = runCli(arguments);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.exitCode, 2);
    // An empty problem leaves only the usage in the expected start, so the "nothing" row also
    // proves that no message precedes it.
    QVERIFY2(run.err.startsWith(problem + u"usage: quillo-cli table FILE"_s), qPrintable(run.err));
}

// After "--" every argument is a file, "--help" too: the job runs and cannot find it.
void TestHelpVersion::cliHelpAfterDoubleDashIsAFileName()
{
    const Run run = runCli({u"contacts"_s, u"--"_s, u"--help"_s});
    // Status 1 and not 2: the command line itself is valid, only the job fails.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.contains(u"“--help”"_s), qPrintable(run.err));
}

void TestHelpVersion::windowHelpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expectedStart");

    QTest::newRow("--version") << QStringList{u"--version"_s} << u"quillo "_s + version + u"\n"_s;
    QTest::newRow("--help") << QStringList{u"--help"_s} << u"usage: quillo [FILE…]\n"_s;
    QTest::newRow("-h after a file") << QStringList{u"Friends.vcf"_s, u"-h"_s}
                                     << u"usage: quillo [FILE…]\n"_s;
    // Qt normally removes -style and its value while the application object is constructed. The
    // answer comes earlier than that, so the program has to step over both words itself.
    QTest::newRow("after a Qt option") << QStringList{u"-style"_s, u"fusion"_s, u"--version"_s}
                                       << u"quillo "_s + version + u"\n"_s;
}

void TestHelpVersion::windowHelpAndVersion()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expectedStart);

    const Run run = runProgram(QStringLiteral(QUILLO_APP), arguments, 60'000, withoutDisplay());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    QVERIFY2(QString::fromUtf8(run.out).startsWith(expectedStart), run.out.constData());
}

void TestHelpVersion::windowRefusesUnknownOptions()
{
    QTemporaryDir runtime; // made private (0700), as Qt wants it
    QVERIFY(runtime.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the toolkit start without a display, so the result does not
    // depend on whether the refusal comes before or after that start.
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
    const Run run = runProgram(QStringLiteral(QUILLO_APP), {u"--bogus"_s, u"Friends.vcf"_s},
                               60'000, environment);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.startsWith(u"quillo: unknown option --bogus\nusage: quillo [FILE…]\n"_s),
             qPrintable(run.err));
}

QTEST_GUILESS_MAIN(TestHelpVersion)
#include "tst_help_version.moc"
