// SPDX-License-Identifier: MIT
#include "core/Text.h"

#include "core/UserLocale.h"

#include <QFileInfo>
#include <QTextBoundaryFinder>

namespace Text {

bool isSpace(char32_t c)
{
    return c == U'\t' || QChar::category(c) == QChar::Separator_Space;
}

bool isLineBreak(char32_t c)
{
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool isWhiteSpace(char32_t c)
{
    return isSpace(c) || isLineBreak(c);
}

namespace {

bool inClass(char32_t c, CharClass cls)
{
    switch (cls) {
    case CharClass::Spaces:
        return isSpace(c);
    case CharClass::LineBreaks:
        return isLineBreak(c);
    case CharClass::WhiteSpace:
        return isWhiteSpace(c);
    }
    return false;
}

} // namespace

QString trimmed(const QString &text, CharClass cls)
{
    // Every member of the three classes lies in the Basic Multilingual Plane, so a
    // surrogate never matches and walking UTF-16 code units is exact.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && inClass(text.at(begin).unicode(), cls))
        ++begin;
    while (end > begin && inClass(text.at(end - 1).unicode(), cls))
        --end;
    if (begin == 0 && end == text.size())
        return text;
    return text.mid(begin, end - begin);
}

QStringList nonEmptyLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const auto take = [&](qsizetype end) {
        const QString piece = trimmedSpaces(text.mid(start, end - start));
        if (!piece.isEmpty())
            lines.append(piece);
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isLineBreak(text.at(i).unicode())) {
            take(i);
            start = i + 1;
        }
    }
    take(text.size());
    return lines;
}

QStringList graphemes(const QString &text)
{
    QStringList result;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype pos = finder.position();
        if (pos > start)
            result.append(text.mid(start, pos - start));
        start = pos;
    }
    return result;
}

QString leftGraphemes(const QString &text, qsizetype count)
{
    if (count <= 0)
        return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype seen = 0;
    while (finder.toNextBoundary() != -1) {
        if (finder.position() > 0 && ++seen == count)
            return text.left(finder.position());
    }
    return text;
}

bool canonicallyEqual(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    return a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

QCollator standardCollator(const QLocale &locale)
{
    QCollator collator(locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

QCollator standardCollator()
{
    return standardCollator(UserLocale::forSorting());
}

int localizedStandardCompare(const QString &a, const QString &b)
{
    // A collator is not safe to share between threads; the loader sorts on a worker.
    thread_local const QCollator collator = standardCollator();
    return collator.compare(a, b);
}

QString fileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

namespace {

// The longest start (or end) of `text` of at most `units` UTF-16 units that stops between two
// user-perceived characters, or between two code points inside one enormous character.
QString cutWithin(const QString &text, qsizetype units, bool fromStart)
{
    if (text.size() <= units)
        return text;
    // The units on both sides of the cut are enough to place it.
    const QString part = fromStart ? text.left(units + 1) : text.right(units + 1);
    const qsizetype wanted = fromStart ? units : 1;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, part);
    finder.setPosition(wanted);
    qsizetype cut = wanted;
    if (!finder.isAtBoundary()) {
        const qsizetype boundary = fromStart ? finder.toPreviousBoundary() : finder.toNextBoundary();
        if (boundary > 0 && boundary < part.size())
            cut = boundary;
        else if (part.at(cut).isLowSurrogate())
            cut += fromStart ? -1 : 1;
    }
    return fromStart ? part.left(cut) : part.mid(cut);
}

} // namespace

QString shownFileName(const QString &path)
{
    constexpr qsizetype maxLength = 80, headLength = 50, tailLength = maxLength - headLength - 1;
    const QString name = fileName(path);
    if (name.size() <= maxLength)
        return name;
    return cutWithin(name, headLength, true) + QStringLiteral("\u2026")
           + cutWithin(name, tailLength, false);
}

QString quotedFileName(const QString &path)
{
    return QStringLiteral("\u201C") + shownFileName(path) + QStringLiteral("\u201D");
}

} // namespace Text
