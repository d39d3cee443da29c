// SPDX-License-Identifier: MIT
// Running LibreOffice from the interop tests: headless, on a private profile so that the
// user's settings and any soffice already running play no part, and stopped with all its
// processes when it hangs.
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <csignal>
#include <unistd.h>

namespace LibreOffice {

// The soffice launcher on PATH; empty when LibreOffice is not installed.
inline QString findSoffice()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

struct Outcome
{
    bool ok = false; // finished in time with exit status 0
    QString log;     // its standard output and error, or why it did not start or finish
};

// Runs `soffice` with `arguments` on the profile in the folder `profileDir`, waiting at most
// `timeoutMs`.
inline Outcome run(const QString &soffice, const QStringList &arguments, const QString &profileDir,
                   int timeoutMs)
{
    const QString profile = QUrl::fromLocalFile(profileDir).toString();
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Its own process group, so that a timeout ends soffice.bin along with the launcher.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start(soffice, QStringList{QStringLiteral("-env:UserInstallation=") + profile,
                                       QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                       QStringLiteral("--nolockcheck")}
                               + arguments);
    Outcome outcome;
    if (!process.waitForStarted()) {
        outcome.log = process.errorString();
        return outcome;
    }
    const bool finished = process.waitForFinished(timeoutMs);
    if (!finished) {
        ::kill(-pid_t(process.processId()), SIGKILL);
        process.waitForFinished();
    }
    outcome.log = QString::fromLocal8Bit(process.readAll());
    if (!finished)
        outcome.log += QStringLiteral("\n(soffice did not finish in time and was stopped)");
    outcome.ok = finished && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
    return outcome;
}

} // namespace LibreOffice
