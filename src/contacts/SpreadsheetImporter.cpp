// SPDX-License-Identifier: MIT
#include "contacts/SpreadsheetImporter.h"

#include "contacts/AddressFormat.h"
#include "contacts/CSVReader.h"
#include "contacts/HeadingAliases.h"
#include "core/Text.h"
#include "core/UserLocale.h"
#include "contacts/XLSXReader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>

#include <unicode/uchar.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace SpreadsheetImporter {

namespace {

// How many rows from the top may hold the headings: room for a title and a blank line
// above them, not a search through the whole sheet.
constexpr qsizetype headingRowLimit = 5;

constexpr qsizetype noColumn = -1;

int indexOf(Field field)
{
    return static_cast<int>(field);
}

// Address columns that have no record column of their own: a third street line (Outlook's
// "Home Street 3") joins the second street line, and a post office box (Google's
// "Address 1 - PO Box", Outlook's "Business PO Box") becomes a street line of its own.
// They are claimed after every field, with the same heading prefixes.
enum class Extra { street3, poBox };
constexpr int extraCount = 2;

const QStringList &extraAliases(Extra extra)
{
    static const std::array<QStringList, extraCount> table = {
        QStringList{"street3", "streetaddress3", "address3", "addressline3"},
        QStringList{"pobox", "postofficebox"},
    };
    return table[static_cast<size_t>(extra)];
}

using Candidates = QList<HeadingAliases::Candidate>;

const Candidates &candidates(Field field)
{
    return headingCandidates(indexOf(field));
}

const Candidates &candidates(Extra extra)
{
    return headingCandidates(fieldCount + int(extra));
}

// A column and the group of address columns its heading belongs to (the index of its
// heading prefix, 0 for a bare heading).
struct GroupedColumn
{
    qsizetype column = -1;
    qsizetype group = 0;
};

// Which column each field reads, for the heading row found.
struct ColumnMap
{
    std::array<qsizetype, fieldCount> columns;
    std::array<qsizetype, extraCount> extras;
    int size = 0;

    ColumnMap()
    {
        columns.fill(noColumn);
        extras.fill(noColumn);
    }

    bool has(Field field) const { return columns[indexOf(field)] != noColumn; }
    qsizetype column(Field field) const { return columns[indexOf(field)]; }
    qsizetype column(Extra extra) const { return extras[static_cast<size_t>(extra)]; }
    void set(Field field, qsizetype column)
    {
        if (!has(field))
            ++size;
        columns[indexOf(field)] = column;
    }
    void set(Extra extra, qsizetype column) { extras[static_cast<size_t>(extra)] = column; }
    void remove(Field field)
    {
        if (has(field))
            --size;
        columns[indexOf(field)] = noColumn;
    }
};

// The first column bearing each normalised heading.
QHash<QString, qsizetype> firstColumns(const QStringList &normalized)
{
    QHash<QString, qsizetype> firstColumn;
    firstColumn.reserve(normalized.size());
    for (qsizetype i = normalized.size() - 1; i >= 0; --i) {
        if (!normalized.at(i).isEmpty())
            firstColumn.insert(normalized.at(i), i);
    }
    return firstColumn;
}

// The first unclaimed column whose heading is one of the candidates, trying them in order,
// and claims it; noColumn when there is none. The first column with a heading is the only
// one considered for it.
GroupedColumn claim(const QHash<QString, qsizetype> &firstColumn, std::vector<bool> &claimed,
                    const Candidates &headings)
{
    for (const HeadingAliases::Candidate &candidate : headings) {
        const auto hit = firstColumn.constFind(candidate.heading);
        if (hit == firstColumn.cend() || claimed[static_cast<size_t>(*hit)])
            continue;
        claimed[static_cast<size_t>(*hit)] = true;
        return {*hit, candidate.group};
    }
    return {};
}

// The first column bearing one of the candidates of one group; noColumn when there is none.
qsizetype columnInGroup(const QHash<QString, qsizetype> &firstColumn, const Candidates &headings,
                        qsizetype group)
{
    for (const HeadingAliases::Candidate &candidate : headings) {
        if (candidate.group != group)
            continue;
        const auto hit = firstColumn.constFind(candidate.heading);
        if (hit != firstColumn.cend())
            return *hit;
    }
    return noColumn;
}

// The columns of one postal address: street, street 2, street 3, PO box, neighbourhood,
// city, county, state, postal code, country.
enum AddressPart { street, street2, street3, poBox, neighborhood, city, county, state, postal,
                   country, addressPartCount };
using AddressColumns = std::array<qsizetype, addressPartCount>;

// Where each address part is found: a field or an extra column.
struct PartSource
{
    std::optional<Field> field;
    std::optional<Extra> extra;
};

constexpr std::array<PartSource, addressPartCount> partSources = {{
    {Field::street, {}}, {Field::street2, {}}, {{}, Extra::street3}, {{}, Extra::poBox},
    {Field::neighborhood, {}}, {Field::city, {}}, {Field::county, {}}, {Field::state, {}},
    {Field::postal, {}}, {Field::country, {}},
}};

const Candidates &partCandidates(AddressPart part)
{
    const PartSource &source = partSources[size_t(part)];
    return source.field ? candidates(*source.field) : candidates(*source.extra);
}

AddressColumns chosenAddress(const ColumnMap &map)
{
    AddressColumns columns;
    for (int part = 0; part < addressPartCount; ++part) {
        const PartSource &source = partSources[size_t(part)];
        columns[size_t(part)] = source.field ? map.column(*source.field) : map.column(*source.extra);
    }
    return columns;
}

// The address columns of one group (one heading prefix): for each part the first column
// bearing one of its headings in that group.
AddressColumns addressGroup(const QHash<QString, qsizetype> &firstColumn, qsizetype group)
{
    AddressColumns columns;
    for (int part = 0; part < addressPartCount; ++part)
        columns[size_t(part)] = columnInGroup(firstColumn, partCandidates(AddressPart(part)), group);
    return columns;
}

// Maps one candidate row's headings to fields. Every field, in declaration order, tries its
// headings in order (HeadingAliases::candidates) and takes the first column bearing one,
// unless an earlier field has claimed it; a later column with the same heading is never
// considered. The extra address columns claim theirs after every field. A hash of first
// occurrences keeps this linear in the row's width.
//
// When the street comes from a group of address columns ("Home Street", "Straße privat"),
// the other parts of the address come from that group wherever it has them, so that an
// address is never put together from two groups: a German Outlook export has both "Ort
// privat" (the home city) and a bare "Ort" (the contact's location, not a city).
ColumnMap mapColumns(const QStringList &normalized)
{
    const QHash<QString, qsizetype> firstColumn = firstColumns(normalized);
    ColumnMap map;
    std::vector<bool> claimed(static_cast<size_t>(normalized.size()), false);
    qsizetype streetGroup = 0;
    for (const Field field : allFields()) {
        const GroupedColumn found = claim(firstColumn, claimed, candidates(field));
        if (found.column == noColumn)
            continue;
        map.set(field, found.column);
        if (field == Field::street)
            streetGroup = found.group;
    }
    for (const Extra extra : {Extra::street3, Extra::poBox})
        map.set(extra, claim(firstColumn, claimed, candidates(extra)).column);

    if (streetGroup > 0) {
        const AddressColumns group = addressGroup(firstColumn, streetGroup);
        for (int part = 0; part < addressPartCount; ++part) {
            const qsizetype column = group[size_t(part)];
            if (column == noColumn)
                continue;
            const PartSource &source = partSources[size_t(part)];
            if (source.field)
                map.set(*source.field, column);
            else
                map.set(*source.extra, column);
        }
    }
    return map;
}

// Address books such as Outlook export a home, a business and an "other" address side by
// side ("Home Street" … "Business Street" …). The column map takes the first group for the
// whole table, so a contact whose only address is in another group would lose it. These
// are the further groups, one per heading prefix, in prefix order, each with at least a
// street, PO box, city or postal code column and different from the group the map chose.
// Bare headings make another address only with a street or PO box column: a lone "Ort"
// beside Outlook's grouped columns is the contact's location, no address.
QList<AddressColumns> alternativeAddressGroups(const QStringList &normalized, const ColumnMap &map)
{
    const QHash<QString, qsizetype> firstColumn = firstColumns(normalized);
    const AddressColumns chosen = chosenAddress(map);

    QList<AddressColumns> groups;
    for (qsizetype index = 0; index < headingPrefixes().size(); ++index) {
        const AddressColumns group = addressGroup(firstColumn, index);
        const bool hasStreet = group[street] != noColumn || group[poBox] != noColumn;
        const bool hasPlace = hasStreet || group[city] != noColumn || group[postal] != noColumn;
        if (index == 0 && !hasStreet)
            continue;
        if (group != chosen && hasPlace && !groups.contains(group))
            groups.append(group);
    }
    return groups;
}

bool isHeadingRow(const ColumnMap &map)
{
    const bool addressField = map.has(Field::street) || map.has(Field::city)
                              || map.has(Field::postal) || map.has(Field::fullAddress);
    return addressField && map.size >= 2;
}

// A row to pass over: no cells, or nothing but spaces and tabs in every cell. A cell
// holding a line break is not blank by this test.
bool isBlankRow(CSVReader::Row row)
{
    for (const QStringView cell : row) {
        for (const QChar c : cell) {
            if (!Text::isSpace(c.unicode()))
                return false;
        }
    }
    return true;
}

// Numeric in the Unicode sense (any numeric type: 0-9, other scripts' digits, fractions),
// judged by the character's first code point.
bool isNumeric(const QString &character)
{
    const QList<uint> codePoints = character.toUcs4();
    return !codePoints.isEmpty()
           && u_getIntPropertyValue(static_cast<UChar32>(codePoints.first()), UCHAR_NUMERIC_TYPE)
                  != U_NT_NONE;
}

// Spreadsheet programs read a ZIP code such as 02134 as the number 2134 and drop the
// leading zeros. For a US address a code of three or four numeric characters gets them
// back; anything else (a ZIP+4, a code with a space) is left alone.
QString paddedUSPostalCode(const QString &postal)
{
    if (postal.size() < 3)
        return postal;
    // Plain ASCII, the usual case, needs no segmentation into user-perceived characters.
    const bool ascii = std::all_of(postal.cbegin(), postal.cend(),
                                   [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        const bool digits = std::all_of(postal.cbegin(), postal.cend(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
        if (!digits || postal.size() > 4)
            return postal;
        return QString(5 - postal.size(), QLatin1Char('0')) + postal;
    }
    // No code of four user-perceived characters is longer than a few dozen units; a
    // longer text is no short code and is not segmented.
    if (postal.size() > 64)
        return postal;
    const QStringList characters = Text::graphemes(postal);
    if (characters.size() < 3 || characters.size() > 4)
        return postal;
    for (const QString &character : characters) {
        if (!isNumeric(character))
            return postal;
    }
    return QString(5 - characters.size(), QLatin1Char('0')) + postal;
}

// The heading row found among the top rows, and how its columns map to fields.
struct HeadingRow
{
    QStringList headings; // normalised
    ColumnMap map;
};

bool isLoneName(const QString &heading)
{
    return heading == u"name" || heading == u"naam";
}

// The mapping of one candidate row, or nothing when it is no heading row: it must name an
// address field and at least one other field.
std::optional<HeadingRow> headingRow(CSVReader::Row row)
{
    HeadingRow found;
    found.headings.reserve(qsizetype(row.size()));
    for (const QStringView cell : row)
        found.headings.append(normalize(cell.toString()));
    found.map = mapColumns(found.headings);
    if (!isHeadingRow(found.map))
        return std::nullopt;
    // A lone "Name" beside a last-name column holds first names (lists that split the
    // name into "Name" and "Last Name"); "Full Name" or "Name on Label" stay whole names.
    // Beside a first-name column headed in another language ("Vorname", "Voornaam") and
    // with no last-name column, the German "Name" and the Dutch "Naam" are family names,
    // as such lists mean them; beside an English "First Name" a "Name" stays whole.
    ColumnMap &map = found.map;
    const bool loneName = map.has(Field::nameOnLabel)
                          && isLoneName(found.headings.at(map.column(Field::nameOnLabel)));
    if (loneName && map.has(Field::last) && !map.has(Field::first)) {
        map.set(Field::first, map.column(Field::nameOnLabel));
        map.remove(Field::nameOnLabel);
    } else if (loneName && map.has(Field::first) && !map.has(Field::last)
               && !aliases(Field::first).contains(found.headings.at(map.column(Field::first)))) {
        map.set(Field::last, map.column(Field::nameOnLabel));
        map.remove(Field::nameOnLabel);
    }
    return found;
}

// A text that borrows the characters of a cell rather than copying them. It serves only
// while one row becomes a record: the record builder and the address formatter read it,
// and the builder copies what it keeps. Whatever outlives the row (the memo of country
// codes, the look-up's argument) is copied first.
QString borrowed(QStringView text)
{
    return text.isEmpty() ? QString() : QString::fromRawData(text.data(), text.size());
}

// Turns the rows below the heading row into records, one row at a time, remembering the
// region codes of the country names it has looked up.
class RowReader
{
public:
    RowReader(const HeadingRow &headings, const QString &homeRegion,
              const RegionLookup &regionCode)
        : m_map(headings.map),
          m_otherAddresses(alternativeAddressGroups(headings.headings, headings.map)),
          m_homeRegion(homeRegion),
          m_regionCode(regionCode)
    {
    }

    ContactRecord record(CSVReader::Row row)
    {
        m_row = row;
        const ContactRecord::Names names = this->names();
        const PostalAddress address = this->address();
        return ContactRecord::build(names, address, borrowed(value(Field::type)),
                                    fullAddress(address));
    }

private:
    // A cell of the current row, trimmed; "" for a column the table does not have.
    QStringView cell(qsizetype column) const
    {
        if (column == noColumn || column >= qsizetype(m_row.size()))
            return {};
        return Text::trimmed(m_row[size_t(column)], Text::CharClass::WhiteSpace);
    }
    QStringView value(Field field) const { return cell(m_map.column(field)); }

    // The name columns; the name on the label is its own column, else the name parts, else
    // the organisation.
    ContactRecord::Names names() const
    {
        ContactRecord::Names names{borrowed(value(Field::nameOnLabel)), borrowed(value(Field::prefix)),
                                   borrowed(value(Field::first)),       borrowed(value(Field::middle)),
                                   borrowed(value(Field::last)),        borrowed(value(Field::suffix)),
                                   borrowed(value(Field::org))};
        if (names.onLabel.isEmpty()) {
            QStringList parts;
            for (const QString *part :
                 {&names.prefix, &names.first, &names.middle, &names.last, &names.suffix}) {
                if (!part->isEmpty())
                    parts.append(*part);
            }
            names.onLabel = parts.join(QLatin1Char(' '));
        }
        if (names.onLabel.isEmpty())
            names.onLabel = names.organization;
        return names;
    }

    bool isEmptyGroup(const AddressColumns &group) const
    {
        return std::all_of(group.cbegin(), group.cend(),
                           [this](qsizetype column) { return cell(column).isEmpty(); });
    }

    // The address columns the current row uses: the mapped ones; for a row with no address
    // there (and no full address), the first other group of address columns that has one.
    AddressColumns addressColumns() const
    {
        const AddressColumns columns = chosenAddress(m_map);
        if (isEmptyGroup(columns) && value(Field::fullAddress).isEmpty()) {
            for (const AddressColumns &group : m_otherAddresses) {
                if (!isEmptyGroup(group))
                    return group;
            }
        }
        return columns;
    }

    // The street lines: the "Street Address" cell first (a PO box takes its place when it
    // is empty), then the second street line with a third one joined to it by ", ", then a
    // PO box that did not take the first place. Only the first entry is kept when empty:
    // the record's second street column joins the others.
    QStringList streetLines(const AddressColumns &columns) const
    {
        QStringView first = cell(columns[street]);
        QStringView box = cell(columns[poBox]);
        if (first.isEmpty()) {
            first = box;
            box = {};
        }
        QStringList lines = {borrowed(first)};
        const QStringView second = cell(columns[street2]);
        const QStringView third = cell(columns[street3]);
        if (!second.isEmpty() && !third.isEmpty())
            lines.append(second.toString() + QStringLiteral(", ") + third.toString());
        else if (!second.isEmpty() || !third.isEmpty())
            lines.append(borrowed(second.isEmpty() ? third : second));
        if (!box.isEmpty())
            lines.append(borrowed(box));
        return lines;
    }

    PostalAddress address()
    {
        const AddressColumns columns = addressColumns();
        PostalAddress address;
        address.streetLines = streetLines(columns);
        address.subLocality = borrowed(cell(columns[neighborhood]));
        address.city = borrowed(cell(columns[city]));
        address.subAdministrativeArea = borrowed(cell(columns[county]));
        address.state = borrowed(cell(columns[state]));
        address.postalCode = borrowed(cell(columns[postal]));
        address.country = borrowed(cell(columns[country]));
        address.isoCountryCode = value(Field::countryCode).toString().toUpper();
        if (address.isoCountryCode.isEmpty() && !address.country.isEmpty())
            address.isoCountryCode = countryCode(address.country);

        // Only a US address gets its zeros back: one whose country resolves to the US, or
        // one without any country for a user in the US. A country that doesn't resolve
        // is abroad ("1010" in Vienna is a whole postal code).
        const bool noCountry = address.isoCountryCode.isEmpty() && address.country.isEmpty();
        const bool isUS = address.isoCountryCode == u"US" || (noCountry && m_homeRegion == u"US");
        if (isUS)
            address.postalCode = paddedUSPostalCode(address.postalCode);
        return address;
    }

    // Resolving a country name walks the whole region list, so each distinct text is looked
    // up once per table.
    QString countryCode(const QString &country)
    {
        auto known = m_countryCodes.constFind(country);
        if (known == m_countryCodes.cend()) {
            const QString own(country.constData(), country.size());
            known = m_countryCodes.insert(own, m_regionCode(own));
        }
        return *known;
    }

    // A "Full Address" column is used only when the address has no city, state or postal
    // code; otherwise the address is composed from its parts, so that a domestic address
    // loses its country line. With no parts at all, a street cell holding several lines is
    // taken to be the whole address typed in one cell.
    QString fullAddress(const PostalAddress &address) const
    {
        const QString &street = address.streetLines.first();
        if (address.city.isEmpty() && address.state.isEmpty() && address.postalCode.isEmpty()) {
            const QStringView given = value(Field::fullAddress);
            if (!given.isEmpty())
                return borrowed(given);
            if (street.contains(QLatin1Char('\n')))
                return street;
        }
        const bool anyStreet = std::any_of(address.streetLines.cbegin(), address.streetLines.cend(),
                                           [](const QString &line) { return !line.isEmpty(); });
        if (!anyStreet && address.city.isEmpty() && address.state.isEmpty()
            && address.postalCode.isEmpty())
            return {};
        return AddressFormat::formattedAddressIn(address, m_homeRegion, m_addressLocale);
    }

    const ColumnMap m_map;
    const QList<AddressColumns> m_otherAddresses;
    const QString m_homeRegion;
    const QLocale m_addressLocale = UserLocale::forAddresses(); // read once per table
    const RegionLookup &m_regionCode;
    QHash<QString, QString> m_countryCodes; // country text as written → region code or ""
    CSVReader::Row m_row;                   // the row being read
};

// Contacts from rows handed over one at a time: the heading row is looked for among the
// first rows, and every later row becomes a record as it arrives, so a table need never
// be held whole.
class Importer
{
public:
    Importer(const QString &homeRegion, const RegionLookup &regionCode)
        : m_homeRegion(homeRegion), m_regionCode(regionCode)
    {
    }

    // Takes the next row; false once the rows can make no contacts (no heading row among
    // the first ones), so the caller can stop reading.
    bool add(CSVReader::Row row)
    {
        if (m_reader) {
            if (!isBlankRow(row)) {
                if (m_sink)
                    m_sink(m_reader->record(row));
                else
                    m_records.append(m_reader->record(row));
            }
            return true;
        }
        if (std::optional<HeadingRow> found = headingRow(row)) {
            m_reader.emplace(*found, m_homeRegion, m_regionCode);
            return true;
        }
        return ++m_rowsSeen < headingRowLimit;
    }

    bool foundHeadings() const { return m_reader.has_value(); }
    QList<ContactRecord> takeRecords() { return std::move(m_records); }
    // Hands each record to `sink` as it is made instead of keeping it.
    void setSink(const RecordSink &sink) { m_sink = sink; }

private:
    RecordSink m_sink;
    const QString m_homeRegion;
    const RegionLookup &m_regionCode;
    std::optional<RowReader> m_reader;
    qsizetype m_rowsSeen = 0;
    QList<ContactRecord> m_records;
};

QString noHeadingsMessage(const QString &fileName)
{
    return QCoreApplication::translate("SpreadsheetImporter",
                                       "Couldn’t find address columns in %1. Make sure the first "
                                       "row has headings like First Name, Last Name, Street "
                                       "Address, City, State and ZIP.")
        .arg(Text::quotedFileName(fileName));
}

// A file whose extension names no kind of file the importer reads.
ConversionError notAContactFile(const QString &path)
{
    return ConversionError{
        QCoreApplication::translate("SpreadsheetImporter", "%1 isn’t a file this app can read.")
            .arg(Text::quotedFileName(path))};
}

} // namespace

const std::array<Field, fieldCount> &allFields()
{
    static const std::array<Field, fieldCount> fields = {
        Field::nameOnLabel, Field::prefix,      Field::first,   Field::middle,
        Field::last,        Field::suffix,      Field::org,     Field::street,
        Field::street2,     Field::neighborhood, Field::city,   Field::county,
        Field::state,       Field::postal,      Field::country, Field::countryCode,
        Field::fullAddress, Field::type,
    };
    return fields;
}

const QStringList &aliases(Field field)
{
    // The normalised forms of the contact spreadsheet's own 18 headings are all here, so
    // a spreadsheet this program wrote reads back column for column.
    static const std::array<QStringList, fieldCount> table = {
        QStringList{"nameonlabel", "fullname", "name", "displayname", "addressee", "recipient",
                    "mailingname"},
        QStringList{"prefix", "nameprefix"},
        QStringList{"firstname", "first", "givenname", "fname", "forename"},
        QStringList{"middlename", "middle", "middleinitial"},
        QStringList{"lastname", "last", "surname", "familyname", "lname"},
        QStringList{"suffix", "namesuffix"},
        QStringList{"organization", "organisation", "organizationname", "organization1name",
                    "company", "companyname"},
        QStringList{"streetaddress", "street", "address", "address1", "addressline1",
                    "streetaddress1", "street1", "mailingaddress", "homestreet"},
        QStringList{"streetaddress2", "address2", "addressline2", "street2", "apt", "suite",
                    "aptsuite", "unit", "aptsuiteunit", "extendedaddress"},
        QStringList{"neighborhood", "neighbourhood", "district", "sublocality"},
        QStringList{"city", "town", "locality", "citytown", "towncity"},
        QStringList{"countyregion", "county"},
        QStringList{"stateprovince", "state", "province", "region", "st", "stateregion",
                    "provinceterritory", "prefecture"},
        QStringList{"zippostalcode", "zip", "zipcode", "postalcode", "postcode", "postal",
                    "zippostal"},
        QStringList{"country", "countryregion", "countryname"},
        QStringList{"countrycode", "isocountrycode"},
        QStringList{"fulladdress", "formattedaddress", "addressblock", "formatted"},
        QStringList{"addresstype"},
    };
    return table[static_cast<size_t>(indexOf(field))];
}

const QStringList &headingPrefixes()
{
    static const QStringList prefixes = {"",         "home",     "address1", "mailing", "primary",
                                         "personal", "address",  "business", "work",    "other"};
    return prefixes;
}

const QList<HeadingAliases::Candidate> &headingCandidates(qsizetype meaning)
{
    // The data file names the fields in declaration order, then the extras in theirs.
    static const std::array<QList<HeadingAliases::Candidate>, fieldCount + extraCount> all = [] {
        std::array<QList<HeadingAliases::Candidate>, fieldCount + extraCount> lists;
        const QStringList &names = HeadingAliases::meanings();
        Q_ASSERT(names.size() == fieldCount + extraCount);
        for (int i = 0; i < fieldCount; ++i)
            lists[size_t(i)] = HeadingAliases::candidates(names.at(i), aliases(allFields()[size_t(i)]));
        for (int i = 0; i < extraCount; ++i)
            lists[size_t(fieldCount + i)] =
                HeadingAliases::candidates(names.at(fieldCount + i), extraAliases(Extra(i)));
        return lists;
    }();
    Q_ASSERT(meaning >= 0 && meaning < fieldCount + extraCount);
    return all[size_t(meaning)];
}

QString normalize(const QString &heading)
{
    const QString lower = heading.toLower();
    QString result;
    result.reserve(lower.size());
    for (qsizetype i = 0; i < lower.size(); ++i) {
        char32_t c = lower.at(i).unicode();
        qsizetype length = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < lower.size() && lower.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(lower.at(i), lower.at(i + 1));
            length = 2;
        }
        if (QChar::isLetterOrNumber(c) || QChar::isMark(c))
            result.append(QStringView(lower).sliced(i, length));
        i += length - 1;
    }
    return result;
}

namespace {

// Reads a spreadsheet-like file into the importer.
std::optional<ConversionError> readInto(const QString &path, Importer &importer)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == u"xlsx") {
        // A workbook goes from its cells with a text to records row by row, without a
        // rectangular table between: cells far apart cost no more than cells side by side.
        const Result<XLSXReader::Sheet> sheet = XLSXReader::sheet(path);
        if (!sheet)
            return sheet.error();
        sheet->forEachRow([&importer](XLSXReader::Sheet::Row row) { return importer.add(row); });
    } else if (extension == u"csv" || extension == u"tsv" || extension == u"txt") {
        // Text files go row by row from the text, decoded a piece at a time, to records,
        // without a table between.
        if (const std::optional<ConversionError> failed = CSVReader::forEachRowOfFile(
                path, [&importer](CSVReader::Row row) { return importer.add(row); }))
            return *failed;
    } else {
        return notAContactFile(path);
    }
    if (!importer.foundHeadings())
        return ConversionError{noHeadingsMessage(Text::fileName(path))};
    return std::nullopt;
}

QString regionOf(const QString &country)
{
    return AddressFormat::regionCode(country);
}

} // namespace

Result<QList<ContactRecord>> records(const QString &path, const QString &homeRegion)
{
    const RegionLookup lookup = regionOf;
    Importer importer(homeRegion, lookup);
    if (const std::optional<ConversionError> failed = readInto(path, importer))
        return *failed;
    return importer.takeRecords();
}

std::optional<ConversionError> forEachRecord(const QString &path, const QString &homeRegion,
                                             const RecordSink &sink)
{
    const RegionLookup lookup = regionOf;
    Importer importer(homeRegion, lookup);
    importer.setSink(sink);
    return readInto(path, importer);
}

Result<QList<ContactRecord>> records(const Table &table, const QString &fileName,
                                     const QString &homeRegion)
{
    return records(table, fileName, homeRegion,
                   [](const QString &country) { return AddressFormat::regionCode(country); });
}

Result<QList<ContactRecord>> records(const Table &table, const QString &fileName,
                                     const QString &homeRegion, const RegionLookup &regionCode)
{
    Importer importer(homeRegion, regionCode);
    std::vector<QStringView> cells;
    for (const QStringList &row : table) {
        cells.assign(row.cbegin(), row.cend());
        if (!importer.add(CSVReader::Row(cells)))
            break;
    }
    if (!importer.foundHeadings())
        return ConversionError{noHeadingsMessage(fileName)};
    return importer.takeRecords();
}

Result<Table> table(const QString &path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == u"xlsx")
        return XLSXReader::firstSheet(path);
    if (extension == u"csv" || extension == u"tsv" || extension == u"txt")
        return CSVReader::rows(path);
    return notAContactFile(path);
}

} // namespace SpreadsheetImporter
