// SPDX-License-Identifier: MIT
#include "labels/TemplateCatalogue.h"

#include "core/Text.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// Joins label sheets from three sources into one list and answers lookups, searches and grouped
// listings from it. The two setters each store their own source and end in rebuild(), which puts
// built-in, gLabels and custom sheets together in that order; find(), contains() and groups() then
// read the joined list. For a search, searchWords() cuts the text into words, searchNumber() gives
// a word its value where it has one, and matchesWord() tests each word against a sheet's text,
// count and size.
bool duplicatesBuiltIn(const LabelTemplate &sheet)
{
    const QList<LabelTemplate> &builtIn = LabelTemplate::all();
    return std::any_of(builtIn.cbegin(), builtIn.cend(), [&sheet](const LabelTemplate &t) {
        if (t.id == sheet.id)
            return true;
        if (t.brand.compare(sheet.brand, Qt::CaseInsensitive) != 0)
            return false;
        if (t.soldAs(sheet.part))
            return true;
        return std::any_of(sheet.alsoSoldAs.cbegin(), sheet.alsoSoldAs.cend(),
                           [&t](const QString &number) { return t.soldAs(number); });
    });
}

// The value of a number as a search word may write it: "63.5", "63,5", "5/8", "⅝", "2⅝".
std::optional<double> searchNumber(const QString &word)
{
    static const QList<std::pair<QChar, double>> glyphs = {
        {QChar(0x215B), 1.0 / 8}, {QChar(0x00BC), 1.0 / 4}, {QChar(0x2153), 1.0 / 3},
        {QChar(0x215C), 3.0 / 8}, {QChar(0x00BD), 1.0 / 2}, {QChar(0x215D), 5.0 / 8},
        {QChar(0x2154), 2.0 / 3}, {QChar(0x00BE), 3.0 / 4}, {QChar(0x215E), 7.0 / 8},
    };
    static const QRegularExpression decimal(QStringLiteral("^\\d+(?:[.,]\\d+)?$"));
    static const QRegularExpression fraction(QStringLiteral("^(\\d+)/(\\d+)$"));
    QString text = word;
    double extra = 0;
    // At most one glyph is taken, from the end: "2⅝" leaves "2" with 0.625 to add, while "⅝"
    // leaves nothing and is the value by itself.
    for (const auto &[glyph, value] : glyphs) {
        if (text.endsWith(glyph)) {
            text.chop(1);
            extra = value;
            break;
        }
    }
    if (text.isEmpty())
        return extra > 0 ? std::optional<double>(extra) : std::nullopt;
    if (decimal.match(text).hasMatch())
        return QString(text).replace(u',', u'.').toDouble() + extra;
    const QRegularExpressionMatch f = fraction.match(text);
    // A zero denominator, or a glyph after a slash fraction, makes the word plain text instead of
    // a number.
    if (f.hasMatch() && extra == 0 && f.captured(2).toDouble() > 0)
        return f.captured(1).toDouble() / f.captured(2).toDouble();
    return std::nullopt;
}

struct SearchWord
{
    QString text;                 // lower case, as typed
    std::optional<double> number; // its value when it is a number
};

// The words of a search. Size marks go ("×", "x" between numbers, "mm", an inch mark), a
// whole number followed by a fraction ("2 5/8") is one number.
QList<SearchWord> searchWords(const QString &search)
{
    QString text = search.toLower();
    // The sign must stand between a number and a digit, so the "x" in "box" survives while
    // "63.5x38.1" becomes two words.
    static const QRegularExpression times(QStringLiteral("(?<=[\\d\"\u2150-\u215E\u00BC-\u00BE])\\s*[x\u00D7*]\\s*(?=\\d)"));
    text.replace(times, QStringLiteral(" "));
    text.replace(QChar(0x00D7), u' ');
    static const QRegularExpression units(QStringLiteral("(?<=[\\d\u2150-\u215E\u00BC-\u00BE])(mm|in|\")"));
    text.replace(units, QStringLiteral(" "));
    QList<SearchWord> words;
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        // Marks standing alone end up here. In "38mm x 21mm" the pattern for "x" finds an "m"
        // before it and passes, so the "x" is dropped as a word of its own.
        if (part == u"mm" || part == u"in" || part == u"\"" || part == u"x" || part == u"inch"
            || part == u"inches")
            continue;
        const std::optional<double> number = searchNumber(part);
        // "2 5/8": the fraction belongs to the whole number before it.
        if (number && part.contains(u'/') && !words.isEmpty() && words.last().number
            && std::floor(*words.last().number) == *words.last().number && *number < 1) {
            // "2 5/8" becomes one word worth 2.625. That value is no longer whole, so another
            // fraction after it starts a new word.
            words.last().text += u' ' + part;
            *words.last().number += *number;
            continue;
        }
        words.append({part, number});
    }
    return words;
}

// The first test that succeeds decides: text, then count, then size. The haystack must be in lower
// case, as the word's text is.
bool matchesWord(const LabelTemplate &sheet, const SearchWord &word, const QString &haystack)
{
    if (haystack.contains(word.text))
        return true;
    if (!word.number)
        return false;
    const double value = *word.number;
    if (double(sheet.perSheet()) == value)
        return true;
    // A size matches within what the shown size rounds away, and a little more: makers
    // round their sizes too (63.5 × 38.1 mm is 181.4 × 108 points).
    for (const double inches : {sheet.width, sheet.height}) {
        // The unit was stripped from the word, so its value is tried as millimetres and as inches.
        // For a height of 1.5 inches (38.1 mm), "38" is 0.1 mm off and matches; "37" is 1.1 mm off
        // and does not.
        if (std::abs(inches * 25.4 - value) <= 0.55 || std::abs(inches - value) <= 0.02)
            return true;
    }
    return false;
}

} // namespace

TemplateCatalogue::TemplateCatalogue()
{
    rebuild();
}

void TemplateCatalogue::setGLabels(const QList<LabelTemplate> &sheets)
{
    // The argument must not be gLabels() itself: it would be emptied here before the loop reads
    // it.
    m_gLabels.clear();
    QSet<QString> ids;
    for (const LabelTemplate &sheet : sheets) {
        if (ids.contains(sheet.id) || duplicatesBuiltIn(sheet))
            continue;
        ids.insert(sheet.id);
        m_gLabels.append(sheet);
    }
    rebuild();
}

void TemplateCatalogue::setCustom(const QList<LabelTemplate> &sheets)
{
    m_custom = sheets;
    rebuild();
}

void TemplateCatalogue::rebuild()
{
    m_templates = LabelTemplate::all();
    m_templates += m_gLabels;
    QSet<QString> ids;
    // std::as_const keeps the loop from detaching the shared list, which would copy it.
    for (const LabelTemplate &t : std::as_const(m_templates))
        ids.insert(t.id);
    QList<LabelTemplate> custom;
    for (const LabelTemplate &sheet : std::as_const(m_custom)) {
        if (ids.contains(sheet.id))
            continue;
        ids.insert(sheet.id);
        custom.append(sheet);
    }
    // The filtered list replaces the stored one, so custom() and templates() agree. A sheet
    // dropped because a gLabels sheet has its id stays out until setCustom() supplies it again.
    m_custom = custom;
    m_templates += m_custom;
}

std::optional<LabelTemplate> TemplateCatalogue::find(const QString &idOrNumber) const
{
    const QString wanted = idOrNumber.trimmed();
    if (wanted.isEmpty())
        return std::nullopt;
    // Each pass covers the whole list before a looser one starts, so an exact id late in the list
    // beats a product number early in it.
    for (const LabelTemplate &t : m_templates) {
        if (t.id == wanted)
            return t;
    }
    for (const LabelTemplate &t : m_templates) {
        if (t.id.compare(wanted, Qt::CaseInsensitive) == 0)
            return t;
    }
    for (const LabelTemplate &t : m_templates) {
        if (t.soldAs(wanted))
            return t;
    }
    // "Avery L7160", "Zweckform 3474": the brand, a space, one of its product numbers.
    const qsizetype space = wanted.indexOf(u' ');
    if (space > 0) {
        const QString brand = wanted.left(space);
        const QString number = wanted.mid(space + 1).trimmed();
        for (const LabelTemplate &t : m_templates) {
            if (t.brand.compare(brand, Qt::CaseInsensitive) == 0 && t.soldAs(number))
                return t;
        }
    }
    return std::nullopt;
}

LabelTemplate TemplateCatalogue::named(const QString &idOrNumber) const
{
    // Relies on the built-in list not being empty, since constFirst() needs an element.
    return find(idOrNumber).value_or(LabelTemplate::all().constFirst());
}

bool TemplateCatalogue::contains(const QString &id) const
{
    // Letter case counts here, unlike in find(), and product numbers are not tried.
    return std::any_of(m_templates.cbegin(), m_templates.cend(),
                       [&id](const LabelTemplate &t) { return t.id == id; });
}

bool TemplateCatalogue::matches(const LabelTemplate &sheet, const QString &search)
{
    const QList<SearchWord> words = searchWords(search);
    if (words.isEmpty())
        return true;
    const QString haystack =
        QStringList{sheet.title(), sheet.brand, sheet.part, sheet.alsoSoldAs.join(u' '),
                    sheet.kind, sheet.name, sheet.pageName(),
                    sheet.page() == LabelTemplate::Page::Letter ? QStringLiteral("US Letter")
                                                                : QString(),
                    sheet.labelSizeText(LabelTemplate::Unit::Inches),
                    sheet.labelSizeText(LabelTemplate::Unit::Millimetres)}
            .join(u' ')
            .toLower();
    // Words are tested independently, so their order does not matter: "38.1 x 63.5" finds the same
    // sheets as "63.5 x 38.1".
    return std::all_of(words.cbegin(), words.cend(), [&](const SearchWord &word) {
        return matchesWord(sheet, word, haystack);
    });
}

QList<TemplateCatalogue::Group> TemplateCatalogue::groups(const QString &search) const
{
    QStringList builtInBrands;
    for (const LabelTemplate &t : LabelTemplate::all()) {
        if (!builtInBrands.contains(t.brand, Qt::CaseInsensitive))
            builtInBrands.append(t.brand);
    }
    QList<Group> groups;
    QHash<QString, qsizetype> byKey;
    Group custom;
    custom.custom = true;
    const bool everything = search.trimmed().isEmpty();
    for (const LabelTemplate &t : m_templates) {
        if (!everything && !matches(t, search))
            continue;
        if (t.source == LabelTemplate::Source::Custom) {
            custom.sheets.append(t);
            continue;
        }
        // Brands that differ only in letter case share a group, which shows the spelling met
        // first.
        const QString key = QString::number(int(t.page())) + u'\n' + t.brand.toLower();
        auto it = byKey.constFind(key);
        if (it == byKey.cend()) {
            // The map holds positions, not pointers, because append() may move the groups. The
            // size is taken before the append, so it is the new group's index.
            it = byKey.insert(key, groups.size());
            groups.append(Group{t.page(), t.brand, false, {}});
        }
        groups[*it].sheets.append(t);
    }
    const auto pageRank = [](LabelTemplate::Page page) {
        return page == LabelTemplate::Page::Letter ? 0 : page == LabelTemplate::Page::A4 ? 1 : 2;
    };
    const auto brandRank = [&builtInBrands](const QString &brand) {
        const qsizetype at = builtInBrands.indexOf(brand);
        // Brands not found all rank just after the last built-in one, which leaves their order to
        // the name comparison.
        return at >= 0 ? at : builtInBrands.size();
    };
    std::stable_sort(groups.begin(), groups.end(), [&](const Group &a, const Group &b) {
        if (pageRank(a.page) != pageRank(b.page))
            return pageRank(a.page) < pageRank(b.page);
        if (brandRank(a.brand) != brandRank(b.brand))
            return brandRank(a.brand) < brandRank(b.brand);
        return Text::localizedStandardCompare(a.brand, b.brand) < 0;
    });
    for (Group &group : groups) {
        std::stable_sort(group.sheets.begin(), group.sheets.end(),
                         [](const LabelTemplate &a, const LabelTemplate &b) {
                             const bool aBuiltIn = a.source == LabelTemplate::Source::BuiltIn;
                             const bool bBuiltIn = b.source == LabelTemplate::Source::BuiltIn;
                             // Two built-in sheets compare as equal, and the stable sort then
                             // keeps their catalogue order.
                             if (aBuiltIn || bBuiltIn)
                                 return aBuiltIn && !bBuiltIn;
                             return Text::localizedStandardCompare(a.part, b.part) < 0;
                         });
    }
    // Added after the sorting, so the user's sheets stay last and in their stored order.
    if (!custom.sheets.isEmpty())
        groups.append(custom);
    return groups;
}
