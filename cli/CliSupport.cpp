// SPDX-License-Identifier: MIT
#include "CliSupport.h"

#include "contacts/AtomicFile.h"
#include "contacts/Text.h"


#include <cstdio>

namespace Cli {

const char *usageText()
{
    return "usage: quillo-cli table FILE [-o OUT.xlsx]\n"
           "       quillo-cli contacts FILE… [--region CC]\n"
           "       quillo-cli labels FILE… -o OUT.pdf|OUT.docx [--template ID]\n"
           "                  [--design FILE.quillo] [--repeat [ID]] [--outlines] [--region CC]\n"
           "       quillo-cli spreadsheet FILE… -o OUT.xlsx [--include-without-address]\n"
           "                  [--region CC]\n"
           "       quillo-cli templates\n";
}

int usage(const QString &problem)
{
    if (!problem.isEmpty())
        std::fprintf(stderr, "quillo-cli: %s\n", qUtf8Printable(problem));
    std::fputs(usageText(), stderr);
    return exitUsage;
}

int fail(const QString &message)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(message));
    return exitFailure;
}

void printJson(const QJsonDocument &document)
{
    const QByteArray bytes = document.toJson(QJsonDocument::Compact);
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

bool writeAtomically(const QString &path, const QByteArray &bytes)
{
    return AtomicFile::write(path, bytes);
}

QString couldNotSave(const QString &path)
{
    return QStringLiteral("Couldn\u2019t save ") + Text::quotedFileName(path) + QLatin1Char('.');
}

bool takeValue(QStringList &args, const QString &option, QString &value, QString &error)
{
    if (args.isEmpty()) {
        error = QStringLiteral("%1 needs a value").arg(option);
        return false;
    }
    value = args.takeFirst();
    return true;
}

} // namespace Cli
