// SPDX-License-Identifier: MIT
// Running quillo-cli (or a helper program such as pdfinfo) from the CLI tests and keeping
// what it printed and how it ended.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <csignal>
#include <optional>
#include <sys/resource.h>

struct Run
{
    int exitCode = -1; // -1 when the program did not start, crashed or ran out of time
    QByteArray out;
    QString err;
};

// Runs `program` to its end, at most `timeoutMs`, in `environment` (by default the test's own),
// with no file it writes allowed to grow past `fileSizeLimit` bytes when one is given (as
// `ulimit -f` or a disk quota does). SIGXFSZ has its default action in the program, as it
// has when started from a shell, whatever this test does with it.
inline Run runProgram(const QString &program, const QStringList &arguments, int timeoutMs = 60'000,
                      const QProcessEnvironment &environment =
                          QProcessEnvironment(QProcessEnvironment::InheritFromParent),
                      std::optional<rlim_t> fileSizeLimit = std::nullopt)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (fileSizeLimit) {
        process.setChildProcessModifier([limitBytes = *fileSizeLimit] {
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit limit{};
            if (::getrlimit(RLIMIT_FSIZE, &limit) == 0) {
                limit.rlim_cur = limitBytes;
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
        });
    }
    process.start(program, arguments);
    Run run;
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

inline Run runCli(const QStringList &arguments, int timeoutMs = 60'000,
                  const QProcessEnvironment &environment =
                      QProcessEnvironment(QProcessEnvironment::InheritFromParent),
                  std::optional<rlim_t> fileSizeLimit = std::nullopt)
{
    return runProgram(QStringLiteral(QUILLO_CLI), arguments, timeoutMs, environment, fileSizeLimit);
}
