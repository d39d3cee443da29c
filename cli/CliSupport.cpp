// SPDX-License-Identifier: MIT
#include "CliSupport.h"

#include <QCoreApplication>

#include "contacts/AddressFormat.h"
#include "contacts/ContactDuplicates.h"
#include "contacts/ContactLoader.h"
#include "contacts/ContactSearch.h"
#include "core/AtomicFile.h"
#include "core/Text.h"
#include "designs/SheetLibrary.h"
#include "labels/GLabelsTemplates.h"

#include <QSet>

#include <algorithm>
#include <cstdio>

namespace Cli {

// Shared by help(), which sends it to standard output, and usage(), which sends it to standard
// error. The text is not built from the option parsers, so a new option has to be added here by
// hand.
QString usageText()
{
    //: The command names and options stay as they are; FILE, OUT and the like may be translated
    return QCoreApplication::translate("Cli",
           "usage: quillo-cli table FILE [-o OUT.xlsx]\n"
           "       quillo-cli contacts FILE… [--region CC]\n"
           "       quillo-cli labels FILE… -o OUT.pdf|OUT.docx [--template ID] [--sheet FILE]\n"
           "                  [--design FILE.quillo] [--repeat [ID]] [--start N] [--copies N]\n"
           "                  [--outlines] [--region CC]\n"
           "                  [--skip-duplicates] [--only IDS] [--exclude IDS] [--match TEXT]\n"
           "       quillo-cli spreadsheet FILE… -o OUT.xlsx [--include-without-address]\n"
           "                  [--region CC] [--skip-duplicates] [--only IDS] [--exclude IDS]\n"
           "                  [--match TEXT]\n"
           "       quillo-cli templates\n"
           "       quillo-cli --help | --version\n");
}

int help()
{
    std::fputs(qUtf8Printable(usageText()), stdout);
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
        // Arguments are read left to right, so in "labels -- -h" the loop stops here and -h stays
        // a file name, as takeFileArgument() treats it.
        if (arg == u"--")
            return false;
        if (arg == u"-h" || arg == u"--help")
            return true;
    }
    return false;
}

int usage(const QString &problem)
{
    // Without a problem the usage text stands alone, with no "quillo-cli:" line before it.
    if (!problem.isEmpty())
        std::fprintf(stderr, "quillo-cli: %s\n", qUtf8Printable(problem));
    std::fputs(qUtf8Printable(usageText()), stderr);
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
    return QCoreApplication::translate("Cli", "Couldn’t save %1.").arg(Text::quotedFileName(path));
}

bool takeValue(QStringList &args, const QString &option, QString &value, QString &error)
{
    // On a missing value `value` keeps what it held. Otherwise the next argument is taken as it
    // stands, even one that starts with '-'.
    if (args.isEmpty()) {
        error = QCoreApplication::translate("Cli", "%1 needs a value").arg(option);
        return false;
    }
    value = args.takeFirst();
    return true;
}

bool takeRegion(QStringList &args, QString &region, QString &error)
{
    if (!takeValue(args, QStringLiteral("--region"), region, error))
        return false;
    // `region` already holds the rejected text when this fails, so a caller must stop on false.
    // The case is left as typed; loadWith() turns it to upper case.
    if (!AddressFormat::looksLikeRegionCode(region)) {
        error = QCoreApplication::translate("Cli", "--region needs a two-letter region code");
        return false;
    }
    return true;
}

bool takeFileArgument(const QString &arg, QStringList &args, QStringList &files, QString &error)
{
    if (arg == u"--") {
        files += args;
        // Emptying `args` also ends the caller's loop, so nothing after "--" is read as an option.
        args.clear();
    } else if (arg.startsWith(u'-') && arg.size() > 1) {
        error = QCoreApplication::translate("Cli", "unknown option %1").arg(arg);
        return false;
    } else {
        // "-" alone and an empty argument both arrive here and count as file names.
        files.append(arg);
    }
    return true;
}

namespace {

// The loaded lists, kept until the process ends. Reachable from here to the end, so that a
// leak checker counts them as in use.
struct KeptFile
{
    LoadedFile file;
    KeptFile *next = nullptr;
};
// Head of the list, newest first. keepUntilExit() changes it without a lock, so its calls must not
// overlap.
KeptFile *keptFiles = nullptr;

// The contact files read by `load` (ContactLoader::load or loadPacked) with `region` as the
// home region; a failure's message printed.
template <typename File>
std::optional<File> loadWith(Result<File> (*load)(const QStringList &, const QString &),
                             const QStringList &files, const QString &region)
{
    const QString homeRegion = region.isEmpty() ? AddressFormat::homeRegion() : region.toUpper();
    Result<File> loaded = load(files, homeRegion);
    if (!loaded) {
        // The exit status fail() gives is dropped here: callers see only the empty optional and
        // return exitFailure themselves.
        fail(loaded.error().message);
        return std::nullopt;
    }
    return std::move(*loaded);
}

} // namespace

std::optional<LoadedFile> loadContacts(const QStringList &files, const QString &region)
{
    return loadWith(&ContactLoader::load, files, region);
}

const LoadedFile *keepUntilExit(std::optional<LoadedFile> file)
{
    if (!file)
        return nullptr;
    // The old head is read into `next` before keptFiles is overwritten, so earlier lists stay
    // linked. Nodes are never moved or deleted, which keeps every pointer given out valid.
    keptFiles = new KeptFile{std::move(*file), keptFiles};
    return &keptFiles->file;
}

std::optional<PackedFile> loadPackedContacts(const QStringList &files, const QString &region)
{
    return loadWith(&ContactLoader::loadPacked, files, region);
}

bool choosesEveryone(const ChoiceOptions &options)
{
    // runLabels() takes its packed PDF path, which applies no mask, when this is true. A new field
    // in ChoiceOptions must be tested here too, or that path would ignore it.
    return !options.skipDuplicates && !options.only && options.exclude.isEmpty()
           && options.match.isEmpty();
}

TemplateCatalogue catalogue(bool withGLabels)
{
    TemplateCatalogue catalogue;
    if (withGLabels)
        catalogue.setGLabels(GLabelsTemplates::readFolders(GLabelsTemplates::standardFolders()));
    catalogue.setCustom(SheetLibrary::sheets());
    return catalogue;
}

bool isContactId(const QString &text)
{
    // At most 18 digits keeps the largest id, 999999999999999999, within qint64, so toLongLong()
    // on an accepted id cannot overflow. Only ASCII digits pass, not those of other scripts.
    return !text.isEmpty() && text.size() <= 18
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

namespace {

// "3,17,42" as ids; false for anything else (an empty item included).
bool parseIds(const QString &text, QList<qint64> &ids)
{
    // The split keeps empty items, so "3,,17" gives an empty middle item and is refused, as is an
    // empty text. "3, 17" passes because each item is trimmed.
    const QStringList items = text.split(QLatin1Char(','));
    for (const QString &item : items) {
        const QString id = item.trimmed();
        if (!isContactId(id))
            return false;
        ids.append(id.toLongLong());
    }
    return true;
}

} // namespace

Taken takeChoiceOption(const QString &arg, QStringList &args, ChoiceOptions &options,
                       QString &error)
{
    if (arg == u"--skip-duplicates") {
        options.skipDuplicates = true;
        return Taken::Yes;
    }
    if (arg == u"--match") {
        QString text;
        if (!takeValue(args, arg, text, error))
            return Taken::Failed;
        options.match.append(text);
        return Taken::Yes;
    }
    // Tested before a value is taken: No must leave `args` untouched, since the caller then hands
    // the same argument to takeFileArgument().
    if (arg != u"--only" && arg != u"--exclude")
        return Taken::No;
    QString list;
    if (!takeValue(args, arg, list, error))
        return Taken::Failed;
    // Parsed into a list of its own, because parseIds() may have added some ids before it meets a
    // bad one; `options` then stays unchanged.
    QList<qint64> ids;
    if (!parseIds(list, ids)) {
        error = QCoreApplication::translate("Cli", "%1 needs contact ids separated by commas, "
                                                   "as quillo-cli contacts prints them")
                    .arg(arg);
        return Taken::Failed;
    }
    // "--only 3 --only 17,42" starts from an empty list and ends as 3, 17, 42. An unset `only`
    // means no restriction.
    if (arg == u"--only")
        options.only = options.only.value_or(QList<qint64>()) + ids;
    else
        options.exclude += ids;
    return Taken::Yes;
}

ContactChoice::Mask choose(const LoadedFile &file, const ChoiceOptions &options, QString &error)
{
    const QList<ContactRecord> &records = file.records;
    QList<qint64> named = options.exclude;
    if (options.only)
        named += *options.only;
    // Ids are checked as positions in the list: with 5 records, 0 to 4 pass and 5 is an error.
    // This must come before the mask is indexed by id below. The empty mask returned is no signal
    // by itself, as an empty list gives one too; callers test `error`.
    for (const qint64 id : std::as_const(named)) {
        if (id < 0 || id >= records.size()) {
            error = QCoreApplication::translate("Cli", "no contact has id %1").arg(id);
            return {};
        }
    }

    ContactChoice::Mask mask(records.size(), true);
    // This step replaces the whole mask while the later ones only clear entries, so it has to come
    // first. Duplicates are looked for among all records, not just those --only names.
    if (options.skipDuplicates)
        mask = ContactChoice::initial(ContactDuplicates::find(records), true);
    if (options.only) {
        // A set keeps the lookup for each record quick however many ids are given, and makes
        // repeated ids harmless.
        const QSet<qint64> only(options.only->cbegin(), options.only->cend());
        for (qsizetype i = 0; i < records.size(); ++i)
            mask[i] = mask.at(i) && only.contains(records.at(i).id);
    }
    for (const qint64 id : options.exclude)
        mask[id] = false;
    if (!options.match.isEmpty()) {
        // All --match texts are joined into one search: "--match Ann --match Berlin" is looked up
        // as "Ann Berlin". Records already ruled out are not searched, since && stops at a false
        // mask entry.
        const QList<QByteArray> terms = ContactSearch::terms(options.match.join(QLatin1Char(' ')));
        for (qsizetype i = 0; i < records.size(); ++i)
            mask[i] = mask.at(i) && ContactSearch::matches(records.at(i), terms);
    }
    return mask;
}

} // namespace Cli
