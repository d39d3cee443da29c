// SPDX-License-Identifier: MIT
#include "contacts/AddressFormat.h"

#include "core/Text.h"
#include "core/UserLocale.h"

#include <QFile>
#include <QHash>
#include <QMutex>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <QVarLengthArray>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

// The layout table is a Qt resource of the static contacts library. Nothing refers to the
// resource's own object file, so without this call the linker leaves it out of every
// program. Q_INIT_RESOURCE must be used outside any namespace.
static void initAddressFormatResource()
{
    Q_INIT_RESOURCE(addressformats);
}

namespace {

// ---------------------------------------------------------------------------------------
// Region names

// Country names that the region lists don't know, checked before them. "united states"
// needs no entry: it is the English region name.
QString aliasCode(const QString &lowerName)
{
    static const QHash<QString, QString> aliases = {
        {QStringLiteral("us"), QStringLiteral("US")},
        {QStringLiteral("u.s."), QStringLiteral("US")},
        {QStringLiteral("usa"), QStringLiteral("US")},
        {QStringLiteral("u.s.a."), QStringLiteral("US")},
        {QStringLiteral("united states of america"), QStringLiteral("US")},
        {QStringLiteral("uk"), QStringLiteral("GB")},
        {QStringLiteral("u.k."), QStringLiteral("GB")},
        {QStringLiteral("great britain"), QStringLiteral("GB")},
        {QStringLiteral("england"), QStringLiteral("GB")},
        {QStringLiteral("scotland"), QStringLiteral("GB")},
        {QStringLiteral("wales"), QStringLiteral("GB")},
    };
    return aliases.value(lowerName);
}

// The form in which names are compared: lower case, canonically composed (a name typed
// with a combining accent equals the precomposed one).
QString comparable(const QString &name)
{
    return name.toLower().normalized(QString::NormalizationForm_C);
}

QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

// The ICU locale whose language names are shown to the user. The C locale has no language;
// its names are the American English ones.
icu::Locale icuLocale(const QLocale &locale)
{
    if (locale.language() == QLocale::C)
        return icu::Locale("en", "US");
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray tag = locale.bcp47Name().toLatin1();
    icu::Locale result = icu::Locale::forLanguageTag(tag.constData(), status);
    if (U_FAILURE(status) || result.isBogus())
        return icu::Locale("en", "US");
    return result;
}

QString localeKey(const QLocale &locale)
{
    return locale.language() == QLocale::C ? QStringLiteral("en-US") : locale.bcp47Name();
}

// A region's name in a language, or "" when ICU has none (it then answers with the code).
QString displayName(const QString &code, const icu::Locale &language)
{
    const QByteArray ascii = code.toLatin1();
    icu::UnicodeString name;
    icu::Locale("", ascii.constData()).getDisplayCountry(language, name);
    const QString result = fromIcu(name);
    return result == code ? QString() : result;
}

// ICU's region codes in its own order (two-letter ISO 3166-1 codes).
const QStringList &isoRegions()
{
    static const QStringList codes = [] {
        QStringList list;
        for (const char *const *code = icu::Locale::getISOCountries(); *code; ++code)
            list.append(QString::fromLatin1(*code));
        return list;
    }();
    return codes;
}

// Where each region of isoRegions() stands, by its lower-case code.
const QHash<QString, qsizetype> &regionIndexByCode()
{
    static const QHash<QString, qsizetype> index = [] {
        QHash<QString, qsizetype> map;
        const QStringList &codes = isoRegions();
        for (qsizetype i = 0; i < codes.size(); ++i)
            map.insert(codes.at(i).toLower(), i);
        return map;
    }();
    return index;
}

// The names of every region in one language, built once per language: the comparable
// name of each region of isoRegions() ("" when it has none), and for each name the first
// region in the list that carries it.
struct RegionNames
{
    QStringList names;
    QHash<QString, qsizetype> firstIndex;
};

const RegionNames &regionNames(const QLocale &language)
{
    static QMutex mutex;
    static std::map<QString, std::unique_ptr<const RegionNames>> cache;

    const QString key = localeKey(language);
    const QMutexLocker lock(&mutex);
    auto found = cache.find(key);
    if (found != cache.end())
        return *found->second;

    auto built = std::make_unique<RegionNames>();
    const icu::Locale displayLanguage = icuLocale(language);
    const QStringList &codes = isoRegions();
    built->names.reserve(codes.size());
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const QString name = comparable(displayName(codes.at(i), displayLanguage));
        built->names.append(name);
        if (!name.isEmpty() && !built->firstIndex.contains(name))
            built->firstIndex.insert(name, i);
    }
    return *cache.emplace(key, std::move(built)).first->second;
}

const RegionNames &englishRegionNames()
{
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return regionNames(english);
}

// Each region's name for itself in each of its languages ("deutschland", "españa", "日本"),
// with the region it names; the first region of the layout table wins a name shared by two.
const QHash<QString, QString> &ownRegionNames()
{
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> map;
        for (const AddressFormat::RegionLayout &row : AddressFormat::builtInLayouts()) {
            for (const QString &tag : row.languages) {
                UErrorCode status = U_ZERO_ERROR;
                const QByteArray ascii = tag.toLatin1();
                const icu::Locale language = icu::Locale::forLanguageTag(ascii.constData(), status);
                if (U_FAILURE(status) || language.isBogus())
                    continue;
                const QString name = comparable(displayName(row.region, language));
                if (!name.isEmpty() && !map.contains(name))
                    map.insert(name, row.region);
            }
        }
        return map;
    }();
    return names;
}

// The one reading of country names, for the importer's country codes, the choice of
// layout and the domestic check alike. The aliases first; then the region list in ICU's
// order, where the first region whose code (two letters), English name or name in the
// user's language equals the name wins; last, the name a region gives itself in one of
// its own languages ("Österreich", "Schweiz", "Danmark", "België", "Belgique"), which
// people write on letters to that country whatever language their computer speaks.
QString readRegionCode(const QString &countryName, const QLocale &userLocale)
{
    const QString name = comparable(Text::trimmedSpaces(countryName));
    if (name.isEmpty())
        return {};
    const QString alias = aliasCode(name);
    if (!alias.isEmpty())
        return alias;

    const QStringList &codes = isoRegions();
    qsizetype best = codes.size();
    if (name.size() == 2)
        best = std::min(best, regionIndexByCode().value(name, best));
    best = std::min(best, englishRegionNames().firstIndex.value(name, best));
    best = std::min(best, regionNames(userLocale).firstIndex.value(name, best));
    if (best < codes.size())
        return codes.at(best);
    return ownRegionNames().value(name);
}

// ---------------------------------------------------------------------------------------
// Layouts

// The default layout of the table's ZZ row, also used should the table ever be missing.
const QString &defaultLayout()
{
    static const QString layout = QStringLiteral("%N%n%O%n%A%n%C");
    return layout;
}

const QHash<QString, AddressFormat::RegionLayout> &layoutsByRegion()
{
    static const QHash<QString, AddressFormat::RegionLayout> map = [] {
        QHash<QString, AddressFormat::RegionLayout> byRegion;
        for (const AddressFormat::RegionLayout &row : AddressFormat::builtInLayouts())
            byRegion.insert(row.region, row);
        return byRegion;
    }();
    return map;
}

// The row of a region, or an empty one. The region asked for last is checked first.
const AddressFormat::RegionLayout &layoutOf(const QString &region)
{
    static const AddressFormat::RegionLayout noRow;
    thread_local QString lastRegion;
    thread_local const AddressFormat::RegionLayout *lastRow = nullptr;
    if (lastRow && region == lastRegion)
        return *lastRow;
    const auto &layouts = layoutsByRegion();
    const auto found = layouts.constFind(region);
    lastRegion = region;
    lastRow = found == layouts.cend() ? &noRow : &*found;
    return *lastRow;
}

// The field values as the layout codes see them.
struct Fields
{
    QStringList street;   // non-empty lines only
    QString subLocality;
    QString city;
    QString state;        // the state, else the sub-administrative area (county)
    QString postalCode;
};

Fields fieldsOf(const PostalAddress &address)
{
    Fields fields;
    // Line by line rather than joined first: a line that is a whole entry stays that very
    // text, which matters for a street of many megabytes. Entries that are single lines
    // already (the usual case) are the list as it is.
    const QStringList &entries = address.streetLines;
    if (std::all_of(entries.cbegin(), entries.cend(),
                    [](const QString &entry) { return Text::isOneTrimmedLine(entry); })) {
        fields.street = entries;
    } else {
        for (const QString &entry : entries)
            fields.street += Text::nonEmptyLines(entry);
    }
    fields.subLocality = Text::trimmedWhiteSpace(address.subLocality);
    fields.city = Text::trimmedWhiteSpace(address.city);
    fields.state = Text::trimmedWhiteSpace(address.state);
    if (fields.state.isEmpty())
        fields.state = Text::trimmedWhiteSpace(address.subAdministrativeArea);
    fields.postalCode = Text::trimmedWhiteSpace(address.postalCode);
    return fields;
}

// True when no field holds a letter of a script other than Latin; digits, punctuation and
// combining marks (scripts Common and Inherited) go with any script.
bool isLatinScript(const Fields &fields)
{
    auto latin = [](const QString &text) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            char32_t c = text.at(i).unicode();
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
                ++i;
            }
            const QChar::Script script = QChar::script(c);
            if (script != QChar::Script_Latin && script != QChar::Script_Common
                && script != QChar::Script_Inherited)
                return false;
        }
        return true;
    };
    return std::all_of(fields.street.cbegin(), fields.street.cend(), latin)
        && latin(fields.subLocality) && latin(fields.city) && latin(fields.state)
        && latin(fields.postalCode);
}

struct Element
{
    enum Kind { Field, Literal, Newline };
    Kind kind;
    QChar code;     // Field: the letter after "%" (a null QChar for a lone "%" at the end)
    QString text;   // Literal
};

bool isKnownCode(QChar code)
{
    return code != QChar() && QStringLiteral("NOADCSZXTFL").contains(code);
}

QList<Element> parseLayout(const QString &layout)
{
    QList<Element> elements;
    qsizetype i = 0;
    while (i < layout.size()) {
        if (layout.at(i) == u'%') {
            if (i + 1 >= layout.size()) {
                elements.append({Element::Field, QChar(), {}});
                break;
            }
            const QChar code = layout.at(i + 1);
            if (code == u'n')
                elements.append({Element::Newline, {}, {}});
            else
                elements.append({Element::Field, code, {}});
            i += 2;
        } else {
            qsizetype end = layout.indexOf(u'%', i);
            if (end < 0)
                end = layout.size();
            elements.append({Element::Literal, {}, layout.mid(i, end - i)});
            i = end;
        }
    }
    return elements;
}

bool fieldIsEmpty(QChar code, const Fields &fields)
{
    switch (code.unicode()) {
    case u'A':
        return fields.street.isEmpty();
    case u'D':
        return fields.subLocality.isEmpty();
    case u'C':
        return fields.city.isEmpty();
    case u'S':
        return fields.state.isEmpty();
    case u'Z':
        return fields.postalCode.isEmpty();
    default:
        return true;   // name, organisation, sorting code, landmarks: not part of an address here
    }
}

QStringView fieldValue(QChar code, const Fields &fields)
{
    switch (code.unicode()) {
    case u'D':
        return fields.subLocality;
    case u'C':
        return fields.city;
    case u'S':
        return fields.state;
    case u'Z':
        return fields.postalCode;
    default:
        return {};
    }
}

qsizetype indexOfField(const QList<Element> &elements, QChar code)
{
    for (qsizetype i = 0; i < elements.size(); ++i) {
        if (elements.at(i).kind == Element::Field && elements.at(i).code == code)
            return i;
    }
    return -1;
}

// Empty fields go, and the literal text that only makes sense next to them: a literal
// right before an empty field goes; a literal right after a field stays only when the
// last thing kept is a field. So "%C, %S %Z" gives "Springfield 62701" without a
// state and "IL 62701" without a city, and a line never starts or ends with a
// separator. Line breaks always stay; empty lines are dropped later.
// The kept elements, pointing into the list they were chosen from.
using KeptElements = QVarLengthArray<const Element *, 32>;

KeptElements keptElements(const QList<Element> &elements, const Fields &fields)
{
    KeptElements kept;
    for (qsizetype i = 0; i < elements.size(); ++i) {
        const Element &element = elements.at(i);
        bool keep = true;
        if (element.kind == Element::Field) {
            keep = !fieldIsEmpty(element.code, fields);
        } else if (element.kind == Element::Literal) {
            const bool beforeEmptyField = i + 1 < elements.size()
                && elements.at(i + 1).kind == Element::Field
                && fieldIsEmpty(elements.at(i + 1).code, fields);
            const bool afterField = i > 0 && elements.at(i - 1).kind == Element::Field;
            const bool afterKeptField = !kept.isEmpty() && kept.last()->kind == Element::Field;
            keep = !beforeEmptyField && (!afterField || afterKeptField);
        }
        if (keep)
            kept.append(&element);
    }
    return kept;
}

// Gives a field that the layout has no place for a place of its own, so that nothing the
// user wrote is lost; only the state may be left out (Germany, France and Britain print
// none). The rules:
// - street lines missing (no layout does that): they come first;
// - sub-locality missing (most layouts): a line of its own right after the street lines;
// - city missing (Japan, Singapore, Gibraltar, Macao, …): starts the line after the street
//   lines and the sub-locality, unless the layout already prints it as fixed text
//   ("SINGAPORE ", "GIBRALTAR") and that text is printed for this address;
// - postal code missing (the default layout, Hong Kong, Panama, …): after the city on the
//   city's line, as in "Panama City 0801"; with no city in the layout, a line of its own
//   after the street lines.
void addMissingFields(QList<Element> &elements, const Fields &fields)
{
    const Element newline{Element::Newline, {}, {}};
    if (indexOfField(elements, u'A') < 0 && !fields.street.isEmpty())
        elements = QList<Element>{{Element::Field, u'A', {}}, newline} + elements;
    qsizetype at = indexOfField(elements, u'A') + 1;   // 0 when there is no street at all

    // The field starts a new line; what followed the street on its line (", %S" in Japan's
    // Latin layout) goes on after the field.
    auto insertLine = [&](QChar code) {
        elements.insert(at, {Element::Field, code, {}});
        if (at > 0)
            elements.insert(at, newline);
        else
            elements.insert(at + 1, newline);
        at += 2;
    };
    if (indexOfField(elements, u'D') < 0 && !fields.subLocality.isEmpty()) {
        insertLine(u'D');
        elements.insert(at++, newline);   // a line of its own, even in one-line layouts (GN)
    }
    if (indexOfField(elements, u'C') < 0 && !fields.city.isEmpty()) {
        // Only text that is printed counts: Singapore's "SINGAPORE " goes with an empty
        // postal code, and the city must then have its own line.
        const KeptElements printed = keptElements(elements, fields);
        const bool printedAsText = std::any_of(printed.cbegin(), printed.cend(), [&](const Element *e) {
            return e->kind == Element::Literal
                && Text::trimmedSpaces(e->text).compare(fields.city, Qt::CaseInsensitive) == 0;
        });
        if (!printedAsText)
            insertLine(u'C');
    }
    if (indexOfField(elements, u'Z') < 0 && !fields.postalCode.isEmpty()) {
        const qsizetype city = indexOfField(elements, u'C');
        if (city >= 0) {
            elements.insert(city + 1, {Element::Field, u'Z', {}});
            elements.insert(city + 1, {Element::Literal, {}, QStringLiteral(" ")});
        } else {
            insertLine(u'Z');
        }
    }
}

// The elements of a layout, parsed once per layout text and thread (a table has a few
// dozen layouts; every address used to parse its own again).
const QList<Element> &parsedLayout(const QString &layout)
{
    // Addresses come in runs of one country: the layout asked for last is checked first,
    // which costs a comparison where the table costs hashing the whole layout text.
    thread_local QHash<QString, QList<Element>> parsed;
    thread_local QString lastLayout;
    thread_local const QList<Element> *lastElements = nullptr;
    if (lastElements && layout == lastLayout)
        return *lastElements;
    auto found = parsed.constFind(layout);
    if (found == parsed.cend())
        found = parsed.insert(layout, parseLayout(layout));
    lastLayout = layout;
    lastElements = &*found;
    return *found;
}

// The fields laid out by `layout` into `text`: its lines joined by line feeds, before any
// line is trimmed or dropped (a value may itself hold a line break: a city typed over two
// lines). False, and nothing written, when no field is printed: fixed lines such as
// "ÅLAND" alone are no address.
bool layoutText(const Fields &fields, const QString &layout, QString &text)
{
    QList<Element> elements = parsedLayout(layout);
    addMissingFields(elements, fields);

    const KeptElements kept = keptElements(elements, fields);
    if (std::none_of(kept.cbegin(), kept.cend(), [](const Element *e) { return e->kind == Element::Field; }))
        return false;

    // The size first, then the pieces copied into room made once.
    const auto pieceSize = [&fields](const Element *element) -> qsizetype {
        switch (element->kind) {
        case Element::Newline:
            return 1;
        case Element::Literal:
            return element->text.size();
        case Element::Field:
            break;
        }
        if (element->code != u'A')
            return fieldValue(element->code, fields).size();
        qsizetype size = fields.street.size() - 1;
        for (const QString &line : fields.street)
            size += line.size();
        return size;
    };
    qsizetype size = 0;
    for (const Element *element : kept)
        size += pieceSize(element);
    const qsizetype start = text.size();
    text.resize(start + size);
    QChar *out = text.data() + start;
    const auto put = [&out](QStringView piece) {
        std::copy(piece.cbegin(), piece.cend(), out);
        out += piece.size();
    };
    for (const Element *element : kept) {
        switch (element->kind) {
        case Element::Newline:
            *out++ = u'\n';
            break;
        case Element::Literal:
            put(element->text);
            break;
        case Element::Field:
            if (element->code == u'A') {
                for (qsizetype j = 0; j < fields.street.size(); ++j) {
                    if (j > 0)
                        *out++ = u'\n';
                    put(fields.street.at(j));
                }
            } else {
                put(fieldValue(element->code, fields));
            }
            break;
        }
    }
    Q_ASSERT(out == text.data() + text.size());
    return true;
}

QStringList layoutFields(const Fields &fields, const QString &layout)
{
    QString text;
    if (!layoutText(fields, layout, text))
        return {};
    return Text::nonEmptyLines(text);
}

} // namespace

namespace AddressFormat {

QList<RegionLayout> parseLayoutTable(const QString &tsv)
{
    QList<RegionLayout> rows;
    QStringList lines = tsv.split(u'\n');
    if (lines.isEmpty())
        return rows;
    auto cellsOf = [](QString line) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        return line.split(u'\t');
    };
    const QStringList heading = cellsOf(lines.takeFirst());
    const qsizetype regionColumn = heading.indexOf(QStringLiteral("region"));
    const qsizetype formatColumn = heading.indexOf(QStringLiteral("fmt"));
    const qsizetype latinColumn = heading.indexOf(QStringLiteral("lfmt"));
    const qsizetype languagesColumn = heading.indexOf(QStringLiteral("languages"));
    if (regionColumn < 0)
        return rows;
    auto cell = [](const QStringList &cells, qsizetype column) {
        return column >= 0 && column < cells.size() ? cells.at(column) : QString();
    };
    for (const QString &line : std::as_const(lines)) {
        const QStringList cells = cellsOf(line);
        RegionLayout row;
        row.region = cell(cells, regionColumn);
        if (row.region.isEmpty())
            continue;
        row.format = cell(cells, formatColumn);
        row.latinFormat = cell(cells, latinColumn);
        row.languages = cell(cells, languagesColumn).split(u'~', Qt::SkipEmptyParts);
        rows.append(row);
    }
    return rows;
}

const QList<RegionLayout> &builtInLayouts()
{
    static const QList<RegionLayout> rows = [] {
        initAddressFormatResource();
        QFile file(QStringLiteral(":/quillo/address-formats.tsv"));
        if (!file.open(QIODevice::ReadOnly))
            return QList<RegionLayout>();
        return parseLayoutTable(QString::fromUtf8(file.readAll()));
    }();
    return rows;
}

bool looksLikeRegionCode(const QString &text)
{
    const auto asciiLetter = [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    };
    return text.size() == 2 && asciiLetter(text.at(0)) && asciiLetter(text.at(1));
}

QStringList unknownCodes(const QString &layout)
{
    QStringList unknown;
    for (const Element &element : parseLayout(layout)) {
        if (element.kind == Element::Field && !isKnownCode(element.code))
            unknown.append(element.code.isNull() ? QStringLiteral("%") : u'%' + QString(element.code));
    }
    return unknown;
}

QStringList layoutLines(const PostalAddress &address, const QString &layout)
{
    return layoutFields(fieldsOf(address), layout);
}

} // namespace AddressFormat

namespace AddressFormat {

QString homeRegionIn(const QLocale &userLocale)
{
    const QLocale::Territory territory = userLocale.territory();
    if (territory == QLocale::AnyTerritory)
        return QStringLiteral("US");
    const QString code = QLocale::territoryToCode(territory).toUpper();
    return code.isEmpty() ? QStringLiteral("US") : code;
}

QString homeRegion()
{
    return homeRegionIn(UserLocale::forAddresses());
}

// Domestic when the ISO code is the home region's; without a code, when the country is
// empty or is a name of the home region, read by the same look-up as every country name
// (regionCodeIn). The US aliases name the US alone: for a German user "usa" is abroad.
bool isDomesticIn(const PostalAddress &address, const QString &homeRegion, const QLocale &userLocale)
{
    const QString home = homeRegion.toUpper();
    const QString code = Text::trimmedSpaces(address.isoCountryCode).toUpper();
    if (!code.isEmpty())
        return code == home;

    const QString country = Text::trimmedSpaces(address.country);
    if (country.isEmpty())
        return true;
    return regionCodeIn(country, userLocale) == home;
}

bool isDomestic(const PostalAddress &address, const QString &homeRegion)
{
    return isDomesticIn(address, homeRegion, UserLocale::forAddresses());
}

// The layout is the one of the address's own region: its ISO code, else its country name
// (as regionCode reads it), else the home region. Regions without a layout of their own
// take the table's defaults (ZZ). The Latin-script layout serves when the region has one and every field is in Latin script:
// a Japanese address written "1-1 Chiyoda, Tokyo" is laid out in Western order.
QString formattedAddressIn(const PostalAddress &address, const QString &homeRegion,
                           const QLocale &userLocale)
{
    const QString home = homeRegion.toUpper();
    const QString isoCode = Text::trimmedSpaces(address.isoCountryCode).toUpper();
    const bool namesCountry =
        !Text::trimmed(QStringView(address.country), Text::CharClass::Spaces).isEmpty();
    // The country name is read at most once, for the layout and the domestic check alike
    // (isDomesticIn's rules).
    std::optional<QString> named;
    const auto namedRegion = [&]() -> const QString & {
        if (!named)
            named = regionCodeIn(address.country, userLocale);
        return *named;
    };

    QString region = isoCode;
    if (!looksLikeRegionCode(region)) {
        region = namesCountry ? namedRegion() : QString();
        if (region.isEmpty())
            region = home;
    }
    const bool domestic = !isoCode.isEmpty() ? isoCode == home : !namesCountry || namedRegion() == home;

    const Fields fields = fieldsOf(address);
    const AddressFormat::RegionLayout &row = layoutOf(region);
    const QString *layout = &row.format;
    if (!row.latinFormat.isEmpty() && isLatinScript(fields))
        layout = &row.latinFormat;
    if (layout->isEmpty())
        layout = &layoutOf(QStringLiteral("ZZ")).format;
    if (layout->isEmpty())
        layout = &defaultLayout();

    // The lines are trimmed of spaces and the empty ones dropped, so nothing is left to
    // trim around the whole.
    QString lines;
    if (layoutText(fields, *layout, lines))
        Text::keepNonEmptyLines(lines);
    // The country too may have been typed over two lines; like every field it gives no
    // empty line.
    if (!domestic)
        Text::appendNonEmptyLines(address.country, lines);
    return lines;
}

QString formattedAddress(const PostalAddress &address, const QString &homeRegion)
{
    return formattedAddressIn(address, homeRegion, UserLocale::forAddresses());
}

// Country names as readRegionCode() reads them.
QString regionCodeIn(const QString &countryName, const QLocale &userLocale)
{
    // An address list names a few countries thousands of times ("USA" on every card, and
    // both the layout and the domestic check ask): each name is read once per thread and
    // locale. The memo starts afresh should a file name a great many different countries;
    // a name longer than any country's is read without it, so that it is never held.
    constexpr qsizetype longestMemoName = 64;
    if (countryName.size() > longestMemoName)
        return readRegionCode(countryName, userLocale);
    struct Memo
    {
        QLocale locale;
        QHash<QString, QString> codes;
    };
    thread_local Memo memo;
    // The name asked for last, checked before the hash.
    thread_local QString lastName;
    thread_local QString lastCode;
    if (!(memo.locale == userLocale) || memo.codes.size() >= 1024) {
        memo.locale = userLocale;
        memo.codes.clear();
        lastName = QString();
        lastCode = QString();
    } else if (!lastName.isNull() && countryName == lastName) {
        return lastCode;
    }
    auto found = memo.codes.constFind(countryName);
    if (found == memo.codes.cend())
        found = memo.codes.insert(countryName, readRegionCode(countryName, userLocale));
    lastName = countryName;
    lastCode = *found;
    return lastCode;
}

QString regionCode(const QString &countryName)
{
    return regionCodeIn(countryName, UserLocale::forAddresses());
}

} // namespace AddressFormat
