// SPDX-License-Identifier: MIT
#include "contacts/ContactDuplicates.h"

#include "contacts/AddressFormat.h"
#include "contacts/ContactSearch.h"
#include "core/Text.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <vector>
#include <functional>

namespace ContactDuplicates {

namespace {

constexpr qsizetype nameColumn = 0;
constexpr qsizetype organizationColumn = 6;
constexpr qsizetype countryColumn = 14;
constexpr qsizetype countryCodeColumn = 15;

// Folded and without spaces, so "Ann-Marie" and "Ann Marie", "12 Oak St." and "12 oak st"
// compare equal.
QString compact(const QString &text)
{
    QString folded = ContactSearch::fold(text);
    folded.remove(QLatin1Char(' '));
    return folded;
}

// The name on the label; a record without one (a spreadsheet without such a column is given
// one by the importer, a hand-made record may not be) by its name parts and organisation.
QString nameOf(const ContactRecord &record)
{
    const QString &onLabel = record.value(nameColumn);
    if (!onLabel.isEmpty())
        return onLabel;
    QStringList parts;
    for (qsizetype column = nameColumn + 1; column <= organizationColumn; ++column)
        parts.append(record.value(column));
    return parts.join(QLatin1Char(' '));
}

// A US ZIP+4 code ("62704-1234") as its five-digit ZIP code: one export writes the long
// form, another the short one, for the same house.
QString withoutZipPlusFour(const QString &text)
{
    static const QRegularExpression zipPlusFour(
        QStringLiteral("(?<![0-9])([0-9]{5})\\s*[-\u2010\u2011\u2013]\\s*[0-9]{4}(?![0-9])"));
    if (!text.contains(QLatin1Char('-')) && !text.contains(QChar(0x2010))
        && !text.contains(QChar(0x2011)) && !text.contains(QChar(0x2013)))
        return text;
    QString result = text;
    result.replace(zipPlusFour, QStringLiteral("\\1"));
    return result;
}

bool hasDigit(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

// Whether the last line of an address is its country line. Addresses made from their parts
// end with the record's Country column when they have one; an address typed whole into one
// cell may end with a country name the record keeps nowhere else, which `isCountryName`
// recognises (a line with digits holds a postal code, never only a country).
bool isCountryLine(const ContactRecord &record, const QString &line,
                   const std::function<bool(const QString &)> &isCountryName)
{
    const QString folded = compact(line);
    if (folded.isEmpty())
        return false;
    for (const qsizetype column : {countryColumn, countryCodeColumn}) {
        if (folded == compact(record.value(column)))
            return true;
    }
    return !hasDigit(line) && isCountryName(line);
}

QString keyOf(const ContactRecord &record,
              const std::function<bool(const QString &)> &isCountryName)
{
    if (!record.hasAddress())
        return {};
    // The address lines are read in place and joined once: an address of many megabytes is
    // copied as few times as the folding needs.
    std::vector<QStringView> lines;
    const QStringView address = record.column(ContactRecord::fullAddressColumn);
    qsizetype start = 0;
    for (qsizetype i = 0; i <= address.size(); ++i) {
        if (i < address.size() && !Text::isLineBreak(address.at(i).unicode()))
            continue;
        const QStringView line = Text::trimmed(address.sliced(start, i - start), Text::CharClass::Spaces);
        if (!line.isEmpty())
            lines.push_back(line);
        start = i + 1;
    }
    if (lines.size() > 1 && isCountryLine(record, lines.back().toString(), isCountryName))
        lines.pop_back();
    QString joined;
    qsizetype length = 0;
    for (const QStringView line : lines)
        length += line.size() + 1;
    joined.reserve(length);
    for (const QStringView line : lines) {
        if (!joined.isEmpty())
            joined.append(QLatin1Char('\n'));
        joined.append(line);
    }
    QString folded = compact(withoutZipPlusFour(joined));
    joined = QString();
    // The name and the address stay apart, so "Ann Lee" at "12 Oak St" never meets "Ann" at
    // "Lee 12 Oak St". A line feed survives folding nowhere, so it cannot occur in either.
    const QString name = compact(nameOf(record));
    folded.prepend(QLatin1Char('\n'));
    folded.prepend(name);
    return folded;
}

bool namesACountry(const QString &line)
{
    return !AddressFormat::regionCode(line).isEmpty();
}

} // namespace

QString key(const ContactRecord &record)
{
    return keyOf(record, namesACountry);
}

QList<qint64> find(const QList<ContactRecord> &records)
{
    // Looking a text up among the country names walks the whole region list; each distinct
    // text is looked up once.
    QHash<QString, bool> countryNames;
    const auto isCountryName = [&countryNames](const QString &line) {
        auto known = countryNames.constFind(line);
        if (known == countryNames.cend())
            known = countryNames.insert(line, namesACountry(line));
        return *known;
    };

    QList<qint64> duplicateOf(records.size(), -1);
    QHash<QString, qint64> first;
    first.reserve(records.size());
    for (qsizetype i = 0; i < records.size(); ++i) {
        const ContactRecord &record = records.at(i);
        if (!record.hasAddress())
            continue;
        const QString recordKey = keyOf(record, isCountryName);
        const auto earlier = first.constFind(recordKey);
        if (earlier != first.cend())
            duplicateOf[i] = *earlier;
        else
            first.insert(recordKey, record.id);
    }
    return duplicateOf;
}

qsizetype count(const QList<qint64> &duplicateOf)
{
    return std::count_if(duplicateOf.cbegin(), duplicateOf.cend(), [](qint64 id) { return id >= 0; });
}

} // namespace ContactDuplicates
