// SPDX-License-Identifier: MIT
#include "contacts/HeadingAliases.h"

#include "contacts/SpreadsheetImporter.h"

#include <QFile>
#include <QSet>

#include <utility>

// The table is a Qt resource of the static contacts library; see AddressFormat.cpp for why
// it must be initialised by hand, outside any namespace.
static void initHeadingAliasesResource()
{
    Q_INIT_RESOURCE(headingaliases);
}

namespace HeadingAliases {

namespace {


// "Straße 2" → {"straße", "2"}: the number at the end of a normalised word, split off.
std::pair<QString, QString> splitNumber(const QString &normalized)
{
    // Counts back over trailing digits only, so digits elsewhere stay in the stem: "straße2" gives
    // "straße" and "2", and a word without a final digit gets an empty number.
    qsizetype end = normalized.size();
    while (end > 0 && normalized.at(end - 1).isDigit())
        --end;
    // A text made up of digits alone stays whole as the stem, so the stem is empty only for an
    // empty input.
    if (end == 0)
        return {normalized, QString()};
    return {normalized.left(end), normalized.mid(end)};
}

} // namespace

// The order is part of the contract: SpreadsheetImporter::headingCandidates pairs these names by
// position with allFields() and then with its extra columns. The first 18 are fields, and
// "street3" and "poBox" must stay last, in that order. A name moved here alone would give a field
// the headings of another one.
const QStringList &meanings()
{
    static const QStringList names = {
        "nameOnLabel", "prefix",  "first",       "middle", "last",   "suffix",  "org",
        "street",      "street2", "neighborhood", "city",  "county", "state",   "postal",
        "country",     "countryCode", "fullAddress", "type", "street3", "poBox",
    };
    return names;
}

AliasTable parseTable(const QString &tsv)
{
    AliasTable table;
    const QStringList lines = tsv.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Skipped lines count too, so the number matches what an editor shows.
        const int number = int(i + 1);
        QString line = lines.at(i);
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Only a "#" in the first position makes a comment; after a space it is read as data. A
        // line holding nothing but tabs counts as blank and is not reported.
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        // Empty cells are kept, so a missing meaning still leaves four cells and is reported below
        // by its own reason, while a trailing tab makes a fifth cell and fails the count.
        const QStringList cells = line.split(u'\t');
        if (cells.size() != 4) {
            table.problems.append({number, Problem::CellCount, QString::number(cells.size())});
            continue;
        }
        Row row;
        row.language = cells.at(0);
        row.text = cells.at(3);
        row.line = number;
        const QString &kind = cells.at(1);
        const QString &meaning = cells.at(2);
        if (row.language.isEmpty()) {
            table.problems.append({number, Problem::NoLanguage, {}});
            continue;
        }
        // Column headings are compared in normalised form, so a text that normalises to nothing
        // could never name a column, and as a qualifier it would add nothing to a word.
        if (SpreadsheetImporter::normalize(row.text).isEmpty()) {
            table.problems.append({number, Problem::NoLettersOrDigits, row.text});
            continue;
        }
        if (kind == u"word") {
            if (!meanings().contains(meaning)) {
                table.problems.append({number, Problem::UnknownMeaning, meaning});
                continue;
            }
            row.kind = Row::Word;
            row.meaning = meaning;
        } else if (kind == u"before" || kind == u"after") {
            // The prefix list contains "" for bare headings, so membership alone would accept an
            // empty group; a qualifier has to name a real one.
            if (meaning.isEmpty() || !SpreadsheetImporter::headingPrefixes().contains(meaning)) {
                table.problems.append({number, Problem::UnknownGroup, meaning});
                continue;
            }
            row.kind = kind == u"before" ? Row::Before : Row::After;
            row.meaning = meaning;
        } else {
            table.problems.append({number, Problem::UnknownKind, kind});
            continue;
        }
        table.rows.append(row);
    }
    return table;
}

const AliasTable &builtIn()
{
    // The resource has to be registered before the path is opened. The result is kept for the life
    // of the process, even an empty table after a failed open, in which case only the English
    // headings remain.
    static const AliasTable table = [] {
        initHeadingAliasesResource();
        QFile file(QStringLiteral(":/quillo/heading-aliases.tsv"));
        if (!file.open(QIODevice::ReadOnly))
            return AliasTable{};
        return parseTable(QString::fromUtf8(file.readAll()));
    }();
    return table;
}

QList<Candidate> candidates(const QString &meaning, const QStringList &english,
                            const AliasTable &table)
{
    const QStringList &prefixes = SpreadsheetImporter::headingPrefixes();
    // The meaning's words and each group's qualifiers, normalised once and in file order:
    // the lists below are walked for every group and word.
    struct Word
    {
        // Points into `table.rows`, which is neither changed nor outlived during this call.
        const QString *language;
        QString normalized, stem, number;
    };
    struct Qualifier
    {
        const QString *language;
        bool before;
        QString normalized;
    };
    QList<Word> words;
    QList<QList<Qualifier>> qualifiers(prefixes.size());
    for (const Row &row : table.rows) {
        if (row.kind == Row::Word) {
            if (row.meaning != meaning)
                continue;
            QString normalized = SpreadsheetImporter::normalize(row.text);
            auto [stem, number] = splitNumber(normalized);
            // Group 0 is the bare heading, which takes no qualifier, and an unknown group gives
            // -1; both are passed over, so `qualifiers` is only indexed within its size.
            words.append({&row.language, std::move(normalized), std::move(stem), std::move(number)});
        } else if (const qsizetype group = prefixes.indexOf(row.meaning); group > 0) {
            qualifiers[group].append({&row.language, row.kind == Row::Before,
                                      SpreadsheetImporter::normalize(row.text)});
        }
    }

    QList<Candidate> result;
    QSet<QString> seen;
    // The first place wins, because the importer takes the earliest candidate that matches. The
    // street alias "mailingaddress" is added in group 0, so prefix "mailing" with alias "address"
    // adds nothing later.
    const auto add = [&](const QString &heading, qsizetype group) {
        if (!seen.contains(heading)) {
            seen.insert(heading);
            result.append({heading, group});
        }
    };
    for (qsizetype group = 0; group < prefixes.size(); ++group) {
        for (const QString &alias : english)
            add(prefixes.at(group) + alias, group);
        for (const Word &word : std::as_const(words)) {
            if (group == 0) {
                add(word.normalized, 0);
                continue;
            }
            for (const Qualifier &qualifier : std::as_const(qualifiers.at(group))) {
                if (*qualifier.language != *word.language)
                    continue;
                // A qualifier in front leaves the word whole, its number already last. One behind
                // goes between stem and number: "straße2" with "privat" becomes "straßeprivat2".
                add(qualifier.before ? qualifier.normalized + word.normalized
                                     : word.stem + qualifier.normalized + word.number,
                    group);
            }
        }
    }
    return result;
}

} // namespace HeadingAliases
