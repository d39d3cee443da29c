// SPDX-License-Identifier: MIT
#include "contacts/ContactSearch.h"

#include "core/Text.h"

#include <QByteArrayView>

#include <algorithm>
#include <array>
#include <functional>
#include <numeric>
#include <string_view>
#include <type_traits>

namespace ContactSearch {

namespace {

// What folding does to one character.
enum class Fold : quint8 { Keep, Drop, Space };

Fold classify(char32_t c)
{
    if (Text::isWhiteSpace(c))
        return Fold::Space;
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing: // the accents of a decomposed letter
    case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote:
    case QChar::Punctuation_Other:
    case QChar::Other_Control: // invisible: a search must not hinge on them
    case QChar::Other_Format:  // soft hyphens, joiners, byte order marks
        return Fold::Drop;
    default:
        return Fold::Keep;
    }
}

// The fold of every ASCII character, worked out once by the general rule above, so the
// fast path for ASCII text cannot drift from it.
const std::array<Fold, 128> &asciiFolds()
{
    static const std::array<Fold, 128> folds = [] {
        std::array<Fold, 128> table{};
        for (char32_t c = 0; c < 128; ++c)
            table[c] = classify(c);
        return table;
    }();
    return folds;
}

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Appends characters to the end of `out`, dropping what folding drops and turning each run
// of white space into one space between kept characters. `Out` is a QString, or a QByteArray
// for text known to be ASCII (the search texts are UTF-8, and most contacts are ASCII).
template<typename Out>
class Folded
{
public:
    explicit Folded(Out &out) : m_out(out), m_start(out.size()) {}

    void add(char32_t c, Fold fold)
    {
        if (fold == Fold::Drop)
            return;
        if (fold == Fold::Space) {
            m_space = m_out.size() > m_start;
            return;
        }
        if (m_space)
            append(U' ');
        m_space = false;
        append(c);
    }

private:
    void append(char32_t c)
    {
        if constexpr (std::is_same_v<Out, QByteArray>) {
            Q_ASSERT(c < 0x80);
            m_out.append(char(c));
        } else if (QChar::requiresSurrogates(c)) {
            m_out.append(QChar::highSurrogate(c));
            m_out.append(QChar::lowSurrogate(c));
        } else {
            m_out.append(QChar(char16_t(c)));
        }
    }

    Out &m_out;
    const qsizetype m_start;
    bool m_space = false;
};

template<typename Out>
void foldAsciiInto(Out &out, QStringView text)
{
    const std::array<Fold, 128> &folds = asciiFolds();
    Folded<Out> folded(out);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const char16_t lower = (u >= u'A' && u <= u'Z') ? char16_t(u + 32) : u;
        folded.add(lower, folds[u]);
    }
}

QString foldUnicode(QStringView text)
{
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_KD);
    QString result;
    result.reserve(decomposed.size());
    Folded<QString> out(result);
    const QStringView view(decomposed);
    for (qsizetype i = 0; i < view.size(); ++i) {
        char32_t c = view[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < view.size() && view[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(view[i], view[i + 1]);
            ++i;
        }
        out.add(c, classify(c));
    }
    return result.toCaseFolded();
}

bool containsAll(std::string_view text, const QList<QByteArray> &terms, qsizetype skip = -1)
{
    for (qsizetype i = 0; i < terms.size(); ++i) {
        if (i == skip)
            continue;
        if (text.find(std::string_view(terms[i].constData(), size_t(terms[i].size())))
            == std::string_view::npos)
            return false;
    }
    return true;
}

} // namespace

bool isOwnText(const ContactRecord &record, qsizetype column)
{
    if (column != ContactRecord::fullAddressColumn)
        return true;
    constexpr qsizetype city = 10, state = 12, postalCode = 13;
    for (const qsizetype part : {city, state, postalCode}) {
        if (!record.column(part).isEmpty())
            return false;
    }
    return true;
}

QString fold(QStringView text)
{
    if (!isAscii(text))
        return foldUnicode(text);
    QString folded;
    folded.reserve(text.size());
    foldAsciiInto(folded, text);
    return folded;
}

QList<QByteArray> terms(const QString &query)
{
    QList<QByteArray> result;
    const QString folded = fold(query);
    for (const QStringView word : QStringView(folded).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        result.append(word.toUtf8());
    return result;
}

QByteArray searchText(const ContactRecord &record)
{
    QByteArray text;
    for (qsizetype column = 0; column < ContactRecord::columnCount; ++column) {
        const QStringView value = record.column(column);
        if (value.isEmpty() || !isOwnText(record, column))
            continue;
        const qsizetype before = text.size();
        if (!text.isEmpty())
            text.append('\n');
        const qsizetype start = text.size();
        if (isAscii(value))
            foldAsciiInto(text, value);
        else
            text.append(foldUnicode(value).toUtf8());
        if (text.size() == start)
            text.truncate(before); // nothing kept: no line of its own
    }
    return text;
}

bool matches(const QByteArray &searchText, const QList<QByteArray> &terms)
{
    return containsAll(std::string_view(searchText.constData(), size_t(searchText.size())), terms);
}

bool matches(const ContactRecord &record, const QList<QByteArray> &terms)
{
    return terms.isEmpty() || matches(searchText(record), terms);
}

Index Index::build(const QList<ContactRecord> &records)
{
    Index index;
    index.m_starts.reserve(records.size() + 1);
    for (const ContactRecord &record : records) {
        index.m_starts.append(index.m_text.size());
        index.m_text.append(searchText(record));
        index.m_text.append('\0');
    }
    index.m_starts.append(index.m_text.size());
    index.m_text.squeeze();
    return index;
}

QList<qint32> Index::matching(const QList<QByteArray> &terms) const
{
    QList<qint32> result;
    if (terms.isEmpty()) {
        result.resize(size());
        std::iota(result.begin(), result.end(), 0);
        return result;
    }
    // The whole buffer is scanned for the longest term (likely the rarest); each record it
    // is found in is then checked for the others, and the scan goes on at the next record.
    const qsizetype longest =
        std::max_element(terms.cbegin(), terms.cend(),
                         [](const QByteArray &a, const QByteArray &b) { return a.size() < b.size(); })
        - terms.cbegin();
    const QByteArray &first = terms.at(longest);
    const std::boyer_moore_horspool_searcher searcher(first.cbegin(), first.cend());
    const char *const begin = m_text.constData();
    const char *const end = begin + m_text.size();
    const char *from = begin;
    auto record = m_starts.cbegin();
    while (from < end) {
        const char *hit = std::search(from, end, searcher);
        if (hit == end)
            break;
        // The record the hit lies in: the last whose start is not after it.
        record = std::upper_bound(record, m_starts.cend(), hit - begin) - 1;
        const qsizetype start = *record;
        const qsizetype stop = *(record + 1);
        if (containsAll(std::string_view(begin + start, size_t(stop - start)), terms, longest))
            result.append(qint32(record - m_starts.cbegin()));
        from = begin + stop;
    }
    return result;
}

QList<qint32> Index::matching(const QList<QByteArray> &terms, const QList<qint32> &within) const
{
    QList<qint32> result;
    result.reserve(within.size());
    const char *const begin = m_text.constData();
    for (const qint32 position : within) {
        if (position < 0 || position >= size())
            continue;
        const qsizetype start = m_starts.at(position);
        const qsizetype stop = m_starts.at(position + 1);
        if (containsAll(std::string_view(begin + start, size_t(stop - start)), terms))
            result.append(position);
    }
    return result;
}

} // namespace ContactSearch
