// SPDX-License-Identifier: MIT
// quillo-cli: the program's jobs without a window. All output is UTF-8.
#include "CliSupport.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <csignal>
#include <cstring>
#include <memory>
#include <utility>

int main(int argc, char *argv[])
{
    // Past a file-size limit (a quota, `ulimit -f`) a write fails like any other and the
    // command says "Couldn’t save …", instead of dying of SIGXFSZ without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    // Label sheets need fonts, and so a GUI application, but never a display. Qt's notes
    // about setting that up are not messages for the user; only our own are printed.
    std::unique_ptr<QCoreApplication> app;
    if (argc > 1 && std::strcmp(argv[1], "labels") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setOrganizationName(QStringLiteral("Quillo"));
    QCoreApplication::setApplicationName(QStringLiteral("Quillo"));

    const std::pair<const char *, int (*)(QStringList)> commands[] = {
        {"table", runTable},
        {"contacts", runContacts},
        {"labels", runLabels},
        {"templates", runTemplates},
        {"spreadsheet", runSpreadsheet},
    };

    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return Cli::usage();
    const QString command = args.takeFirst();
    if (command == u"-h" || command == u"--help" || command == u"help" || Cli::asksForHelp(args))
        return Cli::help();
    if (command == u"--version")
        return Cli::version();
    for (const auto &[name, run] : commands) {
        if (command == QLatin1String(name))
            return run(args);
    }
    return Cli::usage(QCoreApplication::translate("Cli", "unknown command %1").arg(command));
}
