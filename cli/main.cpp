// SPDX-License-Identifier: MIT
// quillo-cli: the program's jobs without a window. All output is UTF-8.
#include "CliSupport.h"

#include <QCoreApplication>

#include <cstdio>
#include <utility>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quillo"));
    QCoreApplication::setApplicationName(QStringLiteral("Quillo"));

    const std::pair<const char *, int (*)(QStringList)> commands[] = {
        {"table", runTable},
    };

    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return Cli::usage();
    const QString command = args.takeFirst();
    if (command == u"-h" || command == u"--help" || command == u"help") {
        std::fputs(Cli::usageText(), stdout);
        return Cli::exitSuccess;
    }
    for (const auto &[name, run] : commands) {
        if (command == QLatin1String(name))
            return run(args);
    }
    return Cli::usage(QStringLiteral("unknown command %1").arg(command));
}
