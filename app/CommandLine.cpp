// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include <cstdio>
#include <cstring>

namespace CommandLine {

namespace {

const char helpText[] =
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
    "without a window.\n";

} // namespace

std::optional<int> answerInformationRequest(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        if (std::strcmp(arg, "--") == 0)
            break;
        if (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0) {
            std::fputs(helpText, stdout);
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
            std::fprintf(stderr, "quillo: unknown option %s\n", qUtf8Printable(arg));
            std::fputs(helpText, stderr);
            return std::nullopt;
        } else {
            files.append(arg);
        }
    }
    return files;
}

} // namespace CommandLine
