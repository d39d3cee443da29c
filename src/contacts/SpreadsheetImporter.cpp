// SPDX-License-Identifier: MIT
#include "contacts/SpreadsheetImporter.h"

#include "contacts/AddressFormat.h"
#include "contacts/CSVReader.h"
#include "core/Text.h"
#include "contacts/XLSXReader.h"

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

// Which column each field reads, for the heading row found.
struct ColumnMap
{
    std::array<qsizetype, fieldCount> columns;
    int size = 0;

    ColumnMap() { columns.fill(noColumn); }

    bool has(Field field) const { return columns[indexOf(field)] != noColumn; }
    qsizetype column(Field field) const { return columns[indexOf(field)]; }
    void set(Field field, qsizetype column)
    {
        if (!has(field))
            ++size;
        columns[indexOf(field)] = column;
    }
    void remove(Field field)
    {
        if (has(field))
            --size;
        columns[indexOf(field)] = noColumn;
    }
};

// Maps one candidate row's headings to fields. Every field, in declaration order, tries
// each prefix with each of its aliases and takes the first column bearing that heading,
// unless an earlier field has claimed it; a later column with the same heading is never
// considered. A hash of first occurrences keeps this linear in the row's width.
ColumnMap mapColumns(const QStringList &normalized)
{
    QHash<QString, qsizetype> firstColumn;
    firstColumn.reserve(normalized.size());
    for (qsizetype i = normalized.size() - 1; i >= 0; --i) {
        if (!normalized.at(i).isEmpty())
            firstColumn.insert(normalized.at(i), i);
    }

    ColumnMap map;
    std::vector<bool> claimed(static_cast<size_t>(normalized.size()), false);
    for (const Field field : allFields()) {
        bool found = false;
        for (const QString &prefix : headingPrefixes()) {
            for (const QString &alias : aliases(field)) {
                const auto hit = firstColumn.constFind(prefix + alias);
                if (hit == firstColumn.cend() || claimed[static_cast<size_t>(*hit)])
                    continue;
                claimed[static_cast<size_t>(*hit)] = true;
                map.set(field, *hit);
                found = true;
                break;
            }
            if (found)
                break;
        }
    }
    return map;
}

// The fields that make up a postal address, which may come in several groups of columns.
constexpr std::array<Field, 8> addressFields = {Field::street, Field::street2, Field::neighborhood,
                                                Field::city,   Field::county,  Field::state,
                                                Field::postal, Field::country};

using AddressColumns = std::array<qsizetype, addressFields.size()>;

// Address books such as Outlook export a home, a business and an "other" address side by
// side ("Home Street" … "Business Street" …). The column map takes the first group for the
// whole table, so a contact whose only address is in another group would lose it. These
// are the further groups, one per heading prefix, in prefix order, each with at least a
// street, city or postal code column and different from the group the map chose.
QList<AddressColumns> alternativeAddressGroups(const QStringList &normalized, const ColumnMap &map)
{
    QHash<QString, qsizetype> firstColumn;
    for (qsizetype i = normalized.size() - 1; i >= 0; --i) {
        if (!normalized.at(i).isEmpty())
            firstColumn.insert(normalized.at(i), i);
    }
    AddressColumns chosen;
    for (size_t f = 0; f < addressFields.size(); ++f)
        chosen[f] = map.column(addressFields[f]);

    QList<AddressColumns> groups;
    for (const QString &prefix : headingPrefixes()) {
        AddressColumns group;
        group.fill(noColumn);
        for (size_t f = 0; f < addressFields.size(); ++f) {
            for (const QString &alias : aliases(addressFields[f])) {
                const auto hit = firstColumn.constFind(prefix + alias);
                if (hit != firstColumn.cend()) {
                    group[f] = *hit;
                    break;
                }
            }
        }
        const auto has = [&](Field field) {
            const auto at = std::find(addressFields.cbegin(), addressFields.cend(), field);
            return group[size_t(at - addressFields.cbegin())] != noColumn;
        };
        if (group != chosen && (has(Field::street) || has(Field::city) || has(Field::postal))
            && !groups.contains(group))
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
bool isBlankRow(const QStringList &row)
{
    for (const QString &cell : row) {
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
    qsizetype row = 0;
    QStringList headings; // normalised
    ColumnMap map;
};

// The first of the top rows that names an address field and at least one other field.
std::optional<HeadingRow> findHeadingRow(const Table &table)
{
    for (qsizetype r = 0; r < std::min(headingRowLimit, table.size()); ++r) {
        HeadingRow found;
        found.row = r;
        found.headings.reserve(table.at(r).size());
        for (const QString &cell : table.at(r))
            found.headings.append(normalize(cell));
        found.map = mapColumns(found.headings);
        if (!isHeadingRow(found.map))
            continue;
        // A lone "Name" beside a last-name column holds first names (lists that split the
        // name into "Name" and "Last Name"); "Full Name" or "Name on Label" stay whole names.
        ColumnMap &map = found.map;
        if (map.has(Field::nameOnLabel) && map.has(Field::last) && !map.has(Field::first)
            && found.headings.at(map.column(Field::nameOnLabel)) == u"name") {
            map.set(Field::first, map.column(Field::nameOnLabel));
            map.remove(Field::nameOnLabel);
        }
        return found;
    }
    return std::nullopt;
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

    ContactRecord record(const QStringList &row)
    {
        m_row = &row;
        const ContactRecord::Names names = this->names();
        const PostalAddress address = this->address();
        return ContactRecord::build(names, address, value(Field::type), fullAddress(address));
    }

private:
    // A cell of the current row, trimmed; "" for a column the table does not have.
    QString cell(qsizetype column) const
    {
        if (column == noColumn || column >= m_row->size())
            return QString();
        return Text::trimmedWhiteSpace(m_row->at(column));
    }
    QString value(Field field) const { return cell(m_map.column(field)); }

    // The name columns; the name on the label is its own column, else the name parts, else
    // the organisation.
    ContactRecord::Names names() const
    {
        ContactRecord::Names names{value(Field::nameOnLabel), value(Field::prefix),
                                   value(Field::first),       value(Field::middle),
                                   value(Field::last),        value(Field::suffix),
                                   value(Field::org)};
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
        AddressColumns columns;
        for (size_t f = 0; f < addressFields.size(); ++f)
            columns[f] = m_map.column(addressFields[f]);
        if (isEmptyGroup(columns) && value(Field::fullAddress).isEmpty()) {
            for (const AddressColumns &group : m_otherAddresses) {
                if (!isEmptyGroup(group))
                    return group;
            }
        }
        return columns;
    }

    PostalAddress address()
    {
        const AddressColumns columns = addressColumns();
        PostalAddress address;
        // The street cells stay two entries, as written: they are the record's two street
        // columns.
        address.streetLines = {cell(columns[0]), cell(columns[1])};
        address.subLocality = cell(columns[2]);
        address.city = cell(columns[3]);
        address.subAdministrativeArea = cell(columns[4]);
        address.state = cell(columns[5]);
        address.postalCode = cell(columns[6]);
        address.country = cell(columns[7]);
        address.isoCountryCode = value(Field::countryCode).toUpper();
        if (address.isoCountryCode.isEmpty() && !address.country.isEmpty())
            address.isoCountryCode = countryCode(address.country);

        const bool isUS = address.isoCountryCode == u"US"
                          || (address.isoCountryCode.isEmpty() && m_homeRegion == u"US");
        if (isUS)
            address.postalCode = paddedUSPostalCode(address.postalCode);
        return address;
    }

    // Resolving a country name walks the whole region list, so each distinct text is looked
    // up once per table.
    QString countryCode(const QString &country)
    {
        auto known = m_countryCodes.constFind(country);
        if (known == m_countryCodes.cend())
            known = m_countryCodes.insert(country, m_regionCode(country));
        return *known;
    }

    // A "Full Address" column is used only when the address has no city, state or postal
    // code; otherwise the address is composed from its parts, so that a domestic address
    // loses its country line. With no parts at all, a street cell holding several lines is
    // taken to be the whole address typed in one cell.
    QString fullAddress(const PostalAddress &address) const
    {
        const QString &street = address.streetLines.at(0);
        const QString &street2 = address.streetLines.at(1);
        if (address.city.isEmpty() && address.state.isEmpty() && address.postalCode.isEmpty()) {
            const QString given = value(Field::fullAddress);
            if (!given.isEmpty())
                return given;
            if (street.contains(QLatin1Char('\n')))
                return street;
        }
        if (street.isEmpty() && street2.isEmpty() && address.city.isEmpty()
            && address.state.isEmpty() && address.postalCode.isEmpty())
            return {};
        return AddressFormat::formattedAddress(address, m_homeRegion);
    }

    const ColumnMap m_map;
    const QList<AddressColumns> m_otherAddresses;
    const QString m_homeRegion;
    const RegionLookup &m_regionCode;
    QHash<QString, QString> m_countryCodes; // country text as written → region code or ""
    const QStringList *m_row = nullptr;     // the row being read
};

QString noHeadingsMessage(const QString &fileName)
{
    return QStringLiteral("Couldn\u2019t find address columns in ") + Text::quotedFileName(fileName)
           + QStringLiteral(". Make sure the first row has headings like First Name, Last Name, "
                            "Street Address, City, State and ZIP.");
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

Result<QList<ContactRecord>> records(const QString &path, const QString &homeRegion)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    std::optional<Result<Table>> table;
    if (extension == u"xlsx")
        table = XLSXReader::firstSheet(path);
    else if (extension == u"csv" || extension == u"tsv" || extension == u"txt")
        table = CSVReader::rows(path);
    else
        return ConversionError{Text::quotedFileName(path)
                               + QStringLiteral(" isn\u2019t a file this app can read.")};

    if (!table->ok())
        return table->error();
    return records(table->value(), Text::fileName(path), homeRegion);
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
    const std::optional<HeadingRow> headings = findHeadingRow(table);
    if (!headings)
        return ConversionError{noHeadingsMessage(fileName)};

    RowReader reader(*headings, homeRegion, regionCode);
    QList<ContactRecord> result;
    result.reserve(table.size() - headings->row - 1);
    for (qsizetype r = headings->row + 1; r < table.size(); ++r) {
        if (!isBlankRow(table.at(r)))
            result.append(reader.record(table.at(r)));
    }
    return result;
}

Result<Table> table(const QString &path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == u"xlsx")
        return XLSXReader::firstSheet(path);
    if (extension == u"csv" || extension == u"tsv" || extension == u"txt")
        return CSVReader::rows(path);
    return ConversionError{Text::quotedFileName(path)
                           + QStringLiteral(" isn\u2019t a file this app can read.")};
}

} // namespace SpreadsheetImporter
