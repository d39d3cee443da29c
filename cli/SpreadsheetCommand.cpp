// SPDX-License-Identifier: MIT
// quillo-cli spreadsheet FILE… -o OUT.xlsx [--include-without-address] [--region CC]: the
// loaded contacts as the contact spreadsheet the window's "Save Spreadsheet" writes.
#include "CliSupport.h"

#include "contacts/VCardConverter.h"
#include "model/ContactSpreadsheet.h"

namespace {

bool isRegionCode(const QString &text)
{
    return text.size() == 2 && text.at(0).isLetter() && text.at(0).unicode() < 0x80
        && text.at(1).isLetter() && text.at(1).unicode() < 0x80;
}

} // namespace

int runSpreadsheet(QStringList args)
{
    QStringList files;
    QString output;
    QString region;
    bool includeWithoutAddress = false;
    QString error;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == u"-o") {
            if (!Cli::takeValue(args, arg, output, error))
                return Cli::usage(error);
        } else if (arg == u"--include-without-address") {
            includeWithoutAddress = true;
        } else if (arg == u"--region") {
            if (!Cli::takeValue(args, arg, region, error))
                return Cli::usage(error);
            if (!isRegionCode(region))
                return Cli::usage(QStringLiteral("--region needs a two-letter region code"));
        } else if (arg == u"--") {
            files += args;
            args.clear();
        } else if (arg.startsWith(u'-') && arg.size() > 1) {
            return Cli::usage(QStringLiteral("unknown option %1").arg(arg));
        } else {
            files.append(arg);
        }
    }
    if (files.isEmpty())
        return Cli::usage(QStringLiteral("spreadsheet needs at least one file"));
    if (output.isEmpty())
        return Cli::usage(QStringLiteral("spreadsheet needs -o OUT.xlsx"));

    const QString homeRegion = region.isEmpty() ? VCardConverter::homeRegion() : region.toUpper();
    const Result<LoadedFile> loaded = VCardConverter::load(files, homeRegion);
    if (!loaded)
        return Cli::fail(loaded.error().message);
    const QByteArray bytes = VCardConverter::spreadsheet(loaded->records, includeWithoutAddress);
    if (!Cli::writeAtomically(output, bytes))
        return Cli::fail(Cli::couldNotSave(output));
    return Cli::exitSuccess;
}
