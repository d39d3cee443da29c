// SPDX-License-Identifier: MIT
// Headings in other languages: every row of resources/heading-aliases.tsv read back through
// the importer, and real exports of German, French, Spanish, Italian, Dutch and Portuguese
// address books.
#include "contacts/HeadingAliases.h"

#include "contacts/ContactRecord.h"
#include "contacts/SpreadsheetImporter.h"

#include <QHash>
#include <QTest>

using HeadingAliases::Row;
using SpreadsheetImporter::Field;

// Puts small tables of headings and values through SpreadsheetImporter::records and compares what
// the records hold or print on a label; the remaining tests look at parsed alias tables and
// candidate headings without an import. The word and qualifier tests draw their cases from
// HeadingAliases::builtIn(), so a new alias row is tested without new code, while the parser and
// export cases are literals written here. A slot ending in _data fills the columns that the slot
// of the same name fetches, one run for each row. Row is registered as a metatype so that it can
// be such a column.
Q_DECLARE_METATYPE(Row)

namespace {

// The records of a table; the message of a refused one as its only "record" name.
QList<ContactRecord> read(const Table &table, const QString &homeRegion = QStringLiteral("US"))
{
    // The region decides how labels come out: a country equal to it is left off, another one is
    // printed. Tests that don't look at countries keep the default.
    const Result<QList<ContactRecord>> result =
        SpreadsheetImporter::records(table, QStringLiteral("contacts.csv"), homeRegion);
    // A refusal still gives a list of one, so callers may take first(). The size of the list
    // therefore can't tell a refusal from a good record; only the comparison of the contents does.
    if (!result.ok())
        return {ContactRecord::build({result.error().message, {}, {}, {}, {}, {}, {}}, {}, {}, {})};
    return result.value();
}

// The problems of a table as "line 2: unknown meaning stret".
QStringList describe(const QList<HeadingAliases::Problem> &problems)
{
    // Indexed by problem.reason, so the texts have to stand in the order of that enumeration:
    // "unknown meaning" answers to the value 3. A reason added there needs its text at the same
    // place here, or at() runs past the end.
    static const QStringList reasons{"cell count", "no language", "no letters or digits",
                                     "unknown meaning", "unknown group", "unknown kind"};
    QStringList lines;
    // The two texts go in with a single arg() call, so a percent sign followed by a digit in the
    // cell isn't taken for a placeholder. An empty cell leaves a blank at the end of the line,
    // which the expected strings below include.
    for (const HeadingAliases::Problem &problem : problems)
        lines.append(QStringLiteral("line %1: %2 %3").arg(problem.line).arg(reasons.at(problem.reason), problem.cell));
    return lines;
}

// The first word of a meaning in a language ("Straße", "Ort").
QString firstWord(const QString &language, const QString &meaning)
{
    // Table order decides which of several words for one meaning is returned. A language without a
    // word for it yields an empty string, and the qualifier test would then build a heading from
    // the qualifier alone.
    for (const Row &row : HeadingAliases::builtIn().rows) {
        if (row.kind == Row::Word && row.language == language && row.meaning == meaning)
            return row.text;
    }
    return {};
}

// The column of a record a field fills.
QString column(const ContactRecord &record, const QString &meaning)
{
    // The position of a name in meanings() serves as the column number of the record, so both must
    // keep the same order. A misspelt name gives -1. The extra columns street3 and poBox are not
    // looked up here; their values are checked where they end up, in street2 and street.
    return record.value(HeadingAliases::meanings().indexOf(meaning));
}

// The heading a qualifier gives a word: "Straße" + "privat" → "Straße privat".
QString qualified(const Row &qualifier, const QString &word)
{
    // A row that isn't Before is taken to be an "after" qualifier, so a Word row must not be
    // passed in. The case list of the qualifier test leaves those out.
    return qualifier.kind == Row::Before ? qualifier.text + u' ' + word
                                         : word + u' ' + qualifier.text;
}

// The English heading prefix as a user writes it ("Business Street").
QString english(const QString &prefix, const QString &word)
{
    // The bare prefix has to be dealt with first, since at(0) needs a character to read. Of the
    // others, "address1" has a spelling of its own, "Address 1 - Street", while "home" just gets a
    // capital: "Home Street".
    if (prefix.isEmpty())
        return word;
    if (prefix == u"address1")
        return QStringLiteral("Address 1 - ") + word;
    return prefix.at(0).toUpper() + prefix.mid(1) + u' ' + word;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, so builtInTable reports a broken
// alias line ahead of the tests that take their cases from the same table. The slots hand no state
// to one another, and each can be run alone.
class TestHeadingAliases : public QObject
{
    Q_OBJECT

private slots:
    void builtInTable();
    void parseProblems_data();
    void parseProblems();
    void everyWordNamesItsField_data();
    void everyWordNamesItsField();
    void everyQualifierNamesItsGroup_data();
    void everyQualifierNamesItsGroup();
    void noHeadingNamesTwoFields();
    void numberedWordsKeepTheNumberLast();
    void exports_data();
    void exports();
};

// Guards the table the other tests feed on. A line with a problem yields no row, as the parser
// cases below show, so it would drop out of the word and qualifier cases without a failure there;
// the check for an empty problem list makes it visible.
void TestHeadingAliases::builtInTable()
{
    const HeadingAliases::AliasTable &table = HeadingAliases::builtIn();
    // Comparing the described problems instead of their number makes a failure print the line and
    // the cell at fault.
    QCOMPARE(describe(table.problems), QStringList());
    QSet<QString> languages;
    for (const Row &row : table.rows)
        languages.insert(row.language);
    // The sets must be equal, so a language added to the table has to be added here, and a
    // language code with a typing error fails as an extra one.
    QCOMPARE(languages, (QSet<QString>{"de", "fr", "es", "it", "nl", "pt"}));
    // Every language can qualify an address as home, work and other.
    for (const QString &language : std::as_const(languages)) {
        for (const QString &group : {QStringLiteral("home"), QStringLiteral("business"), QStringLiteral("other")}) {
            // A qualifier before the word counts as much as one after it; "Weitere" and "privat"
            // are of different kinds, yet either gives its language a group.
            const bool found = std::any_of(table.rows.cbegin(), table.rows.cend(), [&](const Row &row) {
                return row.language == language && row.kind != Row::Word && row.meaning == group;
            });
            QVERIFY2(found, qPrintable(language + u' ' + group));
        }
    }
}

// The cases give the text of a table, the number of rows that survive and the problems in the
// wording of describe(). A refused line shows up twice: as a problem and as a row that isn't
// counted.
void TestHeadingAliases::parseProblems_data()
{
    QTest::addColumn<QString>("tsv");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("problems");

    // The second line holds nothing but a carriage return once it is split at the line feed. It
    // must pass for blank; read as one cell it would be a cell count problem.
    QTest::newRow("comments, blank lines and CR LF")
        << "# a comment\r\n\r\nde\tword\tcity\tOrt\r\nde\tafter\thome\tprivat\r\n" << 2 << QStringList{};
    // For a wrong number of cells the problem carries that number, here 3 where 4 are needed, and
    // not the text of a cell.
    QTest::newRow("three cells") << "de\tword\tOrt\n" << 0 << QStringList{"line 1: cell count 3"};
    QTest::newRow("unknown meaning") << "\nde\tword\tstret\tStraße\n" << 0
                                     << QStringList{"line 2: unknown meaning stret"};
    // Words and qualifiers draw on separate lists of names: "home" is valid in an "after" row and
    // unknown in a "word" row.
    QTest::newRow("a group is no word") << "de\tword\thome\tprivat\n" << 0
                                        << QStringList{"line 1: unknown meaning home"};
    QTest::newRow("unknown group") << "de\tafter\tholiday\tUrlaub\n" << 0
                                   << QStringList{"line 1: unknown group holiday"};
    // The bare prefix stands at position 0 of headingPrefixes(), so a plain search there would
    // find the empty name. It has to be refused all the same, because a qualifier that leads to
    // the unqualified group qualifies nothing.
    QTest::newRow("the bare prefix is no group") << "de\tafter\t\tprivat\n" << 0
                                                 << QStringList{"line 1: unknown group "};
    QTest::newRow("unknown kind") << "de\tsuffix\thome\tprivat\n" << 0
                                  << QStringList{"line 1: unknown kind suffix"};
    // A leading tab makes four cells with the first one empty, so this gets past the cell count
    // and is refused for the language.
    QTest::newRow("no language") << "\tword\tcity\tOrt\n" << 0 << QStringList{"line 1: no language "};
    // Headings are matched without their blanks and punctuation ("Straße 2" becomes "straße2"), so
    // an alias of punctuation alone would have nothing left to match.
    QTest::newRow("punctuation only") << "de\tword\tcity\t(-)\n" << 0
                                      << QStringList{"line 1: no letters or digits (-)"};
}

void TestHeadingAliases::parseProblems()
{
    QFETCH(QString, tsv);
    const HeadingAliases::AliasTable table = HeadingAliases::parseTable(tsv);
    // QTEST compares with the column of the given name and wants the same type on both sides,
    // hence the cast to the int of the "rows" column.
    QTEST(int(table.rows.size()), "rows");
    QTEST(describe(table.problems), "problems");
}

// Each case is named after language and word, so a failure points straight at the row of the
// table.
void TestHeadingAliases::everyWordNamesItsField_data()
{
    QTest::addColumn<Row>("row");
    for (const Row &row : HeadingAliases::builtIn().rows) {
        if (row.kind == Row::Word)
            QTest::addRow("%s %s", qPrintable(row.language), qPrintable(row.text)) << row;
    }
}

// A table headed by the word and one more column reads the word's column into its field;
// a third street line and a PO box, alone, become the address's street lines.
void TestHeadingAliases::everyWordNamesItsField()
{
    QFETCH(Row, row);
    // A heading row needs an address column and a second field.
    const bool addressField = row.meaning == u"street" || row.meaning == u"city"
                              || row.meaning == u"postal" || row.meaning == u"fullAddress";
    // (A third street line or a PO box counts as neither.)
    const bool extra = row.meaning == u"street3" || row.meaning == u"poBox";
    // Example: a word for "city" is itself the address column and gets "Company" as the second
    // field; a word for "countryCode" isn't one and gets "City". The partner thus never has the
    // meaning under test, which would leave two columns competing for one field.
    const QString other = addressField ? QStringLiteral("Company") : QStringLiteral("City");
    // For the extra columns "Company" and "City" make up the heading row by themselves. Their
    // cells stay empty, so "value" is the only content of the record and has to move up into the
    // street lines.
    const Table table = extra ? Table{{row.text, "Company", "City"}, {"value", "", ""}}
                              : Table{{row.text, other}, {QStringLiteral("value"), QStringLiteral("x")}};
    const QList<ContactRecord> records = read(table);
    // Passes for a refused table too, because read() turns the message into a record. The
    // comparisons below catch that case, as the field then doesn't hold "value".
    QCOMPARE(records.size(), 1);
    const ContactRecord &record = records.first();
    // The expected place differs from the meaning in two cases: a third street line closes up to
    // street2, and a PO box without a street takes the street's place. A country code keeps its
    // column but comes out in capitals.
    if (row.meaning == u"street3")
        QCOMPARE(column(record, "street2"), QStringLiteral("value"));
    else if (row.meaning == u"poBox")
        QCOMPARE(column(record, "street"), QStringLiteral("value"));
    else if (row.meaning == u"countryCode")
        QCOMPARE(column(record, row.meaning), QStringLiteral("VALUE"));
    else
        QCOMPARE(column(record, row.meaning), QStringLiteral("value"));
}

// Takes the rows the word test leaves out, so that between them the two tests cover the whole
// table.
void TestHeadingAliases::everyQualifierNamesItsGroup_data()
{
    QTest::addColumn<Row>("row");
    for (const Row &row : HeadingAliases::builtIn().rows) {
        if (row.kind != Row::Word)
            QTest::addRow("%s %s", qPrintable(row.language), qPrintable(row.text)) << row;
    }
}

// The qualified street and city columns form an address of the qualifier's group: English
// columns of that group come first (so the group is no earlier), and the qualified ones
// come before the next group's (so it is no later).
void TestHeadingAliases::everyQualifierNamesItsGroup()
{
    QFETCH(Row, row);
    // With the German qualifier "privat" and the words "Straße" and "Ort" the headings are "Straße
    // privat" and "Ort privat". Using words of the qualifier's own language tests the pairs that
    // occur in its exports.
    const QString street = qualified(row, firstWord(row.language, "street"));
    const QString city = qualified(row, firstWord(row.language, "city"));
    const QStringList &prefixes = SpreadsheetImporter::headingPrefixes();
    const qsizetype group = prefixes.indexOf(row.meaning);
    // Rejects two results at once: -1 for a group the importer doesn't know and 0 for the bare
    // prefix.
    QVERIFY(group > 0);

    // Within one group the English heading wins, although the qualified columns stand first in the
    // table. If the qualifier belonged to an earlier group, "1 Q St" would be on the label.
    const Table same{{street, city, english(row.meaning, "Street"), english(row.meaning, "City")},
                     {"1 Q St", "Qtown", "1 E St", "Etown"}};
    QCOMPARE(read(same).first().labelLines(), (QStringList{"1 E St", "Etown"}));

    // The last group has no successor to compare with, so for it only the first half of the test
    // applies. Elsewhere a qualifier read as the next group would lose the tie to the English
    // columns, and one not recognised would lose as well; either way "1 E St" would appear.
    if (group + 1 < prefixes.size()) {
        const QString next = prefixes.at(group + 1);
        const Table later{{english(next, "Street"), english(next, "City"), street, city},
                          {"1 E St", "Etown", "1 Q St", "Qtown"}};
        QCOMPARE(read(later).first().labelLines(), (QStringList{"1 Q St", "Qtown"}));
    }
}

// One heading, one meaning: no word of one language, qualified or not, is a heading of
// another field or extra column in English or another language.
void TestHeadingAliases::noHeadingNamesTwoFields()
{
    // Maps a heading, in the form it is matched in, to the meaning that claimed it first.
    QHash<QString, QString> owner;
    const QStringList &meanings = HeadingAliases::meanings();
    for (qsizetype meaning = 0; meaning < meanings.size(); ++meaning) {
        for (const HeadingAliases::Candidate &candidate :
             SpreadsheetImporter::headingCandidates(meaning)) {
            const auto known = owner.constFind(candidate.heading);
            // The same heading may come up again for the same meaning, as when two languages share
            // a word or two groups share a heading. Only a second meaning is a failure; the
            // message then names the heading, the first meaning and the second.
            if (known != owner.cend() && *known != meanings.at(meaning))
                QFAIL(qPrintable(candidate.heading + u' ' + *known + u' ' + meanings.at(meaning)));
            owner.insert(candidate.heading, meanings.at(meaning));
        }
    }
}

// Checks the complete candidate list of street2, order included. A qualifier goes between the word
// and its number: "Straße 2" with "privat" gives "straßeprivat2", the way Outlook writes "Straße
// privat 2", and not "straße2privat".
void TestHeadingAliases::numberedWordsKeepTheNumberLast()
{
    // A small table of its own keeps the expected list short and independent of the rows in the
    // resource. It has one qualifier of each kind, for two different groups.
    const HeadingAliases::AliasTable table = HeadingAliases::parseTable(
        "de\tword\tstreet2\tStraße 2\nde\tafter\thome\tprivat\nde\tbefore\tother\tWeitere\n");
    // A candidate is a heading and the number of its group. Group 0 holds the unqualified
    // headings, with the English aliases ahead of the word from the table; the same order returns
    // in each later group and is what lets English win a tie.
    QList<HeadingAliases::Candidate> expected;
    for (const QString &alias : SpreadsheetImporter::aliases(Field::street2))
        expected.append({alias, 0});
    expected.append({"straße2", 0});
    const QStringList &prefixes = SpreadsheetImporter::headingPrefixes();
    for (qsizetype group = 1; group < prefixes.size(); ++group) {
        for (const QString &alias : SpreadsheetImporter::aliases(Field::street2))
            expected.append({prefixes.at(group) + alias, group});
        // Only "home" and "other" have a qualifier in the table above, so the remaining groups get
        // English headings and nothing else.
        if (prefixes.at(group) == u"home")
            expected.append({"straßeprivat2", group});
        if (prefixes.at(group) == u"other")
            expected.append({"weiterestraße2", group});
    }
    QCOMPARE(HeadingAliases::candidates("street2", SpreadsheetImporter::aliases(Field::street2), table),
             expected);
}

// Each case is a table as exported, the region of the user and the label of each record. A label
// is the strictest check available here: a column read into the wrong field, or taken from the
// wrong address, changes a line or adds one.
void TestHeadingAliases::exports_data()
{
    QTest::addColumn<Table>("table");
    QTest::addColumn<QString>("homeRegion");
    QTest::addColumn<QList<QStringList>>("labels");   // labelLines of each record

    // The home region is Germany, so "Deutschland" is dropped from the first label while
    // "Österreich" closes the second.
    QTest::newRow("German list by hand")
        << Table{{"Vorname", "Nachname", "Straße", "PLZ", "Ort", "Land"},
                 {"Hans", "Müller", "Hauptstraße 5", "10115", "Berlin", "Deutschland"},
                 {"Eva", "Huber", "Ring 3", "1010", "Wien", "Österreich"}}
        << "DE"
        << QList<QStringList>{{"Hans Müller", "Hauptstraße 5", "10115 Berlin"},
                              {"Eva Huber", "Ring 3", "1010 Wien", "Österreich"}};
    // Beside "Vorname" the heading "Name" means the last name, so the label reads "Hans Müller"
    // though the columns are the other way round. "Strasse" and "Wohnort" are further spellings of
    // the street and city headings.
    QTest::newRow("German list with Name before Vorname")
        << Table{{"Name", "Vorname", "Strasse", "Postleitzahl", "Wohnort"},
                 {"Müller", "Hans", "Hauptstraße 5", "10115", "Berlin"}}
        << "DE" << QList<QStringList>{{"Hans Müller", "Hauptstraße 5", "10115 Berlin"}};
    // Outlook's German export: business columns first, then home, then other, and further
    // on a bare "Ort" (the contact's location, no city) and the PO boxes. The home address
    // serves; a contact without one takes its business address.
    const QStringList outlookDe{
        "Anrede", "Vorname", "Weitere Vornamen", "Nachname", "Suffix", "Firma", "Abteilung",
        "Position", "Straße geschäftlich", "Straße geschäftlich 2", "Straße geschäftlich 3",
        "Ort geschäftlich", "Region geschäftlich", "Postleitzahl geschäftlich",
        "Land/Region geschäftlich", "Straße privat", "Straße privat 2", "Straße privat 3",
        "Ort privat", "Bundesland/Kanton privat", "Postleitzahl privat", "Land/Region privat",
        "Weitere Straße", "Weitere Straße 2", "Weitere Straße 3", "Weiterer Ort",
        "Weiteres/r Bundesland/Kanton", "Weitere Postleitzahl", "Weiteres/e Land/Region",
        "Telefon geschäftlich", "Telefon privat", "E-Mail-Adresse", "Ort", "Postfach geschäftlich",
        "Postfach privat", "Privat", "Weiteres Postfach"};
    // Starts as one empty cell for each heading, and the numbers below are positions in outlookDe:
    // 8 to 14 is the business address, 15 to 21 the home address, 22 to 28 the other one. A
    // heading inserted in the list shifts all numbers after it.
    QStringList homeRow(outlookDe.size());
    homeRow[0] = "Frau"; homeRow[1] = "Anna"; homeRow[3] = "Schmidt"; homeRow[5] = "Acme GmbH";
    homeRow[8] = "Industriestr. 9"; homeRow[11] = "Köln"; homeRow[13] = "50667";
    homeRow[14] = "Deutschland";
    // The home address must win over the complete business address to its left. Its second and
    // third street lines share one line of the label, "Hinterhaus, 3. OG".
    homeRow[15] = "Lindenweg 2"; homeRow[16] = "Hinterhaus"; homeRow[17] = "3. OG";
    homeRow[18] = "Bonn"; homeRow[20] = "53111"; homeRow[21] = "Deutschland";
    // Position 32 is the bare "Ort" and 35 the bare "Privat". Neither "Raum 4.12" nor "Aus" may
    // reach the label, where the city stays "Bonn".
    homeRow[32] = "Raum 4.12"; homeRow[35] = "Aus";
    QStringList businessRow(outlookDe.size());
    // With no home address the business one is used, and "Kantine" in the bare "Ort" must not get
    // in its way. The Swiss postal code gains its "CH-" because the label is written from Germany.
    businessRow[1] = "Karl"; businessRow[3] = "Weber"; businessRow[8] = "Bahnhofstrasse 1";
    businessRow[11] = "Zürich"; businessRow[13] = "8001"; businessRow[14] = "Schweiz";
    businessRow[32] = "Kantine";
    QStringList boxRow(outlookDe.size());
    // A city and a postal code without a street, with the home PO box at position 34, far from the
    // rest of its address. The box has to join the home group and fill the street line.
    boxRow[1] = "Uwe"; boxRow[3] = "Lang"; boxRow[18] = "Kassel"; boxRow[20] = "34117";
    boxRow[34] = "Postfach 10 20 30";
    QTest::newRow("German Outlook export, home, business and a PO box")
        << Table{outlookDe, homeRow, businessRow, boxRow} << "DE"
        << QList<QStringList>{{"Frau Anna Schmidt", "Lindenweg 2", "Hinterhaus, 3. OG", "53111 Bonn"},
                              {"Karl Weber", "Bahnhofstrasse 1", "CH-8001 Zürich", "Schweiz"},
                              {"Uwe Lang", "Postfach 10 20 30", "34117 Kassel"}};
    // All "Privat:" columns are empty, so the "Dienstlich:" ones serve. The display name repeats
    // the name but adds no line to the label, and neither does the organisation.
    QTest::newRow("German Thunderbird export")
        << Table{{"Vorname", "Nachname", "Anzeigename", "Spitzname", "Primäre E-Mail-Adresse",
                  "Privat: Adresse", "Privat: Adresse 2", "Privat: Ort", "Privat: Bundesland",
                  "Privat: PLZ", "Privat: Land", "Dienstlich: Adresse", "Dienstlich: Adresse 2",
                  "Dienstlich: Ort", "Dienstlich: Bundesland", "Dienstlich: PLZ",
                  "Dienstlich: Land", "Organisation"},
                 {"Hans", "Müller", "Hans Müller", "", "", "", "", "", "", "", "",
                  "Am Markt 1", "", "Hamburg", "", "20095", "", "Hafen AG"}}
        << "DE" << QList<QStringList>{{"Hans Müller", "Am Markt 1", "20095 Hamburg"}};

    // "Titre" occurs twice, first as the form of address and then as the job title; the label
    // takes "M." and not "Directeur". The second contact has nothing but the "autre" address,
    // which therefore has to serve after home and business.
    QTest::newRow("French Outlook export")
        << Table{{"Titre", "Prénom", "Deuxième prénom", "Nom", "Suffixe", "Société", "Service",
                  "Titre", "Rue (bureau)", "Rue (bureau) 2", "Rue (bureau) 3", "Ville (bureau)",
                  "Dép/Région (bureau)", "Code postal (bureau)", "Pays/Région (bureau)",
                  "Rue (domicile)", "Rue (domicile) 2", "Rue (domicile) 3", "Ville (domicile)",
                  "Dép/Région (domicile)", "Code postal (domicile)", "Pays/Région (domicile)",
                  "Rue (autre)", "Ville (autre)", "Code postal (autre)", "Pays/Région (autre)"},
                 {"M.", "Jean", "", "Dupont", "", "", "", "Directeur", "", "", "", "", "", "",
                  "", "12 rue de la Paix", "Bâtiment B", "", "Paris", "", "75002", "France",
                  "", "", "", ""},
                 {"", "Marie", "", "Curie", "", "", "", "", "", "", "", "", "", "", "", "", "",
                  "", "", "", "", "", "1 place du Marché", "Genève", "1204", "Suisse"}}
        << "FR"
        << QList<QStringList>{{"M. Jean Dupont", "12 rue de la Paix", "Bâtiment B", "75002 Paris"},
                              {"Marie Curie", "1 place du Marché", "CH-1204 Genève", "Suisse"}};
    // Google Contacts writes its headings in English whatever the account's language.
    QTest::newRow("French Google export")
        << Table{{"First Name", "Middle Name", "Last Name", "Name Prefix", "Organization Name",
                  "E-mail 1 - Label", "E-mail 1 - Value", "Address 1 - Label",
                  "Address 1 - Formatted", "Address 1 - Street", "Address 1 - City",
                  "Address 1 - PO Box", "Address 1 - Region", "Address 1 - Postal Code",
                  "Address 1 - Country", "Address 1 - Extended Address", "Address 2 - Label",
                  "Address 2 - Street", "Address 2 - City", "Address 2 - Postal Code",
                  "Address 2 - Country"},
                 {"Élodie", "", "Lefèvre", "", "", "* Domicile", "elodie@example.fr", "Domicile",
                  "5 rue des Lilas\nBâtiment C\n31000 Toulouse\nFrance", "5 rue des Lilas",
                  "Toulouse", "", "Occitanie", "31000", "France", "Bâtiment C", "", "", "", "", ""},
                 {"Paul", "", "Girard", "", "Atelier Girard", "", "", "Travail", "",
                  "2 quai Saint-Pierre", "Nantes", "BP 18", "", "44000", "France", "", "Domicile",
                  "9 rue Kervégan", "Nantes", "44000", "France"}}
        << "FR"
        << QList<QStringList>{{"Élodie Lefèvre", "5 rue des Lilas", "Bâtiment C", "31000 Toulouse"},
                              {"Paul Girard", "2 quai Saint-Pierre", "BP 18", "44000 Nantes"}};
    // "Ville", "Pays/État" and "Code postal" appear twice without a qualifier, once for each
    // address. Lyon stands in the first "Ville" and the second is empty, so reading the last
    // column of that name would lose the city.
    QTest::newRow("French Thunderbird export")
        << Table{{"Prénom", "Nom de famille", "Nom à afficher", "Adresse privée",
                  "Adresse privée 2", "Ville", "Pays/État", "Code postal", "Pays/Région (domicile)",
                  "Adresse professionnelle", "Adresse professionnelle 2", "Ville", "Pays/État",
                  "Code postal", "Pays/Région (bureau)", "Société"},
                 {"Luc", "Martin", "", "3 avenue Foch", "", "Lyon", "", "69006", "France",
                  "", "", "", "", "", "", ""}}
        << "FR" << QList<QStringList>{{"Luc Martin", "3 avenue Foch", "69006 Lyon"}};
    // The region is the United States here, so "France" is printed where the other French cases
    // drop it. "Complément d'adresse" becomes the second street line.
    QTest::newRow("French list by hand")
        << Table{{"Civilité", "Prénom", "Nom", "Adresse", "Complément d'adresse", "Code postal",
                  "Ville", "Pays"},
                 {"Mme", "Claire", "Petit", "8 rue Victor Hugo", "Appartement 4", "33000",
                  "Bordeaux", "France"}}
        << "US"
        << QList<QStringList>{{"Mme Claire Petit", "8 rue Victor Hugo", "Appartement 4",
                               "33000 Bordeaux", "France"}};

    // "Bureau" and "Emplacement" are plain columns of the contact, so "B 12" and "Siège" must not
    // show up as address lines. Each PO box joins the city of its own group: BP 412 goes with
    // Lille, BP 7 with Rennes.
    QTest::newRow("French Outlook export, PO boxes")
        << Table{{"Prénom", "Nom", "Rue (domicile)", "Ville (domicile)", "Code postal (domicile)",
                  "Pays/Région (domicile)", "Bureau", "Emplacement", "Boîte postale du domicile",
                  "B.P. professionnelle", "Ville (bureau)", "Code postal (bureau)"},
                 {"Anne", "Roux", "", "Lille", "59000", "France", "B 12", "Siège",
                  "BP 412", "", "", ""},
                 {"Léa", "Blanc", "", "", "", "", "", "", "", "BP 7", "Rennes", "35000"}}
        << "FR"
        << QList<QStringList>{{"Anne Roux", "BP 412", "59000 Lille"},
                              {"Léa Blanc", "BP 7", "35000 Rennes"}};

    // One address mixes its qualifiers: the street says "del domicilio", the city "de residencia".
    // Both have to lead to the home group, or the address would fall apart. "Madrid Madrid" on the
    // label is the city followed by the province of the same name.
    QTest::newRow("Spanish Outlook export")
        << Table{{"Tratamiento", "Nombre", "Segundo nombre", "Apellidos", "Sufijo",
                  "Organización", "Departamento", "Puesto", "Calle del trabajo",
                  "Calle del trabajo 2", "Ciudad de trabajo", "Provincia o estado de trabajo",
                  "Código postal del trabajo", "País o región del trabajo",
                  "Calle del domicilio", "Calle del domicilio 2", "Ciudad de residencia",
                  "Provincia o estado de residencia", "Código postal de residencia",
                  "País o región de residencia", "Otra calle", "Otra ciudad",
                  "Otra provincia o estado", "Otro código postal", "Otro país o región"},
                 {"Sr.", "Pedro", "", "García López", "", "", "", "", "", "", "", "", "", "",
                  "Calle Mayor 10", "3º B", "Madrid", "Madrid", "28013", "España", "", "", "",
                  "", ""},
                 {"", "Lucía", "", "Fernández", "", "Banco S.A.", "", "", "Paseo de Gracia 5",
                  "", "Barcelona", "Barcelona", "08007", "España", "", "", "", "", "", "", "",
                  "", "", "", ""}}
        << "ES"
        << QList<QStringList>{{"Sr. Pedro García López", "Calle Mayor 10", "3º B", "28013 Madrid Madrid"},
                              {"Lucía Fernández", "Paseo de Gracia 5", "08007 Barcelona Barcelona"}};
    // The home columns are empty and the work address has its qualifier in brackets, except for
    // the street, "Dirección de trabajo". The two forms must end up in one group.
    QTest::newRow("Spanish Thunderbird export")
        << Table{{"Nombre", "Apellidos", "Nombre mostrado", "Dirección personal",
                  "Dirección personal 2", "Ciudad donde vive", "Provincia", "Código postal",
                  "País de residencia", "Dirección de trabajo", "Dirección de trabajo 2",
                  "Ciudad (Trabajo)", "Provincia (Trabajo)", "Código postal (Trabajo)",
                  "País (Trabajo)", "Organización"},
                 {"Ana", "Ruiz", "", "", "", "", "", "", "", "Gran Vía 1", "", "Madrid", "",
                  "28013", "España", ""}}
        << "US" << QList<QStringList>{{"Ana Ruiz", "Gran Vía 1", "28013 Madrid", "España"}};

    // The English headings read as they always did, beside words that are headings in
    // other languages ("Name", "Land", "Ort" are no English headings of those fields).
    QTest::newRow("English Outlook export unchanged")
        << Table{{"Title", "First Name", "Last Name", "Company", "Business Street",
                  "Business City", "Business State", "Business Postal Code", "Home Street",
                  "Home Street 2", "Home Street 3", "Home City", "Home State", "Home Postal Code",
                  "Home Country/Region", "Location", "Office Location", "Home Address PO Box"},
                 {"Dr.", "Ann", "Lee", "Acme", "9 Dock Rd", "Erie", "PA", "16501", "1 Elm St",
                  "Apt 2", "", "Troy", "NY", "12180", "", "Room 5", "B-12", ""},
                 {"", "Bob", "Ray", "", "9 Dock Rd", "Erie", "PA", "16501", "", "", "", "", "",
                  "", "", "", "", ""}}
        << "US"
        << QList<QStringList>{{"Ann Lee", "1 Elm St", "Apt 2", "Troy, NY 12180"},
                              {"Bob Ray", "9 Dock Rd", "Erie, PA 16501"}};
    // In English "Name" beside "First Name" stays the full name, unlike "Name" beside "Vorname"
    // above; otherwise the label would read "Ann Ann Lee".
    QTest::newRow("English list with Name and First Name unchanged")
        << Table{{"Name", "First Name", "Street", "City", "ZIP"},
                 {"Ann Lee", "Ann", "1 Elm St", "Troy", "12180"}}
        << "US" << QList<QStringList>{{"Ann Lee", "1 Elm St", "Troy 12180"}};

    // The abbreviations "(uff.)" and "(ab.)" mark the business and the home address, while "Altra"
    // and "Altro" stand before the word. The province follows the city on the label: "20121 Milano
    // MI".
    QTest::newRow("Italian Outlook export")
        << Table{{"Titolo", "Nome", "Secondo nome", "Cognome", "Titolo straniero", "Società",
                  "Reparto", "Posizione", "Via (uff.)", "Via (uff.) 2", "Città (uff.)",
                  "Provincia (uff.)", "CAP (uff.)", "Paese/area geografica (uff.)", "Via (ab.)",
                  "Via (ab.) 2", "Città (ab.)", "Provincia (ab.)", "CAP (ab.)",
                  "Paese/area geografica (ab.)", "Altra via", "Altra città", "Altra provincia",
                  "Altro CAP", "Altro paese/area geografica"},
                 {"Dott.", "Marco", "", "Rossi", "", "", "", "", "", "", "", "", "", "",
                  "Via Roma 1", "Scala A", "Milano", "MI", "20121", "Italia", "", "", "", "",
                  ""}}
        << "IT" << QList<QStringList>{{"Dott. Marco Rossi", "Via Roma 1", "Scala A", "20121 Milano MI"}};
    // As in Spanish, the home street ("di casa") is qualified differently from its city and postal
    // code ("di residenza").
    QTest::newRow("Italian Thunderbird export")
        << Table{{"Nome", "Cognome", "Nome visualizzato", "Indirizzo di casa",
                  "Indirizzo di casa 2", "Città di residenza", "Provincia di residenza",
                  "CAP di residenza", "Nazione di residenza", "Indirizzo di lavoro",
                  "Indirizzo di lavoro 2", "Città di lavoro", "Provincia di lavoro",
                  "CAP di lavoro", "Nazione di lavoro", "Organizzazione"},
                 {"Giulia", "Bianchi", "", "Corso Italia 7", "", "Torino", "TO", "10121",
                  "Italia", "", "", "", "", "", "", ""}}
        << "IT" << QList<QStringList>{{"Giulia Bianchi", "Corso Italia 7", "10121 Torino TO"}};
    // "Nome" is the first name here, although it resembles a heading for the whole name. The
    // postal code "00184" must keep its zeros, so it can't pass through a number on the way.
    QTest::newRow("Italian list by hand")
        << Table{{"Cognome", "Nome", "Indirizzo", "CAP", "Comune", "Prov."},
                 {"Verdi", "Luca", "Via Garibaldi 3", "00184", "Roma", "RM"}}
        << "IT" << QList<QStringList>{{"Luca Verdi", "Via Garibaldi 3", "00184 Roma RM"}};

    // Dutch joins the qualifier to the word, as in "Werkadres" and "Werkpostcode". The unqualified
    // columns are empty, so the label comes from the work address.
    QTest::newRow("Dutch Thunderbird export")
        << Table{{"Voornaam", "Achternaam", "Weergavenaam", "Adres", "Adres 2", "Woonplaats",
                  "Provincie", "Postcode", "Land", "Werkadres", "Werkadres 2", "Werklocatie",
                  "Werkprovincie", "Werkpostcode", "Werkland", "Organisatie"},
                 {"Jan", "Jansen", "", "", "", "", "", "", "", "Damrak 1", "", "Amsterdam", "",
                  "1012 LG", "Nederland", ""}}
        << "NL" << QList<QStringList>{{"Jan Jansen", "Damrak 1", "1012 LG Amsterdam"}};
    // "Tussenvoegsel" goes between first and last name: "Pieter van der Berg". Left empty, as for
    // the second contact, it must not leave a double blank.
    QTest::newRow("Dutch list by hand")
        << Table{{"Voornaam", "Tussenvoegsel", "Achternaam", "Straat", "Postcode", "Plaats",
                  "Land"},
                 {"Pieter", "van der", "Berg", "Kerkstraat 12", "2011 AB", "Haarlem",
                  "Nederland"},
                 {"Els", "", "Peeters", "Grote Markt 1", "1000", "Brussel", "België"}}
        << "NL"
        << QList<QStringList>{{"Pieter van der Berg", "Kerkstraat 12", "2011 AB Haarlem"},
                              {"Els Peeters", "Grote Markt 1", "1000 Brussel", "België"}};
    // The Dutch counterpart of "Name" before "Vorname": beside "Voornaam" the heading "Naam" is
    // the last name.
    QTest::newRow("Dutch list with Naam before Voornaam")
        << Table{{"Naam", "Voornaam", "Adres", "Postcode", "Gemeente"},
                 {"Peeters", "Els", "Grote Markt 1", "1000", "Brussel"}}
        << "BE" << QList<QStringList>{{"Els Peeters", "Grote Markt 1", "1000 Brussel"}};

    // "Apelido" is a nickname in this export, where "Sobrenome" holds the last name, so "Joca"
    // stays off the label. A Brazilian address puts the state after the city with a hyphen and the
    // postal code on a line of its own.
    QTest::newRow("Portuguese (Brazil) Thunderbird export")
        << Table{{"Primeiro nome", "Sobrenome", "Nome de exibição", "Apelido", "Endereço",
                  "Endereço 2", "Cidade", "Estado", "CEP", "País", "Endereço comercial",
                  "Endereço comercial 2", "Cidade de trabalho", "Estado de trabalho",
                  "CEP comercial", "País de trabalho", "Organização"},
                 {"João", "Silva", "", "Joca", "Av. Paulista, 1578", "", "São Paulo", "SP",
                  "01310-200", "Brasil", "", "", "", "", "", "", ""}}
        << "BR" << QList<QStringList>{{"João Silva", "Av. Paulista, 1578", "São Paulo-SP", "01310-200"}};
    // Here "Apelido" is the last name, as there is no "Sobrenome" beside it; this case and the one
    // before hold the two readings apart. The city comes from "Local de trabalho", since the
    // personal columns are empty.
    QTest::newRow("Portuguese (Portugal) Thunderbird export")
        << Table{{"Nome", "Apelido", "Nome exibido", "Endereço pessoal", "Endereço pessoal 2",
                  "Naturalidade", "Distrito", "Código postal", "Nacionalidade",
                  "Endereço profissional", "Endereço profissional 2", "Local de trabalho",
                  "Distrito do local de trabalho", "Código postal do local de trabalho",
                  "País do local de trabalho", "Organização"},
                 {"Maria", "Santos", "", "", "", "", "", "", "", "Rua Augusta 10", "",
                  "Lisboa", "", "1100-053", "Portugal", ""}}
        << "PT" << QList<QStringList>{{"Maria Santos", "Rua Augusta 10", "1100-053 Lisboa"}};
    // "Complemento" and "Bairro" each keep a line of their own on a Brazilian label, unlike the
    // two extra street lines that share one in the German export.
    QTest::newRow("Portuguese list by hand")
        << Table{{"Nome", "Sobrenome", "Endereço", "Complemento", "Bairro", "Cidade", "UF", "CEP"},
                 {"Ana", "Souza", "Rua das Flores, 10", "Apto 101", "Centro", "Curitiba", "PR",
                  "80010-000"}}
        << "BR"
        << QList<QStringList>{{"Ana Souza", "Rua das Flores, 10", "Apto 101", "Centro",
                               "Curitiba-PR", "80010-000"}};
}

void TestHeadingAliases::exports()
{
    QFETCH(Table, table);
    QFETCH(QString, homeRegion);
    QFETCH(QList<QStringList>, labels);
    const QList<ContactRecord> records = read(table, homeRegion);
    QList<QStringList> lines;
    for (const ContactRecord &record : records)
        lines.append(record.labelLines());
    // Compares whole lists, so a missing, extra or reordered record fails as well as a wrong line.
    // A refused table gives a single record made of the message.
    QCOMPARE(lines, labels);
}

// The tests need no window, so the program runs on a QCoreApplication and works without a display.
// The class is declared in a source file, which is why its moc output is included below.
QTEST_GUILESS_MAIN(TestHeadingAliases)
#include "tst_headingaliases.moc"
