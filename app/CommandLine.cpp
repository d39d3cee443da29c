// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

namespace CommandLine {

namespace {

//: The options stay as they are; FILE and NAME may be translated
const char helpText[] = QT_TRANSLATE_NOOP("CommandLine",
    "usage: quillo [FILE…]\n"
    "\n"
    "Opens contact files (.vcf, .vcard, .csv, .tsv, .txt, .xlsx) and label designs (.quillo)\n"
    "in Quillo's window. When a Quillo window is open already, the files go to it.\n"
    "\n"
    "  -h, --help   print this help and exit\n"
    "  --version    print the version and exit\n"
    "  --           every argument after it is a file, even one that starts with '-'\n"
    "\n"
    "Qt's own options, such as -platform NAME, work too. quillo-cli does the same jobs\n"
    "without a window.\n");

// The help in the user's language. Help is answered before the toolkit starts (it must work
// without a display), so a core application object is made for the translations alone.
QByteArray translatedHelp(int argc, char **argv)
{
    int count = argc;
    const QCoreApplication core(count, argv);
    return QCoreApplication::translate("CommandLine", helpText).toUtf8();
}

} // namespace

std::optional<int> answerInformationRequest(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        if (std::strcmp(arg, "--") == 0)
            break;
        if (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0) {
            std::fputs(translatedHelp(argc, argv).constData(), stdout);
            return 0;
        }
        if (std::strcmp(arg, "--version") == 0) {
            std::fputs("quillo " QUILLO_VERSION "\n", stdout);
            return 0;
        }
    }
    return std::nullopt;
}

std::optional<QStringList> files(const QStringList &arguments)
{
    QStringList files;
    bool optionsEnded = false;
    for (const QString &arg : arguments.mid(1)) {
        if (!optionsEnded && arg == u"--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg.startsWith(u'-') && arg.size() > 1) {
            const QString problem = QCoreApplication::translate("CommandLine", "unknown option %1");
            std::fprintf(stderr, "quillo: %s\n", qUtf8Printable(problem.arg(arg)));
            std::fputs(qUtf8Printable(QCoreApplication::translate("CommandLine", helpText)), stderr);
            return std::nullopt;
        } else {
            files.append(arg);
        }
    }
    return files;
}

} // namespace CommandLine
