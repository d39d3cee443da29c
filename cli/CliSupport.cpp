// SPDX-License-Identifier: MIT
#include "CliSupport.h"

#include "contacts/AddressFormat.h"
#include "contacts/ContactLoader.h"
#include "core/AtomicFile.h"
#include "core/Text.h"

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
           "       quillo-cli templates\n"
           "       quillo-cli --help | --version\n";
}

int help()
{
    std::fputs(usageText(), stdout);
    return exitSuccess;
}

int version()
{
    std::fputs("quillo-cli " QUILLO_VERSION "\n", stdout);
    return exitSuccess;
}

bool asksForHelp(const QStringList &args)
{
    for (const QString &arg : args) {
        if (arg == u"--")
            return false;
        if (arg == u"-h" || arg == u"--help")
            return true;
    }
    return false;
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

bool takeRegion(QStringList &args, QString &region, QString &error)
{
    if (!takeValue(args, QStringLiteral("--region"), region, error))
        return false;
    if (!AddressFormat::looksLikeRegionCode(region)) {
        error = QStringLiteral("--region needs a two-letter region code");
        return false;
    }
    return true;
}

bool takeFileArgument(const QString &arg, QStringList &args, QStringList &files, QString &error)
{
    if (arg == u"--") {
        files += args;
        args.clear();
    } else if (arg.startsWith(u'-') && arg.size() > 1) {
        error = QStringLiteral("unknown option %1").arg(arg);
        return false;
    } else {
        files.append(arg);
    }
    return true;
}

std::optional<LoadedFile> loadContacts(const QStringList &files, const QString &region)
{
    const QString homeRegion = region.isEmpty() ? AddressFormat::homeRegion() : region.toUpper();
    Result<LoadedFile> loaded = ContactLoader::load(files, homeRegion);
    if (!loaded) {
        fail(loaded.error().message);
        return std::nullopt;
    }
    return std::move(*loaded);
}

TemplateCatalogue catalogue()
{
    return TemplateCatalogue();
}

} // namespace Cli
