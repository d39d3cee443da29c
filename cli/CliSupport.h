// SPDX-License-Identifier: MIT
#pragma once

#include "contacts/ContactChoice.h"
#include "contacts/ContactLoader.h"
#include "labels/TemplateCatalogue.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QString>
#include <QStringList>

#include <optional>

// What every quillo-cli command shares: exit codes, messages, options, loading contacts,
// output and atomic writing.
namespace Cli {

constexpr int exitSuccess = 0;
constexpr int exitFailure = 1; // the job failed; the user-facing message is on stderr
constexpr int exitUsage = 2;   // the command line was wrong

// Prints "quillo-cli: problem" and the usage text on standard error; gives exitUsage.
int usage(const QString &problem = {});
// The full usage text.
QString usageText();
// Prints the usage text on standard output (asked for with --help); gives exitSuccess.
int help();
// Prints "quillo-cli VERSION" on standard output; gives exitSuccess.
int version();
// True when -h or --help stands among the arguments (before any "--"): help asked for after a
// command ("quillo-cli labels --help") is still a request for help, not a usage error.
bool asksForHelp(const QStringList &args);
// Prints the message on standard error; gives exitFailure.
int fail(const QString &message);
// Prints the document as compact UTF-8 JSON and a line feed on standard output.
void printJson(const QJsonDocument &document);
// Writes all of `bytes` or nothing; a failed write leaves any earlier file untouched.
bool writeAtomically(const QString &path, const QByteArray &bytes);
// "Couldn’t save “name”."
QString couldNotSave(const QString &path);

// Takes the value of an option such as "-o FILE" off the front of `args`. Gives false
// (after reporting a usage error through `error`) when the value is missing.
bool takeValue(QStringList &args, const QString &option, QString &value, QString &error);
// Takes the value of "--region CC" off the front of `args`: a two-letter region code in
// either case. Gives false (after reporting a usage error through `error`) otherwise.
bool takeRegion(QStringList &args, QString &region, QString &error);
// Takes a FILE… argument: "--" makes every argument after it a file; anything else that
// starts with '-', other than "-" alone, is an unknown option (false, with the usage error in
// `error`).
bool takeFileArgument(const QString &arg, QStringList &args, QStringList &files, QString &error);
// Loads the contact files with `region` (as given to --region; empty for the locale's) as the
// home region. On failure prints the message and gives nothing; the command then exits with
// exitFailure.
std::optional<LoadedFile> loadContacts(const QStringList &files, const QString &region);
// The loaded list moved into memory that lives until the process ends and is never
// destroyed: the system takes it back at once at the exit, where letting go of 100,000
// records one by one costs a few per cent of a large job. Null for no list.
const LoadedFile *keepUntilExit(std::optional<LoadedFile> file);
// The same records held compactly (ContactLoader::loadPacked), for a long run that reads
// them in order.
std::optional<PackedFile> loadPackedContacts(const QStringList &files, const QString &region);
// The label sheets the window would offer: the built-in ones, then those of gLabels' template
// files (without `withGLabels`, none: reading them all takes a moment), then the user's own.
TemplateCatalogue catalogue(bool withGLabels = true);

// The options that choose contacts, which labels and spreadsheet share: a contact is used
// when it passes every one given.
struct ChoiceOptions
{
    bool skipDuplicates = false;            // --skip-duplicates
    std::optional<QList<qint64>> only;      // --only IDS (repeatable; the lists add up)
    QList<qint64> exclude;                  // --exclude IDS (repeatable)
    QStringList match;                      // --match TEXT (repeatable; every one must match)
};

// True when the options choose every contact (none of them given).
bool choosesEveryone(const ChoiceOptions &options);

enum class Taken { No, Yes, Failed };
// Takes `arg` and its value off `args` when it is one of the choice options: Yes; Failed
// (with the usage error in `error`) when its value is missing or no list of ids; No when
// `arg` is something else.
Taken takeChoiceOption(const QString &arg, QStringList &args, ChoiceOptions &options,
                       QString &error);
// The choice the options make over the loaded records. An id that names no contact is a
// usage error, reported through `error`.
ContactChoice::Mask choose(const LoadedFile &file, const ChoiceOptions &options, QString &error);
// True for a contact id as `contacts` prints them: decimal digits only.
bool isContactId(const QString &text);

} // namespace Cli

// The commands. Each takes the arguments after its name and gives the exit status.
int runTable(QStringList args);
int runContacts(QStringList args);
int runTemplates(QStringList args);
int runLabels(QStringList args);
int runSpreadsheet(QStringList args);
