// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The headings of contact lists in other languages than English ("Straße privat",
// "Code postal (domicile)", "Città di residenza"), read from the data file
// resources/heading-aliases.tsv (resources/HEADING-ALIASES.md describes it), and every
// heading the importer accepts for one meaning, English and other languages together.
//
// A meaning is what a column holds, named as in the data file: one of the importer's
// fields ("nameOnLabel", "street2", "postal", …) or one of its extra address columns
// ("street3", "poBox"). Groups are the importer's heading prefixes: "" for a bare heading,
// then "home", …, "business", "work", "other".
namespace HeadingAliases {

// One row of the data file.
struct Row
{
    enum Kind { Word, Before, After };
    QString language;   // "de", "fr", …: qualifiers combine with words of their language only
    Kind kind = Word;
    QString meaning;    // Word rows: the meaning; Before/After rows: the group ("home", …)
    QString text;       // as written in the file ("Straße privat" is the word "Straße" and
                        // the qualifier "privat")
    int line = 0;       // 1-based line in the file

    friend bool operator==(const Row &, const Row &) = default;
};

// A line of a table that was left out, and why.
struct Problem
{
    enum Reason {
        CellCount,          // not four cells; `cell` is their number
        NoLanguage,
        NoLettersOrDigits,  // the text; `cell` is the text
        UnknownMeaning,     // a word's meaning is no field or extra column; `cell` is it
        UnknownGroup,       // a qualifier's group is no heading prefix; `cell` is it
        UnknownKind,        // `cell` is the kind
    };
    int line = 0;           // 1-based
    Reason reason = CellCount;
    QString cell;

    friend bool operator==(const Problem &, const Problem &) = default;
};

struct AliasTable
{
    QList<Row> rows;
    QList<Problem> problems;   // one per line left out
};

// The meanings a word may have, in the importer's order.
const QStringList &meanings();

// Reads a table in the data file's format: tab-separated "language, kind, meaning, text";
// blank lines and lines starting with "#" are skipped. A line that does not make sense is
// left out and listed in `problems`.
AliasTable parseTable(const QString &tsv);

// The table built into the program, read once on first use.
const AliasTable &builtIn();

// A normalised heading that names a meaning, with the group of address columns it belongs
// to: its index in SpreadsheetImporter::headingPrefixes() (0 for a bare heading).
struct Candidate
{
    QString heading;
    qsizetype group = 0;

    friend bool operator==(const Candidate &, const Candidate &) = default;
};

// Every heading that names the meaning, in the order the importer tries them: group by
// group in prefix order; within a group the English aliases (`english`, normalised) with
// that group's prefix first, in their order, then the other languages' words (in file
// order) with each qualifier of the group, before or after the word as the row says. A
// word that ends in a number keeps the number last: "Straße 2" with "privat" is
// "Straße privat 2", as Outlook writes it. Each heading appears once, in its first place.
QList<Candidate> candidates(const QString &meaning, const QStringList &english,
                            const AliasTable &table = builtIn());

} // namespace HeadingAliases
