// SPDX-License-Identifier: MIT
// quillo-cli spreadsheet FILE… -o OUT.xlsx [--include-without-address] [--region CC]
//                              [--skip-duplicates] [--only IDS] [--exclude IDS] [--match TEXT]
// The chosen contacts as the contact spreadsheet the window's "Save Spreadsheet" writes.
// When the choice leaves out every contact that would be written, it fails as the window
// does ("No contacts are selected.") and writes nothing.
#include "CliSupport.h"

#include <QCoreApplication>

#include "export/ContactSpreadsheet.h"

int runSpreadsheet(QStringList args)
{
    QStringList files;
    QString output;
    QString region;
    bool includeWithoutAddress = false;
    Cli::ChoiceOptions choice;
    QString error;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == u"-o" || arg == u"--output") {
            if (!Cli::takeValue(args, arg, output, error))
                return Cli::usage(error);
        } else if (arg == u"--include-without-address") {
            includeWithoutAddress = true;
        } else if (arg == u"--region") {
            if (!Cli::takeRegion(args, region, error))
                return Cli::usage(error);
        } else if (const Cli::Taken taken = Cli::takeChoiceOption(arg, args, choice, error);
                   taken != Cli::Taken::No) {
            if (taken == Cli::Taken::Failed)
                return Cli::usage(error);
        } else if (!Cli::takeFileArgument(arg, args, files, error)) {
            return Cli::usage(error);
        }
    }
    if (files.isEmpty())
        return Cli::usage(QCoreApplication::translate("Cli", "spreadsheet needs at least one file"));
    if (output.isEmpty())
        return Cli::usage(QCoreApplication::translate("Cli", "spreadsheet needs -o OUT.xlsx"));

    const LoadedFile *const loaded = Cli::keepUntilExit(Cli::loadContacts(files, region));
    if (!loaded)
        return Cli::exitFailure;
    const ContactChoice::Mask chosen = Cli::choose(*loaded, choice, error);
    if (!error.isEmpty())
        return Cli::usage(error);
    if (ContactChoice::leavesNothing(loaded->records, chosen, includeWithoutAddress))
        return Cli::fail(ContactChoice::noneChosenMessage());
    const QByteArray bytes = ContactSpreadsheet::make(ContactChoice::chosen(loaded->records, chosen),
                                                      includeWithoutAddress);
    if (!Cli::writeAtomically(output, bytes))
        return Cli::fail(Cli::couldNotSave(output));
    return Cli::exitSuccess;
}
