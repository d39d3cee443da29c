// SPDX-License-Identifier: MIT
#include "core/Text.h"

#include "core/UserLocale.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextBoundaryFinder>

#include <unicode/ucol.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#include <type_traits>

namespace Text {

bool isOtherSpace(char32_t c)
{
    return QChar::category(c) == QChar::Separator_Space;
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

QStringView trimmed(QStringView text, CharClass cls)
{
    // Every member of the three classes lies in the Basic Multilingual Plane, so a
    // surrogate never matches and walking UTF-16 code units is exact.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && inClass(text.at(begin).unicode(), cls))
        ++begin;
    while (end > begin && inClass(text.at(end - 1).unicode(), cls))
        --end;
    return text.sliced(begin, end - begin);
}

QString trimmed(const QString &text, CharClass cls)
{
    const QStringView kept = trimmed(QStringView(text), cls);
    if (kept.size() == text.size())
        return text;
    return kept.toString();
}

namespace {

// Gives each line of `text` (a QString or a view of one) as a QString of its own: a view's
// line is copied; a line that is the whole of a QString shares its text.
// Calls take(line) for each line of `text` trimmed of spaces, in order, leaving out the
// empty ones. The lines are views of `text`.
template <typename Take>
void forEachNonEmptyLine(QStringView text, const Take &take)
{
    qsizetype start = 0;
    const auto line = [&](qsizetype end) {
        const QStringView piece = trimmed(text.sliced(start, end - start), CharClass::Spaces);
        if (!piece.isEmpty())
            take(piece);
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isLineBreak(text.at(i).unicode())) {
            line(i);
            start = i + 1;
        }
    }
    line(text.size());
}

template <typename String>
QStringList linesOf(const String &text)
{
    QStringList lines;
    forEachNonEmptyLine(text, [&](QStringView piece) {
        if constexpr (std::is_same_v<String, QString>) {
            if (piece.size() == text.size()) {
                lines.append(text);
                return;
            }
        }
        lines.append(piece.toString());
    });
    return lines;
}

} // namespace

QStringList nonEmptyLines(const QString &text)
{
    return linesOf(text);
}

QStringList nonEmptyLines(QStringView text)
{
    return linesOf(text);
}

bool isOneTrimmedLine(QStringView text)
{
    return !text.isEmpty() && !isSpace(text.front().unicode()) && !isSpace(text.back().unicode())
        && std::none_of(text.cbegin(), text.cend(), [](QChar c) { return isLineBreak(c.unicode()); });
}

void appendNonEmptyLines(QStringView text, QString &out)
{
    forEachNonEmptyLine(text, [&out](QStringView line) {
        if (!out.isEmpty())
            out.append(u'\n');
        out.append(line);
    });
}

void keepNonEmptyLines(QString &text)
{
    if (text.isEmpty())
        return;
    QChar *const data = text.data();
    qsizetype kept = 0;
    // What is kept never overtakes what is read: each line is moved only once it has been
    // read to its end, and the kept text ends before that line's start.
    forEachNonEmptyLine(QStringView(data, text.size()), [&](QStringView line) {
        if (kept > 0)
            data[kept++] = u'\n';
        std::memmove(data + kept, line.data(), size_t(line.size()) * sizeof(QChar));
        kept += line.size();
    });
    text.truncate(kept);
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

QLocale collationLocale()
{
    return UserLocale::forSorting();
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
    return standardCollator(collationLocale());
}

namespace {

struct CollatorCloser
{
    void operator()(UCollator *collator) const { ucol_close(collator); }
};
using Collator = std::unique_ptr<UCollator, CollatorCloser>;

// The ICU collator of the localized standard order, set up as Qt's QCollator is for a
// case-insensitive comparison in numeric mode (canonical normalisation on, secondary
// strength, punctuation not ignored), so that the order is the one QCollator gives.
Collator makeCollator()
{
    QByteArray name = collationLocale().bcp47Name().toLatin1();
    name.replace('-', '_');
    UErrorCode status = U_ZERO_ERROR;
    Collator collator(ucol_open(name.constData(), &status));
    if (U_FAILURE(status) || !collator) {
        status = U_ZERO_ERROR;
        collator.reset(ucol_open("", &status)); // the root collation
    }
    if (!collator)
        return nullptr;
    const std::pair<UColAttribute, UColAttributeValue> settings[] = {
        {UCOL_NORMALIZATION_MODE, UCOL_ON},
        {UCOL_STRENGTH, UCOL_SECONDARY},
        {UCOL_NUMERIC_COLLATION, UCOL_ON},
        {UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE},
    };
    for (const auto &[attribute, value] : settings) {
        status = U_ZERO_ERROR;
        ucol_setAttribute(collator.get(), attribute, value, &status);
    }
    return collator;
}

// A collator may not be shared between threads; the loader sorts on a worker thread.
UCollator *collator()
{
    thread_local const Collator collator = makeCollator();
    return collator.get();
}

const UChar *icuText(QStringView text)
{
    return reinterpret_cast<const UChar *>(text.utf16());
}

} // namespace

int localizedStandardCompare(const QString &a, const QString &b)
{
    if (a.isEmpty())
        return b.isEmpty() ? 0 : -1;
    if (b.isEmpty())
        return 1;
    UCollator *const order = collator();
    if (!order)
        return QString::compare(a, b, Qt::CaseInsensitive);
    return ucol_strcoll(order, icuText(a), int32_t(a.size()), icuText(b), int32_t(b.size()));
}

qsizetype appendSortKey(QStringView text, QByteArray &keys)
{
    UCollator *const order = collator();
    const qsizetype start = keys.size();
    if (!order || text.size() > std::numeric_limits<int32_t>::max() / 4) {
        // No collation at all (or a text beyond what ICU measures): the text's own units,
        // zero-free, still give a stable order.
        const QByteArray bytes = text.toUtf8().replace('\0', '\1');
        keys.append(bytes).append('\0');
        return keys.size() - start;
    }
    // Keys are usually a little longer than the text; ask again when ICU needs more room.
    qsizetype room = text.size() + text.size() / 2 + 16;
    for (;;) {
        keys.resize(start + room);
        const int32_t length = ucol_getSortKey(order, icuText(text), int32_t(text.size()),
                                               reinterpret_cast<uint8_t *>(keys.data() + start),
                                               int32_t(std::min<qsizetype>(room, std::numeric_limits<int32_t>::max())));
        if (length <= room) {
            keys.resize(start + length);
            return length;
        }
        room = length;
    }
}

QString fileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

namespace {

// The longest start (or end) of `text` of at most `units` UTF-16 units that stops between two
// user-perceived characters, or between two code points inside one enormous character.
QString cutWithin(QStringView text, qsizetype units, bool fromStart)
{
    if (text.size() <= units)
        return text.toString();
    // The units on both sides of the cut are enough to place it.
    const QString part = (fromStart ? text.first(units + 1) : text.last(units + 1)).toString();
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

QString leftWithin(QStringView text, qsizetype units)
{
    return cutWithin(text, std::max<qsizetype>(units, 0), true);
}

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
    //: A file name inside a message, in the language's quotation marks
    return QCoreApplication::translate("Text", "“%1”").arg(shownFileName(path));
}

} // namespace Text
