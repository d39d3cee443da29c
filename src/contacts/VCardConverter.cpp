// SPDX-License-Identifier: MIT
#include "contacts/VCardConverter.h"

#include "contacts/AddressFormat.h"
#include "contacts/ContactFile.h"
#include "core/Text.h"
#include "core/UserLocale.h"

#include <QCoreApplication>
#include <QChar>
#include <QHash>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

namespace VCardConverter {

namespace {

using VCardReader::Card;
using VCardReader::Property;

// The components of a structured value, as views into it.
using Components = QVarLengthArray<QStringView, 8>;

// One N component: a comma list whose values are joined with spaces ("Richter,James" in
// an Outlook card means two additional names).
QString nameComponent(const Components &components, qsizetype index)
{
    if (index >= components.size())
        return {};
    // One value without escapes, the usual case, is the component itself, trimmed.
    const QStringView whole = components.at(index);
    if (!whole.contains(u',') && !whole.contains(u'\\'))
        return Text::trimmed(whole, Text::CharClass::WhiteSpace).toString();
    QStringList values;
    for (const QString &raw : VCardReader::split(components.at(index), u',')) {
        const QString value = Text::trimmedWhiteSpace(VCardReader::unescape(raw));
        if (!value.isEmpty())
            values.append(value);
    }
    return values.join(u' ');
}

// A value with its escapes resolved; one without a backslash, nearly all of them, is
// shared as it is.
QString unescaped(const QString &value)
{
    return value.contains(u'\\') ? VCardReader::unescape(value) : value;
}

QString component(const Components &components, qsizetype index)
{
    if (index >= components.size())
        return {};
    const QStringView raw = components.at(index);
    return raw.contains(u'\\') ? VCardReader::unescape(raw) : raw.toString();
}

// Address-book label texts of the form _$!<Home>!$_ in any letter case become the
// constants; anything else is a custom label and stays as written.
QString canonicalLabel(const QString &label)
{
    for (const QString *known : {&homeLabel, &workLabel, &otherLabel}) {
        if (label.compare(*known, Qt::CaseInsensitive) == 0)
            return *known;
    }
    return label;
}

QString labelFromType(const Property &property)
{
    if (property.hasType(u"home"))
        return homeLabel;
    if (property.hasType(u"work"))
        return workLabel;
    if (property.hasType(u"other"))
        return otherLabel;
    return {};
}

// The X-ABADR and X-ABLabel that belong to each property group (first of each kind),
// gathered in one pass so that a card with many addresses stays linear.
struct GroupExtras
{
    QString countryCode;
    QString label;
};

QHash<QString, GroupExtras> groupExtras(const Card &card)
{
    QHash<QString, GroupExtras> extras;
    for (const Property &property : card.properties) {
        if (property.group.isEmpty())
            continue;
        const bool isCode = property.name == u"X-ABADR";
        const bool isLabel = property.name == u"X-ABLABEL";
        if (!isCode && !isLabel)
            continue;
        GroupExtras &entry = extras[property.group.toLower()];
        const QString value = Text::trimmedWhiteSpace(unescaped(property.value));
        // X-ABADR holds an ISO code in address-book exports, but free text in some older
        // ones ("Silicon Alley"); only a two-letter code is taken.
        if (isCode && entry.countryCode.isEmpty() && AddressFormat::looksLikeRegionCode(value))
            entry.countryCode = value;
        if (isLabel && entry.label.isEmpty())
            entry.label = value;
    }
    return extras;
}

LabeledAddress address(const Property &adr, const QHash<QString, GroupExtras> &extras)
{
    // post office box; extended address; street; locality; region; postal code; country
    const Components components = VCardReader::splitViews(adr.value, u';');
    const GroupExtras extra = adr.group.isEmpty() ? GroupExtras()
                                                  : extras.value(adr.group.toLower());
    LabeledAddress result;
    PostalAddress &postal = result.address;

    for (const qsizetype index : {2, 1, 0}) {
        QString text = component(components, index);
        if (!Text::trimmed(QStringView(text), Text::CharClass::WhiteSpace).isEmpty())
            postal.streetLines.append(std::move(text));
    }
    postal.city = component(components, 3);
    postal.state = component(components, 4);
    postal.postalCode = component(components, 5);
    postal.country = component(components, 6);

    // RFC 8605 puts the code in a CC parameter; desktop address books in X-ABADR.
    for (const QString &code : adr.parameterValues(u"CC")) {
        if (AddressFormat::looksLikeRegionCode(code.trimmed())) {
            postal.isoCountryCode = code.trimmed();
            break;
        }
    }
    if (postal.isoCountryCode.isEmpty())
        postal.isoCountryCode = extra.countryCode;

    result.label = extra.label.isEmpty() ? labelFromType(adr) : canonicalLabel(extra.label);
    return result;
}

bool isCJKScript(QChar::Script script)
{
    return script == QChar::Script_Han || script == QChar::Script_Hiragana
        || script == QChar::Script_Katakana || script == QChar::Script_Hangul
        || script == QChar::Script_Bopomofo;
}

// True when the letters of the name are all Chinese, Japanese or Korean (and there is at
// least one); digits, punctuation and marks do not count either way.
bool isWrittenInCJK(std::initializer_list<QStringView> parts)
{
    bool sawCJK = false;
    for (const QStringView part : parts) {
        for (qsizetype i = 0; i < part.size(); ++i) {
            char32_t c = part.at(i).unicode();
            if (QChar::isHighSurrogate(c) && i + 1 < part.size() && part.at(i + 1).isLowSurrogate()) {
                c = QChar::surrogateToUcs4(part.at(i), part.at(i + 1));
                ++i;
            }
            const QChar::Script script = QChar::script(c);
            if (isCJKScript(script))
                sawCJK = true;
            else if (QChar::isLetter(c))
                return false;
        }
    }
    return sawCJK;
}

QString joinNonEmpty(std::initializer_list<QStringView> parts, QStringView separator)
{
    qsizetype length = 0;
    for (const QStringView part : parts)
        length += part.size() + separator.size();
    QString joined;
    joined.reserve(length);
    for (const QStringView part : parts) {
        if (part.isEmpty())
            continue;
        if (!joined.isEmpty())
            joined.append(separator);
        joined.append(part);
    }
    return joined;
}

// True when any part of the address holds more than white space.
bool hasContent(const PostalAddress &address)
{
    const auto filled = [](const QString &text) { return !Text::trimmedWhiteSpace(text).isEmpty(); };
    return std::any_of(address.streetLines.cbegin(), address.streetLines.cend(), filled)
        || filled(address.subLocality) || filled(address.city)
        || filled(address.subAdministrativeArea) || filled(address.state)
        || filled(address.postalCode) || filled(address.country);
}

// The address a record takes: the home addresses first, then the others, each in card
// order, and of those the first that holds anything; an address book that writes an
// empty HOME address beside a filled WORK one still gives the work address. When none
// holds anything, the first home address, else the first address. Unlabelled addresses
// never count as home.
const LabeledAddress *chosenAddress(const QList<LabeledAddress> &addresses)
{
    const auto isHome = [](const LabeledAddress &a) { return !a.label.isEmpty() && a.label == homeLabel; };
    for (const bool home : {true, false}) {
        for (const LabeledAddress &candidate : addresses) {
            if (isHome(candidate) == home && hasContent(candidate.address))
                return &candidate;
        }
    }
    const auto firstHome = std::find_if(addresses.cbegin(), addresses.cend(), isHome);
    if (firstHome != addresses.cend())
        return &*firstHome;
    return addresses.isEmpty() ? nullptr : &addresses.first();
}

} // namespace

Contact contact(const Card &card)
{
    Contact result;
    if (const Property *n = card.first(u"N")) {
        const Components components = VCardReader::splitViews(n->value, u';');
        result.familyName = nameComponent(components, 0);
        result.givenName = nameComponent(components, 1);
        result.middleName = nameComponent(components, 2);
        result.namePrefix = nameComponent(components, 3);
        result.nameSuffix = nameComponent(components, 4);
    }
    if (const Property *fn = card.first(u"FN"))
        result.formattedName = unescaped(fn->value);
    if (const Property *org = card.first(u"ORG"))
        result.organizationName = component(VCardReader::splitViews(org->value, u';'), 0);

    const QHash<QString, GroupExtras> extras = groupExtras(card);
    for (const Property &property : card.properties) {
        if (property.name == u"ADR") {
            result.postalAddresses.append(address(property, extras));
        } else if (property.name == u"KIND") {
            if (property.value.trimmed().compare(u"org", Qt::CaseInsensitive) == 0)
                result.isOrganization = true;
        } else if (property.name == u"X-ABSHOWAS") {
            if (property.value.trimmed().compare(u"COMPANY", Qt::CaseInsensitive) == 0)
                result.isOrganization = true;
        }
    }
    return result;
}

QString fullName(const Contact &contact)
{
    const QString prefix = Text::trimmedWhiteSpace(contact.namePrefix);
    const QString given = Text::trimmedWhiteSpace(contact.givenName);
    const QString middle = Text::trimmedWhiteSpace(contact.middleName);
    const QString family = Text::trimmedWhiteSpace(contact.familyName);
    const QString suffix = Text::trimmedWhiteSpace(contact.nameSuffix);
    if (prefix.isEmpty() && given.isEmpty() && middle.isEmpty() && family.isEmpty()
        && suffix.isEmpty())
        return Text::trimmedWhiteSpace(contact.formattedName);
    if (isWrittenInCJK({given, middle, family}))
        return joinNonEmpty({prefix, family, given, middle, suffix}, u"");
    return joinNonEmpty({prefix, given, middle, family, suffix}, u" ");
}

QString localizedLabel(const QString &label)
{
    if (label == homeLabel)
        return QStringLiteral("home");
    if (label == workLabel)
        return QStringLiteral("work");
    if (label == otherLabel)
        return QStringLiteral("other");
    return label;
}

namespace {

ContactRecord recordIn(const Contact &contact, const QString &homeRegion, const QLocale &addressLocale);

} // namespace

ContactRecord record(const Contact &contact, const QString &homeRegion)
{
    return recordIn(contact, homeRegion, UserLocale::forAddresses());
}

namespace {

ContactRecord recordIn(const Contact &contact, const QString &homeRegion, const QLocale &addressLocale)
{
    const QString prefix = Text::trimmedWhiteSpace(contact.namePrefix);
    const QString first = Text::trimmedWhiteSpace(contact.givenName);
    const QString middle = Text::trimmedWhiteSpace(contact.middleName);
    const QString last = Text::trimmedWhiteSpace(contact.familyName);
    const QString suffix = Text::trimmedWhiteSpace(contact.nameSuffix);
    const QString org = Text::trimmedWhiteSpace(contact.organizationName);

    const LabeledAddress *chosen = chosenAddress(contact.postalAddresses);

    QString name;
    if (contact.isOrganization && !org.isEmpty())
        name = org;
    if (name.isEmpty())
        name = fullName(contact);
    if (name.isEmpty())
        name = joinNonEmpty({prefix, first, last, suffix}, u" ");
    if (name.isEmpty())
        name = org;

    PostalAddress address;
    QString type;
    QString fullAddress;
    if (chosen) {
        address = chosen->address;
        // A component may hold several lines of its own ("Building 6\nFloor 8"); the
        // record has one line each, trimmed.
        const QStringList &entries = chosen->address.streetLines;
        if (!std::all_of(entries.cbegin(), entries.cend(),
                         [](const QString &entry) { return Text::isOneTrimmedLine(entry); })) {
            QStringList lines;
            for (const QString &entry : entries)
                lines += Text::nonEmptyLines(entry);
            address.streetLines = std::move(lines);
        }
        type = chosen->label.isEmpty() ? QString() : localizedLabel(chosen->label);
        fullAddress = AddressFormat::formattedAddressIn(address, homeRegion, addressLocale);
    }
    return ContactRecord::build({name, prefix, first, middle, last, suffix, org}, address, type,
                                fullAddress);
}

ConversionError notAVCardFile(const QString &path)
{
    return ConversionError{
        QCoreApplication::translate("VCardConverter", "%1 doesn’t look like a valid vCard file.")
            .arg(Text::quotedFileName(path))};
}

// The properties contact() reads; the reader need not make the others (telephone numbers,
// notes, photographs…).
bool readByContact(QStringView name)
{
    static const std::array<QStringView, 8> names = {u"N",    u"FN",         u"ORG",     u"ADR",
                                                     u"KIND", u"X-ABSHOWAS", u"X-ABADR", u"X-ABLABEL"};
    return std::find(names.cbegin(), names.cend(), name) != names.cend();
}

// Each card's record is made as soon as the card is read, and the card let go once its
// contact is taken from it: the cards are never all held, and a card holding an enormous
// value and the record made of it are not both held in full for long.
Result<QList<ContactRecord>> recordsOf(const QByteArray &data, const QString &path,
                                       const QString &homeRegion)
{
    QList<ContactRecord> records;
    const QLocale addressLocale = UserLocale::forAddresses();
    const bool sawCard = VCardReader::forEachCard(data, readByContact, [&](Card &&card) {
        const Contact taken = contact(card);
        card = Card();
        records.append(recordIn(taken, homeRegion, addressLocale));
    });
    if (!sawCard)
        return notAVCardFile(path);
    return records;
}

} // namespace

Result<QList<ContactRecord>> vCardRecords(const QByteArray &data, const QString &path,
                                          const QString &homeRegion)
{
    return recordsOf(data, path, homeRegion);
}

Result<QList<ContactRecord>> vCardRecords(const QString &path, const QString &homeRegion)
{
    std::optional<QByteArray> data = ContactFile::read(path);
    if (!data)
        return ConversionError{QCoreApplication::translate("VCardConverter", "Couldn’t read %1.")
                                   .arg(Text::quotedFileName(path))};
    return recordsOf(*data, path, homeRegion);
}

} // namespace VCardConverter
