// SPDX-License-Identifier: MIT
#pragma once

#include <QCollator>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

// Text helpers shared by the readers and the rest of the program: the character classes
// used wherever texts are trimmed or split, user-perceived characters, comparison by
// canonical equivalence and the localized "standard" order of names shown to the user.
namespace Text {

// spaces: U+0020, tab and every other space separator (general category Zs)
bool isOtherSpace(char32_t c); // beyond ASCII
inline bool isSpace(char32_t c)
{
    return c < 0x80 ? c == U' ' || c == U'\t' : isOtherSpace(c); // ASCII has no other space separator
}
// line breaks: U+000A to U+000D, U+0085, U+2028 and U+2029
inline bool isLineBreak(char32_t c)
{
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}
// spaces and line breaks together
inline bool isWhiteSpace(char32_t c)
{
    return isSpace(c) || isLineBreak(c);
}

enum class CharClass { Spaces, LineBreaks, WhiteSpace };

// Removes characters of the class from both ends, never from the inside.
QString trimmed(const QString &text, CharClass cls);
QStringView trimmed(QStringView text, CharClass cls);
inline QString trimmedSpaces(const QString &text) { return trimmed(text, CharClass::Spaces); }
inline QString trimmedWhiteSpace(const QString &text) { return trimmed(text, CharClass::WhiteSpace); }

// The lines of a text, split at every line break (so CR LF leaves an empty piece between
// its two characters, dropped like any other), each trimmed of spaces, without the empty
// ones, in order.
QStringList nonEmptyLines(const QString &text);
QStringList nonEmptyLines(QStringView text);
// True when nonEmptyLines(text) is the text itself: not empty, no line break, no space at
// either end.
bool isOneTrimmedLine(QStringView text);
// Appends nonEmptyLines(text) to `out` joined by line feeds, with a line feed before them
// when `out` already holds text and `text` gives a line: no list, no text per line.
void appendNonEmptyLines(QStringView text, QString &out);
// The same in place: `text` becomes nonEmptyLines(text) joined by line feeds.
void keepNonEmptyLines(QString &text);

// The user-perceived characters (extended grapheme clusters) of a text, in order.
QStringList graphemes(const QString &text);
// The first `count` user-perceived characters of a text (the whole text when it is shorter).
QString leftGraphemes(const QString &text, qsizetype count);
// The longest start of a text of at most `units` UTF-16 units that ends between two
// user-perceived characters (or between two code points inside one enormous character).
// Only the units around the cut are looked at, so it costs the same for any length.
QString leftWithin(QStringView text, qsizetype units);

// True when the texts are canonically equivalent (equal after NFC normalisation).
bool canonicallyEqual(const QString &a, const QString &b);

// The platform's localized standard comparison: collation of the user's sorting locale
// (collationLocale()), case-insensitive, digits compared by numeric value. An empty text
// comes before every other. Returns < 0, 0 or > 0.
int localizedStandardCompare(const QString &a, const QString &b);

// The same order as bytes: appends the sort key of `text` to `keys` and gives its length.
// A key ends in its only zero byte, so two keys compare with std::strcmp (or byte by byte
// as unsigned) exactly as their non-empty texts compare with localizedStandardCompare.
// Sorting many texts by keys made once is far cheaper than comparing them pairwise.
qsizetype appendSortKey(QStringView text, QByteArray &keys);

// The locale whose collation orders names: UserLocale::forSorting() (LC_ALL, else
// LC_COLLATE, else LANG; never the message language), American English under C/POSIX.
QLocale collationLocale();

// A QCollator that orders as localizedStandardCompare does, for the given locale (the
// sorting locale by default). A collator must not be shared between threads.
QCollator standardCollator();
QCollator standardCollator(const QLocale &locale);

// A file's last path component between typographic quotation marks (the language's own marks
// where a translation gives them): “name.ext”, shortened like shownFileName(). Every message
// that names a file names it so.
QString quotedFileName(const QString &path);
// A file's last path component as a message shows it: a name longer than 80 UTF-16 units
// keeps its start and its end around an ellipsis "…", cut between user-perceived characters.
// A command line or another program can pass a "name" of any length; no message, and no alert
// that lays it out, grows with it.
QString shownFileName(const QString &path);
// A file's last path component (name with extension).
QString fileName(const QString &path);

} // namespace Text
